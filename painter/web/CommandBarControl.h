// The frame's description of a command-bar control (a 34-byte record): a combo box for a command
// whose children are shown as one, "kind 2" for a command with children shown otherwise. Also
// the state bits the painter gives a bar command, and the menu state of an entry, from what the
// view's command target answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

constexpr std::size_t kBarControlRecordBytes = 34;
constexpr std::uint16_t kBarControlNone = 0;
constexpr std::uint16_t kBarControlCombo = 1;
constexpr std::uint16_t kBarControlOther = 2;
constexpr std::uint32_t kComboHeight = 150;
// Style and width of a combo box whose command gives none.
constexpr std::uint32_t kDefaultComboStyle = 0x10200003;
constexpr std::uint32_t kDefaultComboWidth = 120;
constexpr std::uint32_t kVisibleStyle = 0x10000000;

struct BarControl {
  std::uint16_t Kind = kBarControlNone;
  std::uint16_t Command = 0;
  std::uint32_t ClassText = 0;  // address of the class name "combobox" (a 32-bit module's)
  std::uint32_t Style = 0;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
};

// The control of a combo box command; `styleAndWidth` none when the command gave neither.
struct ComboLook {
  std::uint32_t Style;
  std::uint32_t Width;
};
BarControl ComboControl(std::uint16_t command, std::uint32_t classText, std::optional<ComboLook> look) noexcept;

void WriteBarControl(unsigned char* record, const BarControl& control) noexcept;
BarControl ReadBarControl(const unsigned char* record) noexcept;

// Command-bar state bits.
constexpr std::uint32_t kBarEnabled = 0;
constexpr std::uint32_t kBarDisabled = 2;
constexpr std::uint32_t kBarChecked = 4;

// What a status query gave: none when it failed, else the command flags (enabled 2, latched 4).
struct CommandStatus {
  bool Enabled;
  bool Latched;
};
CommandStatus StatusOfFlags(std::uint32_t flags) noexcept;
std::uint32_t BarStateOf(std::optional<CommandStatus> status) noexcept;
struct MenuState {
  bool Disabled;
  bool Checked;
};
MenuState MenuStateOf(std::optional<CommandStatus> status) noexcept;
