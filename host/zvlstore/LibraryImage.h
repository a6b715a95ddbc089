// Writes ZVL library files the way the IDE's library store lays them out: a 1536-byte header
// with the product tag and version, directory nodes of 3072 bytes forming a search tree over
// the entry names, and the entries (save time and name) inside the nodes. Object data blocks
// are not written: nothing outside the IDE reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zvlstore {

struct LibraryEntry {
  std::u16string name;  // object name, a point and a suffix ("w_main.srw", "w_main.win")
  std::int32_t saved = 0;  // seconds since 1970-01-01 00:00 UTC
};

struct LibraryOptions {
  std::u16string tag = u"Zolvar";
  std::u16string version = u"0600";
  std::size_t entriesPerNode = 0;   // 0: as many as fit in a node
  bool reverseStoredOrder = false;  // store each node's entries against their sort order
};

// One written library. Node offsets are absolute file offsets; nodes[0] is the root.
struct LibraryImage {
  std::vector<std::uint8_t> bytes;
  std::uint32_t base = 0;  // file offset at which the library starts
  std::vector<std::uint32_t> nodes;
};

// Layout of the pieces, for tests that damage a written file on purpose.
namespace layout {
constexpr std::size_t kHeaderSize = 1536;
constexpr std::size_t kNodeSize = 3072;
constexpr std::size_t kTagAt = 4;
constexpr std::size_t kVersionAt = 32;
constexpr std::size_t kNodeLeftAt = 4;
constexpr std::size_t kNodeRightAt = 12;
constexpr std::size_t kNodeLastNameAt = 18;
constexpr std::size_t kNodeCountAt = 20;
constexpr std::size_t kNodeFirstNameAt = 22;
constexpr std::size_t kNodeEntriesAt = 32;
constexpr std::size_t kEntrySavedAt = 20;
constexpr std::size_t kEntryNameLengthAt = 26;
constexpr std::size_t kEntryNameAt = 28;
constexpr std::size_t kTrailerFromEnd = 512;
}  // namespace layout

// The library alone, starting at file offset `base` of the file it will be part of.
LibraryImage WriteLibrary(std::vector<LibraryEntry> entries, const LibraryOptions& options = {},
                          std::uint32_t base = 0);

}  // namespace zvlstore
