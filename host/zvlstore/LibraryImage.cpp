#include "LibraryImage.h"

#include "ImageFile.h"

#include <algorithm>
#include <stdexcept>

namespace zvlstore {
namespace {

using namespace layout;

// Bytes of the format that this store does not model are filled with a pattern, so that a reader
// relying on them being zero shows up in tests.
constexpr std::uint8_t kUnmodelled = 0x5A;

std::size_t EntrySize(const LibraryEntry& entry) { return kEntryNameAt + 2 * (entry.name.size() + 1); }

// Splits the sorted entries into runs that each fill one node.
std::vector<std::vector<LibraryEntry>> SplitIntoNodes(const std::vector<LibraryEntry>& sorted,
                                                      std::size_t entriesPerNode) {
  std::vector<std::vector<LibraryEntry>> runs;
  std::size_t used = kNodeSize;  // forces a new run for the first entry
  for (const LibraryEntry& entry : sorted) {
    std::size_t size = EntrySize(entry);
    if (kNodeEntriesAt + size > kNodeSize) throw std::length_error("entry name too long for a directory node");
    bool full = used + size > kNodeSize || (entriesPerNode != 0 && runs.back().size() >= entriesPerNode);
    if (runs.empty() || full) {
      runs.emplace_back();
      used = kNodeEntriesAt;
    }
    runs.back().push_back(entry);
    used += size;
  }
  if (runs.empty()) runs.emplace_back();  // an empty library still has its root node
  return runs;
}

void PutName(std::vector<std::uint8_t>& bytes, std::size_t at, const std::u16string& text) {
  for (char16_t unit : text) {
    PutUint16(bytes, at, unit);
    at += 2;
  }
  PutUint16(bytes, at, 0);
}

void WriteNode(std::vector<std::uint8_t>& bytes, std::size_t at, const std::vector<LibraryEntry>& run,
               std::uint32_t left, std::uint32_t right, bool reverse) {
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + kNodeEntriesAt), kUnmodelled);
  PutUint32(bytes, at + kNodeLeftAt, left);
  PutUint32(bytes, at + kNodeRightAt, right);
  PutUint16(bytes, at + kNodeCountAt, static_cast<std::uint16_t>(run.size()));
  PutUint16(bytes, at + kNodeFirstNameAt, 0);
  PutUint16(bytes, at + kNodeLastNameAt, 0);

  std::size_t entry = at + kNodeEntriesAt;
  for (std::size_t i = 0; i < run.size(); ++i) {
    std::size_t sorted = reverse ? run.size() - 1 - i : i;
    const LibraryEntry& item = run[sorted];
    std::size_t nameLength = 2 * (item.name.size() + 1);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(entry),
              bytes.begin() + static_cast<std::ptrdiff_t>(entry + kEntryNameAt), kUnmodelled);
    PutUint32(bytes, entry + kEntrySavedAt, static_cast<std::uint32_t>(item.saved));
    PutUint16(bytes, entry + kEntryNameLengthAt, static_cast<std::uint16_t>(nameLength));
    PutName(bytes, entry + kEntryNameAt, item.name);
    std::uint16_t namePosition = static_cast<std::uint16_t>(entry + kEntryNameAt - at);
    if (sorted == 0) PutUint16(bytes, at + kNodeFirstNameAt, namePosition);
    if (sorted + 1 == run.size()) PutUint16(bytes, at + kNodeLastNameAt, namePosition);
    entry += kEntryNameAt + nameLength;
  }
}

// Lays the runs out as a balanced search tree: the middle run is the root of each part, the runs
// before it hang to its left, those after it to its right. Answers the node's index in `order`.
std::size_t PlaceTree(std::size_t from, std::size_t to, std::vector<std::size_t>& order,
                      std::vector<std::pair<std::size_t, std::size_t>>& children) {
  std::size_t middle = from + (to - from) / 2;
  std::size_t index = order.size();
  order.push_back(middle);
  children.emplace_back(SIZE_MAX, SIZE_MAX);
  if (from < middle) children[index].first = PlaceTree(from, middle, order, children);
  if (middle + 1 < to) children[index].second = PlaceTree(middle + 1, to, order, children);
  return index;
}

}  // namespace

LibraryImage WriteLibrary(std::vector<LibraryEntry> entries, const LibraryOptions& options, std::uint32_t base) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LibraryEntry& a, const LibraryEntry& b) { return a.name < b.name; });
  std::vector<std::vector<LibraryEntry>> runs = SplitIntoNodes(entries, options.entriesPerNode);

  std::vector<std::size_t> order;  // run index of each node, root first
  std::vector<std::pair<std::size_t, std::size_t>> children;
  PlaceTree(0, runs.size(), order, children);

  LibraryImage image;
  image.base = base;
  image.bytes.assign(kHeaderSize + kNodeSize * order.size(), 0);
  for (std::size_t node = 0; node < order.size(); ++node)
    image.nodes.push_back(static_cast<std::uint32_t>(base + kHeaderSize + kNodeSize * node));

  PutName(image.bytes, kTagAt, options.tag);
  PutName(image.bytes, kVersionAt, options.version);
  auto offsetOf = [&](std::size_t node) { return node == SIZE_MAX ? 0u : image.nodes[node]; };
  for (std::size_t node = 0; node < order.size(); ++node)
    WriteNode(image.bytes, kHeaderSize + kNodeSize * node, runs[order[node]], offsetOf(children[node].first),
              offsetOf(children[node].second), options.reverseStoredOrder);
  return image;
}

}  // namespace zvlstore
