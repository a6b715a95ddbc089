/*
 * Converts command-bar controls to and from their byte record and translates command status for
 * bars and menus. StatusOfFlags splits the flags, and BarStateOf or MenuStateOf takes the result;
 * both turn a missing status into disabled and unchecked.
 */
#include "CommandBarControl.h"

#include <cstring>

namespace {

// Little-endian field of `size` bytes.
void store(unsigned char* record, std::size_t offset, std::size_t size, std::uint32_t value) noexcept {
  for (std::size_t i = 0; i < size; ++i)
    record[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Reads from the last byte down, undoing store: the bytes 0x96, 0, 0, 0 give 150.
std::uint32_t load(const unsigned char* record, std::size_t offset, std::size_t size) noexcept {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;)
    value = (value << 8) | record[offset + i];
  return value;
}

}  // namespace

BarControl ComboControl(std::uint16_t command, std::uint32_t classText, std::optional<ComboLook> look) noexcept {
  BarControl control;
  control.Kind = kBarControlCombo;
  control.Command = command;
  control.ClassText = classText;
  // A style from the command gets the visible bit added; the default style already contains it.
  control.Style = look ? look->Style | kVisibleStyle : kDefaultComboStyle;
  control.Width = look ? look->Width : kDefaultComboWidth;
  control.Height = kComboHeight;
  return control;
}

void WriteBarControl(unsigned char* record, const BarControl& control) noexcept {
  // The fields fill bytes 0 to 19 only, so clearing first makes the remaining 14 bytes zero
  // instead of leftovers.
  std::memset(record, 0, kBarControlRecordBytes);
  store(record, 0, 2, control.Kind);
  store(record, 2, 2, control.Command);
  store(record, 4, 4, control.ClassText);
  store(record, 8, 4, control.Style);
  store(record, 12, 4, control.Width);
  store(record, 16, 4, control.Height);
}

BarControl ReadBarControl(const unsigned char* record) noexcept {
  BarControl control;
  control.Kind = static_cast<std::uint16_t>(load(record, 0, 2));
  control.Command = static_cast<std::uint16_t>(load(record, 2, 2));
  control.ClassText = load(record, 4, 4);
  control.Style = load(record, 8, 4);
  control.Width = load(record, 12, 4);
  control.Height = load(record, 16, 4);
  return control;
}

CommandStatus StatusOfFlags(std::uint32_t flags) noexcept {
  constexpr std::uint32_t kEnabledFlag = 2, kLatchedFlag = 4;  // as the command target answers them
  return {(flags & kEnabledFlag) != 0, (flags & kLatchedFlag) != 0};
}

std::uint32_t BarStateOf(std::optional<CommandStatus> status) noexcept {
  if (!status)
    return kBarDisabled;
  // Enabled is the absence of a bit, so enabled and latched gives 4, disabled and latched gives 2
  // + 4 = 6.
  return (status->Enabled ? kBarEnabled : kBarDisabled) | (status->Latched ? kBarChecked : 0);
}

MenuState MenuStateOf(std::optional<CommandStatus> status) noexcept {
  if (!status)
    return {true, false};
  return {!status->Enabled, status->Latched};
}
