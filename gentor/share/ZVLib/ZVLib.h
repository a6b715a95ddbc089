// Reader of ZVL library files, for one question: has anything in a library been saved since a
// given time?
//
// A reader lives for one question: open it on a library (a library file, or a library carried
// inside an executable behind a "TRL*" trailer), ask one or two queries, close it. A file that
// cannot be opened or is no library leaves the reader empty; an empty reader answers as a library
// without entries. The library's directory is a search tree of nodes; a damaged directory (fields
// outside their node, nodes that cannot be read, nodes that lead back to themselves) makes the
// damaged part read as absent, never more; a walk over a damaged directory visits no more nodes
// than the file could hold.
#pragma once

#include "FileTime.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZVLib {
  std::u16string name_;                  // the library's path as opened
  std::ifstream d_stream;                // open only while the reader holds a library
  std::uint32_t base_ = 0;               // file offset at which the library starts
  std::vector<unsigned char> header_;    // header and root node, as read
  const unsigned char* root_ = nullptr;  // root node inside header_
  const unsigned char* found_entry_ = nullptr;   // entry of the last successful lookup
  const unsigned char* current_node_ = nullptr;  // root_ or node_buffer_
  std::vector<unsigned char> node_buffer_;
  std::uint64_t node_buffer_offset_ = 0;  // file offset of the node in node_buffer_; 0: none
  std::uint32_t node_size_ = 0;
  // How many distinct nodes one walk or lookup may visit: no more than the file can hold side by
  // side, so a damaged directory that chains node after node ends soon.
  std::uint64_t node_limit_ = 0;
  std::vector<std::u16string> compiled_source_entries_;
  std::vector<std::int32_t> compiled_source_times_;  // save time of each, from the same walk
  std::vector<std::u16string> data_source_entries_;
  std::vector<std::int32_t> data_source_times_;

public:
  using FileTime = zvlib::FileTime;

  // Answers of the directory lookups.
  enum LookupResult : int {
    kFound = 1,
    kNotFound = 2,
    kAfterLast = 3,
    kBeforeFirst = 4,
    kNodeUnreadable = -18,
  };

  ZVLib() = default;
  explicit ZVLib(std::u16string_view path) { Open(path); }
  ~ZVLib() { Close(); }
  ZVLib(const ZVLib&) = delete;
  ZVLib& operator=(const ZVLib&) = delete;

  void Open(std::u16string_view path);
  void Close();
  bool IsEmpty() const noexcept { return !d_stream.is_open(); }
  const std::u16string& Name() const noexcept { return name_; }

  // True when a data object (".srd", ".srp", ".srq") was saved after `time`.
  bool IsChangedSince(FileTime time);
  // True when an object with a compiled entry, other than kinds d, j, p and q, has a source entry
  // saved after `time`; the application object (kind a) counts only with `includeApplication`.
  bool ListEntries(FileTime time, bool includeApplication);
  // True when the library's ZVD file in `zvdFolder` must be built again.
  static bool CheckChanged(std::u16string_view zvlPath, std::optional<std::u16string_view> zvdFolder);

  // The entry's save time in seconds since 1970; 0 when the library does not hold it.
  std::int32_t GetEntryTime(std::u16string_view name);
  // Source entries that have their compiled entry, and data-object source entries; names with a
  // blank are left out. Each list is made on first use and kept until Close.
  const std::vector<std::u16string>& GetCompiledSourceEntries();
  const std::vector<std::u16string>& GetDataSourceEntries();

private:
  bool CheckHeader();
  std::uint64_t RootOffset() const noexcept;
  int ReadNode(std::uint64_t offset);
  int SearchNode(const unsigned char* node, std::u16string_view name);
  int FindEntry(std::u16string_view name, std::uint64_t offset);
  struct CollectedEntry {
    std::u16string name;
    std::int32_t saved;
  };
  void CollectEntries(std::uint64_t offset, std::vector<CollectedEntry>& list);
  void CollectSourceEntries();
  bool ReadAt(std::uint64_t offset, unsigned char* into, std::size_t size);
};
