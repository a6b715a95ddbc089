// The painter's answers about its commands on the frame's command bars: a button or a filled
// combo box for a command, the description of its control, its image, and the states of the
// toolbar commands before a menu opens.
#include <ole2.h>
#include <docobj.h>

#include <cstring>
#include <cwchar>

#include "CWeb_Painter.h"
#include "CommandBarControl.h"
#include "CommandInformation.h"
#include "PainterHelpers.h"
#include "host/hostvmbars.h"
#include "zv/wtext.h"

namespace {

// Needs static lifetime, because comboControl passes its address on as a number.
const wchar_t kComboClass[] = L"combobox";

// The look of a combo box command; none when the command gives none.
std::optional<ComboLook> comboLook(IZV_Command* command) {
  auto information = AskCommand(command, kInfoStyle | kInfoWidth);
  if (!information)
    return std::nullopt;
  return ComboLook{information->Style, information->Width};
}

BarControl comboControl(std::uint16_t id, IZV_Command* command) {
  return ComboControl(id, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kComboClass)), comboLook(command));
}

std::u16string barText(IZV_Command* command) {
  auto information = AskCommand(command, kInfoName);
  return information ? WithoutAccessMarks(information->Name) : std::u16string();
}

}  // namespace

// A found command comes with a reference that the caller releases; null stands both for an unknown
// identifier and for a painter without a command table.
IZV_Command* CWeb_Painter::findCommand(std::uint16_t id) const {
  IZV_Command* command = nullptr;
  if (!commandTable_ || commandTable_->FindCommand(id, &command) < 0)
    return nullptr;
  return command;
}

void* CWeb_Painter::barOwner() const noexcept { return frame_ ? frame_->BarOwner : nullptr; }

// What the command holds decides its form: with children it becomes a filled combo box, or nothing
// if they are not a combo collection; without children it becomes a button, provided it has a
// bitmap.
void CWeb_Painter::addBarCommand(std::uint16_t id, void* bar) {
  IZV_Command* command = findCommand(id);
  if (!command)
    return;
  const std::u16string text = barText(command);
  if (IZV_Command* children = ChildrenOf(command)) {
    if (IsComboCollection(children))
      fillCombo(id, command, children, bar, text);
    children->Release();
  } else if (HBITMAP bitmap = CommandBitmap(command)) {
    ZVVMAddMenuItem(barOwner(), bar, id, text.c_str(), bitmap);
  }
  command->Release();
}

void CWeb_Painter::fillCombo(std::uint16_t id, IZV_Command* command, IZV_Command* children, void* bar, const std::u16string& text) {
  unsigned char record[kBarControlRecordBytes];
  WriteBarControl(record, comboControl(id, command));
  auto* control = static_cast<unsigned char*>(ZVVMGetMenuCollection(barOwner(), bar, record, text.c_str()));
  HWND combo = nullptr;
  // The combo box's window handle lies 52 bytes into the control. It is copied bytewise because
  // that offset need not be aligned for a handle; without a control the handle stays null and
  // nothing is filled.
  if (control)
    std::memcpy(&combo, control + 52, sizeof combo);
  if (!combo)
    return;
  IZV_Command* child = nullptr;
  // Each round owns one reference to its child and gives it up at the end, whether or not the
  // entry was added.
  while (children->Next(&child) == 0 && child) {
    auto information = AskCommand(child, kInfoName);
    const std::wstring name = information ? zv::wstring(information->Name) : std::wstring();
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // A negative answer means the entry could not be added, so no child is attached to it. The
    // returned index has to be used as it is, since a sorted combo box may insert anywhere.
    if (index >= 0) {
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(child));
      if (comboItems_)
        comboItems_->Hold(child);  // the entry's data stays valid while the painter lives
    }
    ReleaseAndClear(child);
  }
}

// Answers 1 only for a command whose children report their kind; a command without children gets a
// record with just its identifier filled in, and the answer 0.
LRESULT CWeb_Painter::describeControl(std::uint16_t id, void* record) {
  if (!record)
    return 0;
  auto* bytes = static_cast<unsigned char*>(record);
  // Written before the lookup, so that an unknown command leaves a default record and not the
  // caller's old bytes.
  WriteBarControl(bytes, BarControl{});
  IZV_Command* command = findCommand(id);
  if (!command)
    return 0;
  BarControl control;
  control.Command = id;
  LRESULT answer = 0;
  if (IZV_Command* children = ChildrenOf(command)) {
    std::int32_t kind = 0;
    if (children->GetKind(&kind) >= 0) {
      control = kind == 1 ? comboControl(id, command) : control;
      // Set after the line above, which may replace the whole description.
      control.Kind = kind == 1 ? kBarControlCombo : kBarControlOther;
      answer = 1;
    }
    children->Release();
  }
  WriteBarControl(bytes, control);
  command->Release();
  return answer;
}

void CWeb_Painter::commandImage(std::uint16_t id, void* out) {
  if (!out)
    return;
  auto* bitmap = static_cast<HBITMAP*>(out);
  *bitmap = nullptr;
  if (IZV_Command* command = findCommand(id)) {
    *bitmap = CommandBitmap(command);
    command->Release();
  }
}

// Asks the command target about a single command, under the group and identifier that the command
// itself reports; the result is empty when either is unavailable or the query fails.
std::optional<CommandStatus> CWeb_Painter::queryStatus(IZV_Command* command, OLECMDTEXT* text) const {
  std::int32_t hostId = 0;
  ZVGUID group{};
  if (command->GetId(&hostId) != 0 || command->GetGroup(&group) != 0)
    return std::nullopt;
  OLECMD status{};
  status.cmdID = static_cast<ULONG>(hostId);
  if (FAILED(commandTarget_->QueryStatus(&AsIid(group), 1, &status, text)))
    return std::nullopt;
  return StatusOfFlags(status.cmdf);
}

void CWeb_Painter::updateBarStates() {
  if (!commandLists_)
    return;
  // OLECMDTEXT ends in an array of one character; the room behind it provides the space for the
  // 100 characters promised in cwBuf.
  struct {
    OLECMDTEXT Text;
    WCHAR Room[100];
  } text{};
  for (std::uint16_t id : commandLists_->Toolbar.Ids()) {
    IZV_Command* command = findCommand(id);
    if (!command)
      continue;
    IZV_Command* children = ChildrenOf(command);
    const bool combo = IsComboCollection(children);
    ReleaseAndClear(children);
    text.Text.cmdtextf = OLECMDTEXTF_STATUS;
    // The same structure serves each identifier in turn, so it is reset here; otherwise the text
    // of the previous combo box could be selected in this one.
    text.Text.cwActual = 0;
    text.Text.cwBuf = 100;
    text.Text.rgwz[0] = 0;
    const std::optional<CommandStatus> status = queryStatus(command, combo ? &text.Text : nullptr);
    if (status && combo) {
      // The length is capped at 100, so the read stays within bounds even if the text comes back
      // without a closing zero.
      const std::wstring exact(text.Text.rgwz, wcsnlen(text.Text.rgwz, 100));
      for (void* window = ZVVMFirstItem(barOwner(), Window(), id); window; window = ZVVMNextItem(barOwner(), Window(), id)) {
        // The search starts at the first entry. Without an exact match the index is -1, which
        // makes CB_SETCURSEL clear the selection.
        const LRESULT index = SendMessageW(static_cast<HWND>(window), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(exact.c_str()));
        SendMessageW(static_cast<HWND>(window), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      }
    }
    // Reached with an empty status too, so a command whose query failed also has its state set.
    ZVVMSetCommandState(barOwner(), Window(), id, BarStateOf(status));
    command->Release();
  }
}
