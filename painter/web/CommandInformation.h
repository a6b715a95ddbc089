// The information a host command gives about itself (its 32-byte record), asked for by a mask
// of wanted fields. Texts come as BSTR and are taken over here; the picture is only read.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host/ZVEditorObjects.h"

constexpr std::uint32_t kInfoChecked = 0x1;
constexpr std::uint32_t kInfoPicture = 0x2;
constexpr std::uint32_t kInfoName = 0x4;
constexpr std::uint32_t kInfoDescription = 0x8;
constexpr std::uint32_t kInfoAccelerator = 0x10;
constexpr std::uint32_t kInfoStyle = 0x20;
constexpr std::uint32_t kInfoWidth = 0x40;

struct CommandInformation {
  void* Picture = nullptr;
  std::uint32_t Accelerator = 0;
  std::u16string Name;
  std::u16string Description;
  bool Checked = false;
  std::uint32_t Style = 0;
  std::uint32_t Width = 0;
};

// None when the command does not answer.
std::optional<CommandInformation> AskCommand(IZV_Command* command, std::uint32_t mask);
// The children collection of a command (one reference), or none.
IZV_Command* ChildrenOf(IZV_Command* command);
// Whether the children of a command are shown as a combo box.
bool IsComboCollection(IZV_Command* children);
// A 16 x 16 copy of the bitmap of the command's picture, or none.
HBITMAP CommandBitmap(IZV_Command* command);
