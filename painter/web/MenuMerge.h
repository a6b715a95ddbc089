// What the painter decides while it merges the view's menus into the frame's menu for its
// window: where a top-level menu of the view goes (a named group has a place of its own in the
// frame's menu), and the accelerators the menu entries bring. An accelerator counts only once its
// entry has a painter identifier, and the table takes at most 100 of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The frame's menu entry where the view's print group is merged (taken out afterwards).
constexpr std::uint16_t kPrintGroupEntry = 6001;
constexpr std::size_t kMaxAccelerators = 100;

// The frame's menu entry that a top-level view menu of this name is merged at; none: the menu is
// inserted by position. Names compare without regard to case.
std::optional<std::uint16_t> MenuGroupEntry(std::u16string_view name) noexcept;

// The accelerator part of a command information field: flags in the low byte, key in the high
// 16 bits.
struct AcceleratorKey {
  std::uint8_t Flags;
  std::uint16_t Key;
};
std::optional<AcceleratorKey> AcceleratorOf(std::uint32_t field) noexcept;

struct MenuAccelerator {
  std::uint8_t Flags;
  std::uint16_t Key;
  std::uint16_t Command;
};

class MenuAccelerators {
public:
  // Starts an entry for the element being inserted; a later Complete gives it its command.
  void Start(AcceleratorKey key) noexcept { pending_ = key; }
  void Complete(std::uint16_t command);
  void Drop() noexcept { pending_.reset(); }
  // Adds a fixed accelerator (Ctrl+S for Save), within the same limit.
  void Add(MenuAccelerator accelerator);
  const std::vector<MenuAccelerator>& Entries() const noexcept { return entries_; }

private:
  std::optional<AcceleratorKey> pending_;
  std::vector<MenuAccelerator> entries_;
};
