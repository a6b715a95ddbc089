#include "DirectoryNode.h"

namespace zvlib {

std::optional<NodeEntry> DirectoryNode::EntryOfName(std::size_t position) const noexcept {
  // The entry's fields before its name must lie in the entry area, and its name must end in a
  // zero character before the node ends.
  if (position < kEntriesAt + kNameOffset || position >= kSize) return std::nullopt;
  NodeEntry entry;
  entry.at = position - kNameOffset;
  entry.name = position;
  std::size_t unit = position;
  while (unit + 1 < kSize && Uint16(unit) != 0) unit += 2;
  if (unit + 1 >= kSize) return std::nullopt;
  entry.units = (unit - position) / 2;
  entry.next = position + Uint16(entry.at + 26);
  return entry;
}

std::int32_t DirectoryNode::SaveTime(const NodeEntry& entry) const noexcept {
  return static_cast<std::int32_t>(Uint32(entry.at + 20));
}

std::u16string DirectoryNode::Name(const NodeEntry& entry) const {
  std::u16string name(entry.units, u'\0');
  for (std::size_t i = 0; i < entry.units; ++i) name[i] = static_cast<char16_t>(Uint16(entry.name + 2 * i));
  return name;
}

int DirectoryNode::CompareName(std::u16string_view text, const NodeEntry& entry) const noexcept {
  for (std::size_t i = 0; i < text.size() && i < entry.units; ++i) {
    char16_t unit = static_cast<char16_t>(Uint16(entry.name + 2 * i));
    if (text[i] != unit) return text[i] < unit ? -1 : 1;
  }
  if (text.size() == entry.units) return 0;
  return text.size() < entry.units ? -1 : 1;
}

}  // namespace zvlib
