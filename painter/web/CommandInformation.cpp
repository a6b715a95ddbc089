/*
 * Asks a host command for its details, children and picture, and turns a failure at any step into
 * an empty answer, so callers have a single case to test.
 */
#include "CommandInformation.h"

#include <ole2.h>
#include <olectl.h>

#include "PainterHelpers.h"

std::optional<CommandInformation> AskCommand(IZV_Command* command, std::uint32_t mask) {
  ZVCommandInfo record{};
  record.Mask = mask;
  const bool answered = command && command->GetInfo(&record) == 0;
  CommandInformation information;
  // Both texts are taken over before the answer is tested, so strings set by a call that then
  // failed are not left behind.
  information.Name = TakeBstr(record.Name);
  information.Description = TakeBstr(record.Description);
  if (!answered)
    return std::nullopt;
  information.Picture = record.Picture;
  information.Accelerator = record.Accelerator;
  information.Checked = record.Checked != 0;
  information.Style = record.Style;
  information.Width = record.Width;
  return information;
}

IZV_Command* ChildrenOf(IZV_Command* command) {
  IZV_Command* children = nullptr;
  if (!command || command->GetChildren(&children) != 0)
    return nullptr;
  return children;
}

bool IsComboCollection(IZV_Command* children) {
  std::int32_t kind = 0;
  return children && children->GetKind(&kind) >= 0 && kind == 1;
}

HBITMAP CommandBitmap(IZV_Command* command) {
  auto information = AskCommand(command, kInfoPicture);
  if (!information || !information->Picture)
    return nullptr;
  OLE_HANDLE handle = 0;
  if (FAILED(static_cast<IPicture*>(information->Picture)->get_Handle(&handle)) || !handle)
    return nullptr;
  // The handle still belongs to the picture, so the caller gets a separate copy and must delete it
  // with DeleteObject.
  return static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle)), IMAGE_BITMAP, 16, 16, 0));
}
