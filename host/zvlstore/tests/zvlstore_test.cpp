// The store's files follow the library layout: header fields, a search tree of directory nodes,
// entries in their nodes, and the executable trailer.
#include "ExecutableImage.h"
#include "ImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zvlstore {
namespace {

using namespace layout;

// Reads up to the zero unit that ends each stored text; without one, at() throws at the end of the
// bytes.
std::u16string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::u16string text;
  for (char16_t unit; (unit = GetUint16(bytes, at)) != 0; at += 2) text += unit;
  return text;
}

// `first` and `last` come from the name positions in the node header, `stored` from walking the
// entries in file order, so the two can be checked against each other.
struct NodeNames {
  std::u16string first, last;
  std::vector<std::u16string> stored;
};

NodeNames ReadNodeNames(const std::vector<std::uint8_t>& bytes, std::size_t node) {
  NodeNames names;
  std::size_t entry = node + kNodeEntriesAt;
  for (std::uint16_t i = 0; i < GetUint16(bytes, node + kNodeCountAt); ++i) {
    names.stored.push_back(TextAt(bytes, entry + kEntryNameAt));
    // The length field counts bytes including the terminator: "w_main.srw" takes 2 * 11 = 22, so
    // the next entry is 28 + 22 = 50 bytes on.
    entry += kEntryNameAt + GetUint16(bytes, entry + kEntryNameLengthAt);
  }
  // Position 0 marks a node without entries. Other positions count from the node's start, not from
  // the file's.
  if (GetUint16(bytes, node + kNodeFirstNameAt) != 0) {
    names.first = TextAt(bytes, node + GetUint16(bytes, node + kNodeFirstNameAt));
    names.last = TextAt(bytes, node + GetUint16(bytes, node + kNodeLastNameAt));
  }
  return names;
}

// Walks the tree in order and answers every name, checking that each node lies between its parts.
void InOrder(const LibraryImage& image, std::uint32_t offset, std::vector<std::u16string>& out) {
  // Offset 0 stands for a missing child; no node can start there, since the header comes first.
  if (offset == 0) return;
  std::size_t node = offset;  // node offsets are absolute in the file
  NodeNames names = ReadNodeNames(image.bytes, node);
  std::vector<std::u16string> left, right;
  InOrder(image, GetUint32(image.bytes, node + kNodeLeftAt), left);
  InOrder(image, GetUint32(image.bytes, node + kNodeRightAt), right);
  // The last name on the left and the first on the right are enough, as each list comes back
  // sorted from its own walk.
  if (!left.empty()) {
    EXPECT_LT(left.back(), names.first);
  }
  if (!right.empty()) {
    EXPECT_GT(right.front(), names.last);
  }
  out.insert(out.end(), left.begin(), left.end());
  // Sorted as a copy because reverseStoredOrder may have stored the entries backwards, while first
  // and last still follow name order.
  std::vector<std::u16string> own = names.stored;
  std::sort(own.begin(), own.end());
  if (!own.empty()) {
    EXPECT_EQ(own.front(), names.first);
    EXPECT_EQ(own.back(), names.last);
  }
  out.insert(out.end(), own.begin(), own.end());
  out.insert(out.end(), right.begin(), right.end());
}

// The names are distinct: the letter is i % 26 and the number of x's i / 26, so 0 gives "obja.srw"
// and 27 gives "objbx.srw". Counting down keeps the input out of name order, so the writer has to
// sort.
std::vector<LibraryEntry> ManyEntries(int count) {
  std::vector<LibraryEntry> entries;
  for (int i = count - 1; i >= 0; --i)
    entries.push_back({u"obj" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                           std::u16string(static_cast<std::size_t>(i / 26), u'x') + u".srw",
                       i});
  return entries;
}

TEST(LibraryImage, HeaderHoldsTagVersionAndRoot) {
  LibraryImage image = WriteLibrary({{u"w_main.srw", 7}});
  ASSERT_EQ(image.bytes.size(), kHeaderSize + kNodeSize);
  EXPECT_EQ(TextAt(image.bytes, kTagAt), u"Zolvar");
  EXPECT_EQ(TextAt(image.bytes, kVersionAt), u"0600");
  // With base 0 the root directly follows the header, at 1536.
  ASSERT_EQ(image.nodes, std::vector<std::uint32_t>{kHeaderSize});
  NodeNames root = ReadNodeNames(image.bytes, kHeaderSize);
  EXPECT_EQ(root.stored, std::vector<std::u16string>{u"w_main.srw"});
  EXPECT_EQ(GetUint32(image.bytes, kHeaderSize + kNodeEntriesAt + kEntrySavedAt), 7u);
}

TEST(LibraryImage, EmptyLibraryHasAnEmptyRoot) {
  LibraryImage image = WriteLibrary({});
  // The root node exists even without entries, so a reader can follow nodes[0] unconditionally.
  EXPECT_EQ(GetUint16(image.bytes, kHeaderSize + kNodeCountAt), 0);
  EXPECT_EQ(GetUint16(image.bytes, kHeaderSize + kNodeFirstNameAt), 0);
}

TEST(LibraryImage, NodesFormASearchTree) {
  struct Case {
    std::size_t perNode;
    bool reverse;
  } cases[] = {{0, false}, {3, false}, {5, true}, {1, true}};
  std::vector<LibraryEntry> entries = ManyEntries(400);
  std::vector<std::u16string> sorted;
  for (const LibraryEntry& e : entries) sorted.push_back(e.name);
  std::sort(sorted.begin(), sorted.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perNode);
    LibraryOptions options;
    options.entriesPerNode = c.perNode;
    options.reverseStoredOrder = c.reverse;
    LibraryImage image = WriteLibrary(entries, options);
    // A single node would leave the links between nodes untested.
    EXPECT_GT(image.nodes.size(), 1u);
    std::vector<std::u16string> names;
    InOrder(image, image.nodes[0], names);
    // One comparison finds lost, repeated and misplaced entries.
    EXPECT_EQ(names, sorted);
  }
}

TEST(ExecutableImage, TrailerNamesTheLibrarysStart) {
  std::vector<std::uint8_t> stub = StubExecutable(1000);
  LibraryImage image = AppendToExecutable(stub, ManyEntries(50), {});
  ASSERT_EQ(image.base, 1000u);
  std::size_t trailer = image.bytes.size() - kTrailerFromEnd;
  EXPECT_EQ(std::string(image.bytes.begin() + trailer, image.bytes.begin() + trailer + 4), "TRL*");
  EXPECT_EQ(GetUint32(image.bytes, trailer + 4), 1000u);
  EXPECT_EQ(TextAt(image.bytes, 1000 + kTagAt), u"Zolvar");
  // Absolute in the whole file: 1000 + 1536 = 2536.
  EXPECT_EQ(image.nodes[0], 1000 + kHeaderSize);
  std::vector<std::u16string> names;
  InOrder(image, image.nodes[0], names);
  EXPECT_EQ(names.size(), 50u);

  LibraryImage bare = AppendToExecutable(stub, {}, {}, false);
  // Without the trailer, the four bytes that would hold "TRL*" stay zero.
  EXPECT_EQ(GetUint32(bare.bytes, bare.bytes.size() - kTrailerFromEnd), 0u);
}

}  // namespace
}  // namespace zvlstore
