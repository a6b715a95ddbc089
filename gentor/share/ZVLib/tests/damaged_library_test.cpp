// Damaged libraries: every answer is either the right one or "not found", lookups and name lists
// end, and nothing is read outside the buffers.
#include "ZVLib.h"

#include "ExecutableImage.h"
#include "ImageFile.h"
#include "LibraryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace zvlstore::layout;
using zvlstore::LibraryEntry;
using zvlstore::LibraryImage;
using zvlstore::PutUint16;
using zvlstore::PutUint32;

std::vector<LibraryEntry> Entries() {
  std::vector<LibraryEntry> entries;
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    std::u16string object = std::u16string(u"o_") + c;
    entries.push_back({object + u".srw", kSomeTime + c});
    entries.push_back({object + u".win", kSomeTime});
    entries.push_back({object + u"d.srd", kSomeTime + c});
  }
  return entries;
}

LibraryImage Tree() {
  zvlstore::LibraryOptions options;
  options.entriesPerNode = 4;
  options.reverseStoredOrder = true;
  return zvlstore::WriteLibrary(Entries(), options);
}

struct Damage {
  const char* what;
  std::function<void(LibraryImage&)> apply;
  std::vector<std::u16string> lost;  // names that must now read as not found
  bool rootUsable = true;            // false: every lookup passes the damaged root and fails
};

TEST(ZVLibDamaged, AnswersAreRightOrNotFound) {
  const LibraryImage healthy = Tree();
  ASSERT_GT(healthy.nodes.size(), 4u);
  const std::uint32_t root = healthy.nodes[0], child = healthy.nodes[1];
  const std::u16string first = u"o_ad.srd";  // the smallest name, in the leftmost node

  const Damage damages[] = {
      {"root leads back to itself", [&](LibraryImage& i) {
         PutUint32(i.bytes, root + kNodeLeftAt, root);
         PutUint32(i.bytes, root + kNodeRightAt, root);
       }, {first}},
      {"child leads back to the root", [&](LibraryImage& i) { PutUint32(i.bytes, child + kNodeLeftAt, root); },
       {first}},
      {"child leads to itself", [&](LibraryImage& i) { PutUint32(i.bytes, child + kNodeLeftAt, child); }, {first}},
      {"node past the end of the file", [&](LibraryImage& i) {
         PutUint32(i.bytes, root + kNodeLeftAt, static_cast<std::uint32_t>(i.bytes.size() + 100));
       }, {first}},
      {"node partly past the end", [&](LibraryImage& i) {
         PutUint32(i.bytes, root + kNodeLeftAt, static_cast<std::uint32_t>(i.bytes.size() - 100));
       }, {first}},
      {"node at the largest offset", [&](LibraryImage& i) { PutUint32(i.bytes, root + kNodeLeftAt, 0xFFFFFFFF); },
       {first}},
      {"first name past the node", [&](LibraryImage& i) { PutUint16(i.bytes, root + kNodeFirstNameAt, 3071); },
       {first}, false},
      {"first name far past the node", [&](LibraryImage& i) { PutUint16(i.bytes, root + kNodeFirstNameAt, 0xFFFF); },
       {first}, false},
      {"first name inside the node header", [&](LibraryImage& i) { PutUint16(i.bytes, root + kNodeFirstNameAt, 6); },
       {first}, false},
      {"last name past the node", [&](LibraryImage& i) { PutUint16(i.bytes, root + kNodeLastNameAt, 0xFFF0); }, {}},
      {"last name without its zero", [&](LibraryImage& i) {
         // Stored in sort order, the last name is the one that ends where the entries end.
         zvlstore::LibraryOptions forward;
         forward.entriesPerNode = 4;
         i = zvlstore::WriteLibrary(Entries(), forward);
         std::size_t lastName = root + zvlstore::GetUint16(i.bytes, root + kNodeLastNameAt);
         std::fill(i.bytes.begin() + static_cast<std::ptrdiff_t>(lastName),
                   i.bytes.begin() + static_cast<std::ptrdiff_t>(root + kNodeSize), 0x41);
       }, {}},
      {"count far above the entries", [&](LibraryImage& i) { PutUint16(i.bytes, child + kNodeCountAt, 0xFFFF); }, {}},
      {"name length far past the node", [&](LibraryImage& i) {
         PutUint16(i.bytes, child + kNodeEntriesAt + kEntryNameLengthAt, 0xFFFF);
       }, {}},
      {"file cut inside the last node", [&](LibraryImage& i) { i.bytes.resize(i.bytes.size() - 1000); }, {}},
  };

  const std::vector<LibraryEntry> entries = Entries();
  LibraryFolder folder;
  ZVLib intact(folder.Save(u"intact.zvl", healthy));
  const std::set<std::u16string> allCompiled(intact.GetCompiledSourceEntries().begin(),
                                             intact.GetCompiledSourceEntries().end());
  const std::set<std::u16string> allData(intact.GetDataSourceEntries().begin(), intact.GetDataSourceEntries().end());
  ASSERT_EQ(allCompiled.size(), 26u);

  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    LibraryImage image = healthy;
    damage.apply(image);
    ZVLib library(folder.Save(u"damaged.zvl", image));
    std::size_t found = 0;
    for (const LibraryEntry& entry : entries) {
      std::int32_t time = library.GetEntryTime(entry.name);
      if (time != 0) ++found;
      EXPECT_TRUE(time == 0 || time == entry.saved) << std::string(entry.name.begin(), entry.name.end());
    }
    EXPECT_EQ(found > 0, damage.rootUsable);  // the undamaged parts still answer
    for (const std::u16string& name : damage.lost) EXPECT_EQ(library.GetEntryTime(name), 0);

    // Names are never listed twice, and never made up.
    for (const auto& [list, all] : {std::pair{&library.GetCompiledSourceEntries(), &allCompiled},
                                    std::pair{&library.GetDataSourceEntries(), &allData}}) {
      std::set<std::u16string> names(list->begin(), list->end());
      EXPECT_EQ(names.size(), list->size());
      for (const std::u16string& name : names) EXPECT_EQ(all->count(name), 1u);
    }
    library.ListEntries(0, true);
    library.IsChangedSince(0);
  }
}

TEST(ZVLibDamaged, BrokenHeadersAndTrailersLeaveTheReaderEmpty) {
  const LibraryImage healthy = Tree();
  const std::vector<std::uint8_t> stub = zvlstore::StubExecutable(700);
  auto trailerAt = [](const LibraryImage& image) { return image.bytes.size() - kTrailerFromEnd + 4; };
  struct Case {
    const char* what;
    std::u16string name;
    std::function<LibraryImage()> make;
  } cases[] = {
      {"cut inside the header", u"a.zvl", [&] {
         LibraryImage i = healthy;
         i.bytes.resize(1000);
         return i;
       }},
      {"cut inside the root node", u"a.zvl", [&] {
         LibraryImage i = healthy;
         i.bytes.resize(kHeaderSize + 100);
         return i;
       }},
      {"tag without its zero", u"a.zvl", [&] {
         LibraryImage i = healthy;
         std::fill(i.bytes.begin() + kTagAt, i.bytes.begin() + kVersionAt, 0x41);
         return i;
       }},
      {"trailer past the end", u"a.exe", [&] {
         LibraryImage i = zvlstore::AppendToExecutable(stub, Entries());
         PutUint32(i.bytes, trailerAt(i), static_cast<std::uint32_t>(i.bytes.size() + 10));
         return i;
       }},
      {"trailer at the largest offset", u"a.exe", [&] {
         LibraryImage i = zvlstore::AppendToExecutable(stub, Entries());
         PutUint32(i.bytes, trailerAt(i), 0xFFFFFFFF);
         return i;
       }},
      {"file shorter than the trailer's distance", u"a.exe", [] {
         return LibraryImage{std::vector<std::uint8_t>{'T', 'R', 'L', '*', 0, 0, 0, 0}, 0, {}};
       }},
      {"empty file", u"a.dll", [] { return LibraryImage{}; }},
  };
  LibraryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZVLib library(folder.Save(c.name, c.make()));
    EXPECT_TRUE(library.IsEmpty());
    EXPECT_EQ(library.GetEntryTime(u"o_a.srw"), 0);
    EXPECT_FALSE(library.IsChangedSince(0));
    EXPECT_FALSE(library.ListEntries(0, true));
  }
}

}  // namespace

namespace {

TEST(ZVLibDamaged, AFailedNodeReadKeepsNoPartOfItInTheCache) {
  // One name per node: "b" in the root, "a" to its left, "c" to its right.
  zvlstore::LibraryOptions options;
  options.entriesPerNode = 1;
  LibraryImage image = zvlstore::WriteLibrary({{u"a", 1}, {u"b", 2}, {u"c", 3}}, options);
  PutUint32(image.bytes, image.nodes[0] + kNodeLeftAt, static_cast<std::uint32_t>(image.bytes.size() - 100));
  LibraryFolder folder;
  ZVLib library(folder.Save(u"lib.zvl", image));
  EXPECT_EQ(library.GetEntryTime(u"c"), 3);
  EXPECT_EQ(library.GetEntryTime(u"a"), 0);  // its node runs past the end of the file
  EXPECT_EQ(library.GetEntryTime(u"c"), 3);
}

}  // namespace

namespace {

// A region in which every 4-byte word holds its own file offset: a node read at any offset of it
// names the node 4 bytes further as its left and the one 12 bytes further as its right, so a
// walk finds a new node at every fourth byte. The walk ends after as many nodes as the file
// could hold side by side, and every answer is "not found".
TEST(ZVLibDamaged, ANodeAtEveryOffsetEndsTheWalkAtTheFileSize) {
  constexpr std::uint32_t kRegion = 0x10000;  // node fields must reach above 16 bits
  constexpr std::uint32_t kRegionBytes = 0x10000 + 4 * kNodeSize;
  LibraryImage image = zvlstore::WriteLibrary({{u"o_a.srw", kSomeTime}, {u"o_a.win", kSomeTime}});
  image.bytes.resize(kRegion + kRegionBytes, 0);
  for (std::uint32_t at = kRegion; at + 4 <= image.bytes.size(); at += 4)
    PutUint32(image.bytes, at, at);
  PutUint32(image.bytes, image.nodes[0] + kNodeLeftAt, kRegion);
  PutUint32(image.bytes, image.nodes[0] + kNodeRightAt, kRegion + 8);
  LibraryFolder folder;
  ZVLib library(folder.Save(u"chain.zvl", image));
  EXPECT_EQ(library.GetEntryTime(u"a_before_everything"), 0);
  EXPECT_EQ(library.GetEntryTime(u"z_after_everything"), 0);
  EXPECT_FALSE(library.IsChangedSince(0));
  EXPECT_TRUE(library.ListEntries(zvlib::FileTimeFromUnixSeconds(kSomeTime - 1), true))
      << "the root's own entries still count";
  EXPECT_FALSE(library.ListEntries(zvlib::FileTimeFromUnixSeconds(kSomeTime), true));
}

}  // namespace
