// One 3072-byte directory node of a library, read in place.
//
// A node holds its entries one after another from byte 32, names the offsets of the nodes that
// hold the names before its first and after its last name, and where its first and last names
// (in sort order) stand. Every position and length is checked against the node's end: an entry
// that would reach outside the node is damaged and reads as absent, and a walk over the entries
// ends at the first damaged one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvlib {

struct NodeEntry {
  std::size_t at = 0;     // position of the entry within the node
  std::size_t name = 0;   // position of its name
  std::size_t units = 0;  // length of its name in UTF-16 units, without the zero
  std::size_t next = 0;   // where the entry after it starts (may lie outside the node)
};

class DirectoryNode {
  const unsigned char* bytes_;

public:
  static constexpr std::size_t kSize = 3072;

  explicit DirectoryNode(const unsigned char* bytes) noexcept : bytes_(bytes) {}

  std::uint32_t Left() const noexcept { return Uint32(4); }
  std::uint32_t Right() const noexcept { return Uint32(12); }
  std::uint16_t Count() const noexcept { return Uint16(20); }
  std::uint16_t FirstNamePosition() const noexcept { return Uint16(22); }
  std::uint16_t LastNamePosition() const noexcept { return Uint16(18); }

  // The entry whose name starts at that position, when entry and name lie inside the node.
  std::optional<NodeEntry> EntryOfName(std::size_t position) const noexcept;
  // The entry that starts at that position, under the same condition.
  std::optional<NodeEntry> EntryAt(std::size_t position) const noexcept {
    return EntryOfName(position + kNameOffset);
  }
  static constexpr std::size_t FirstEntry() noexcept { return kEntriesAt; }

  std::int32_t SaveTime(const NodeEntry& entry) const noexcept;
  std::u16string Name(const NodeEntry& entry) const;
  // Code-unit order; a name that is a prefix of another sorts first.
  int CompareName(std::u16string_view text, const NodeEntry& entry) const noexcept;

private:
  static constexpr std::size_t kEntriesAt = 32;
  static constexpr std::size_t kNameOffset = 28;

  std::uint16_t Uint16(std::size_t at) const noexcept {
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  std::uint32_t Uint32(std::size_t at) const noexcept {
    return Uint16(at) | (static_cast<std::uint32_t>(Uint16(at + 2)) << 16);
  }
};

}  // namespace zvlib
