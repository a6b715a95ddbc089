#include "ZVLib.h"

#include "DirectoryNode.h"
#include "EntryKinds.h"
#include "LibraryFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <unordered_set>

namespace {

constexpr std::size_t kHeaderSize = 1536;
constexpr std::size_t kNodeSize = zvlib::DirectoryNode::kSize;
constexpr std::size_t kTagAt = 4;
constexpr std::size_t kTagBytes = 28;
constexpr std::size_t kVersionAt = 32;
constexpr std::uint64_t kTrailerFromEnd = 512;
// Beyond any library the IDE writes (some 300 MB of directory); a bound even for a huge file.
constexpr std::uint64_t kMostNodes = 100000;

constexpr std::u16string_view kProductTag = u"Zolvar";
constexpr std::u16string_view kVersions[] = {u"0200", u"0300", u"0400", u"0500", u"0600", u"0700"};
// A library is carried inside files of these kinds (case as written).
constexpr std::u16string_view kCarrierExtensions[] = {u".ocx", u".dll", u".exe"};
// Kind letters of objects that never decide whether a deployed library changed.
constexpr std::u16string_view kKindsNotListed = u"djpq";
constexpr char16_t kApplicationKind = u'a';

std::uint32_t Uint32(const unsigned char* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// UTF-16 text from `at` up to its zero character or the end of the field.
std::u16string FieldText(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t size) {
  std::u16string text;
  for (std::size_t i = at; i + 1 < at + size; i += 2) {
    char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

bool IsCarrierName(std::u16string_view name) {
  std::size_t point = name.rfind(u'.');
  if (point == std::u16string_view::npos) return false;
  std::u16string_view extension = name.substr(point);
  return std::find(std::begin(kCarrierExtensions), std::end(kCarrierExtensions), extension) !=
         std::end(kCarrierExtensions);
}

}  // namespace

void ZVLib::Open(std::u16string_view path) {
  Close();
  name_ = path;
  node_size_ = static_cast<std::uint32_t>(kNodeSize);
  node_buffer_.assign(kNodeSize, 0);
  // A path with a zero character inside would open some other file.
  if (path.find(u'\0') != std::u16string_view::npos) return;
  if (path.find(u'\\') == std::u16string_view::npos) {
    if (std::optional<std::u16string> found = zvlib::SearchLibraryPath(path)) name_ = *found;
  }
  try {
    d_stream.open(std::filesystem::path(name_), std::ios::binary | std::ios::in);
  } catch (const std::exception&) {
    return;  // not a valid UTF-16 text
  }
  if (d_stream.is_open() && !CheckHeader()) {
    d_stream.close();
    header_.clear();
    root_ = nullptr;
  }
}

bool ZVLib::ReadAt(std::uint64_t offset, unsigned char* into, std::size_t size) {
  d_stream.clear();
  d_stream.seekg(static_cast<std::streamoff>(offset));
  if (!d_stream) return false;
  d_stream.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
  bool whole = d_stream.gcount() == static_cast<std::streamsize>(size);
  d_stream.clear();
  return whole;
}

bool ZVLib::CheckHeader() {
  if (IsCarrierName(name_)) {
    d_stream.seekg(0, std::ios::end);
    std::streamoff size = d_stream.tellg();
    unsigned char trailer[8];
    if (size >= static_cast<std::streamoff>(kTrailerFromEnd) &&
        ReadAt(static_cast<std::uint64_t>(size) - kTrailerFromEnd, trailer, sizeof trailer) &&
        std::memcmp(trailer, "TRL*", 4) == 0)
      base_ = Uint32(trailer + 4);
  }
  d_stream.seekg(0, std::ios::end);
  std::streamoff fileBytes = d_stream.tellg();
  if (fileBytes < 0) return false;
  node_limit_ = std::min<std::uint64_t>(static_cast<std::uint64_t>(fileBytes) / kNodeSize + 1, kMostNodes);
  header_.assign(kHeaderSize + kNodeSize, 0);
  if (!ReadAt(base_, header_.data(), header_.size())) return false;
  if (FieldText(header_, kTagAt, kTagBytes) != kProductTag) return false;
  std::u16string version = FieldText(header_, kVersionAt, kHeaderSize - kVersionAt).substr(0, 4);
  if (std::find(std::begin(kVersions), std::end(kVersions), version) == std::end(kVersions)) return false;
  root_ = header_.data() + kHeaderSize;
  return true;
}

void ZVLib::Close() {
  if (d_stream.is_open()) d_stream.close();
  d_stream.clear();
  base_ = 0;
  header_ = {};
  node_buffer_ = {};
  root_ = found_entry_ = current_node_ = nullptr;
  node_buffer_offset_ = 0;
  node_limit_ = 0;
  compiled_source_entries_ = {};
  compiled_source_times_ = {};
  data_source_entries_ = {};
  data_source_times_ = {};
  name_.clear();
}

std::uint64_t ZVLib::RootOffset() const noexcept { return std::uint64_t{base_} + kHeaderSize; }

int ZVLib::ReadNode(std::uint64_t offset) {
  // The root came with the header; the buffer keeps its node meanwhile, so that lookups that end
  // in the same node read it only once.
  if (offset == RootOffset() && root_) {
    current_node_ = root_;
    return 0;
  }
  if (offset != 0 && offset == node_buffer_offset_) {
    current_node_ = node_buffer_.data();
    return 0;
  }
  if (IsEmpty() || !ReadAt(offset, node_buffer_.data(), node_size_)) {
    // The buffer may now hold part of the failed read: it caches no node any more.
    node_buffer_offset_ = 0;
    return kNodeUnreadable;
  }
  node_buffer_offset_ = offset;
  current_node_ = node_buffer_.data();
  return 0;
}

int ZVLib::SearchNode(const unsigned char* bytes, std::u16string_view name) {
  zvlib::DirectoryNode node(bytes);
  if (node.FirstNamePosition() == 0) return kNotFound;
  auto found = [&](const zvlib::NodeEntry& entry) {
    found_entry_ = bytes + entry.at;
    return kFound;
  };
  std::optional<zvlib::NodeEntry> first = node.EntryOfName(node.FirstNamePosition());
  if (!first) return kNotFound;
  int order = node.CompareName(name, *first);
  if (order < 0) return kBeforeFirst;
  if (order == 0) return found(*first);
  std::optional<zvlib::NodeEntry> last = node.EntryOfName(node.LastNamePosition());
  if (!last) return kNotFound;
  order = node.CompareName(name, *last);
  if (order > 0) return kAfterLast;
  if (order == 0) return found(*last);
  std::size_t at = zvlib::DirectoryNode::FirstEntry();
  for (std::uint16_t i = 0; i < node.Count(); ++i) {
    std::optional<zvlib::NodeEntry> entry = node.EntryAt(at);
    if (!entry) break;
    if (node.CompareName(name, *entry) == 0) return found(*entry);
    at = entry->next;
  }
  return kNotFound;
}

int ZVLib::FindEntry(std::u16string_view name, std::uint64_t offset) {
  // Each step goes down one side of a node; a damaged directory that leads back to a node already
  // passed would search forever, so it ends the lookup as not found.
  std::unordered_set<std::uint64_t> passed;
  while (offset != 0) {
    if (passed.size() >= node_limit_ || !passed.insert(offset).second) return kNotFound;
    int read = ReadNode(offset);
    if (read != 0) return read;
    zvlib::DirectoryNode node(current_node_);
    int result = SearchNode(current_node_, name);
    if (result == kBeforeFirst)
      offset = node.Left();
    else if (result == kAfterLast)
      offset = node.Right();
    else
      return result;
  }
  return kNotFound;
}

std::int32_t ZVLib::GetEntryTime(std::u16string_view name) {
  if (IsEmpty() || FindEntry(name, RootOffset()) != kFound) return 0;
  return static_cast<std::int32_t>(Uint32(found_entry_ + 20));
}

void ZVLib::CollectEntries(std::uint64_t offset, std::vector<CollectedEntry>& list) {
  // A node's own entries, then the part to its left, then the part to its right; kept on a stack
  // of its own, since a damaged file may chain many nodes. A node met twice is skipped, and the
  // walk ends at the node limit.
  std::vector<std::uint64_t> pending{offset};
  std::unordered_set<std::uint64_t> visited;
  while (!pending.empty() && visited.size() < node_limit_) {
    std::uint64_t next = pending.back();
    pending.pop_back();
    if (next == 0 || !visited.insert(next).second || ReadNode(next) != 0) continue;
    zvlib::DirectoryNode node(current_node_);
    std::size_t at = zvlib::DirectoryNode::FirstEntry();
    for (std::uint16_t i = 0; i < node.Count(); ++i) {
      std::optional<zvlib::NodeEntry> entry = node.EntryAt(at);
      if (!entry) break;
      list.push_back({node.Name(*entry), node.SaveTime(*entry)});
      at = entry->next;
    }
    pending.push_back(node.Right());
    pending.push_back(node.Left());
  }
}

// Both lists come from one walk, each name with the save time found beside it: asking for the
// times afterwards would search the directory again for every name.
void ZVLib::CollectSourceEntries() {
  if (IsEmpty() || !compiled_source_entries_.empty() || !data_source_entries_.empty()) return;
  std::vector<CollectedEntry> entries;
  CollectEntries(RootOffset(), entries);
  std::unordered_set<std::u16string> all;
  for (const CollectedEntry& entry : entries) all.insert(entry.name);
  for (const CollectedEntry& entry : entries) {
    if (entry.name.find(u' ') != std::u16string::npos) continue;
    if (zvlib::IsSourceEntryName(entry.name) && all.count(zvlib::CompiledEntryName(entry.name)) != 0) {
      compiled_source_entries_.push_back(entry.name);
      compiled_source_times_.push_back(entry.saved);
    }
    if (zvlib::IsDataSourceEntryName(entry.name)) {
      data_source_entries_.push_back(entry.name);
      data_source_times_.push_back(entry.saved);
    }
  }
}

const std::vector<std::u16string>& ZVLib::GetCompiledSourceEntries() {
  CollectSourceEntries();
  return compiled_source_entries_;
}

const std::vector<std::u16string>& ZVLib::GetDataSourceEntries() {
  CollectSourceEntries();
  return data_source_entries_;
}

bool ZVLib::IsChangedSince(FileTime time) {
  CollectSourceEntries();
  for (std::int32_t saved : data_source_times_) {
    if (zvlib::FileTimeFromUnixSeconds(saved) > time) return true;
  }
  return false;
}

bool ZVLib::ListEntries(FileTime time, bool includeApplication) {
  CollectSourceEntries();
  for (std::size_t i = 0; i < compiled_source_entries_.size(); ++i) {
    const std::u16string& name = compiled_source_entries_[i];
    char16_t kind = name[name.find(u".sr") + 3];
    if (kKindsNotListed.find(kind) != std::u16string_view::npos) continue;
    if (kind == kApplicationKind && !includeApplication) continue;
    if (zvlib::FileTimeFromUnixSeconds(compiled_source_times_[i]) > time) return true;
  }
  return false;
}
