/*
 * Finds the frame entry for a named menu and collects accelerators in two steps: Start keeps a key
 * pending, and Complete stores it with its command. One key can be pending at a time, so a second
 * Start replaces the first.
 */
#include "MenuMerge.h"

#include <algorithm>
#include <iterator>

namespace {

struct NamedGroup {
  std::u16string_view Name;
  std::uint16_t Entry;
};
constexpr NamedGroup kNamedGroups[] = {{u"PRINT_GROUP", kPrintGroupEntry}};

char16_t upper(char16_t c) noexcept { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool sameName(std::u16string_view a, std::u16string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return upper(x) == upper(y); });
}

}  // namespace

std::optional<std::uint16_t> MenuGroupEntry(std::u16string_view name) noexcept {
  auto found = std::find_if(std::begin(kNamedGroups), std::end(kNamedGroups),
                            [name](const NamedGroup& group) { return sameName(group.Name, name); });
  if (found == std::end(kNamedGroups))
    return std::nullopt;
  return found->Entry;
}

// A field of 0x00530008 gives key 0x53 and flags 8; a zero key means no accelerator, whatever the
// flags are.
std::optional<AcceleratorKey> AcceleratorOf(std::uint32_t field) noexcept {
  const auto key = static_cast<std::uint16_t>(field >> 16);
  if (key == 0)
    return std::nullopt;
  return AcceleratorKey{static_cast<std::uint8_t>(field & 0xFF), key};
}

void MenuAccelerators::Complete(std::uint16_t command) {
  if (pending_)
    Add({pending_->Flags, pending_->Key, command});
  // Cleared even when the table was full, so a further Complete without a Start adds nothing.
  pending_.reset();
}

void MenuAccelerators::Add(MenuAccelerator accelerator) {
  // An accelerator beyond the limit is dropped without telling the caller.
  if (entries_.size() < kMaxAccelerators)
    entries_.push_back(accelerator);
}
