// Stand-in command bars: a list of controls per owner. A combo box is a real combo box window
// (a child of the bar when the bar is a window, else a hidden top-level one) so that a painter
// fills and selects it as it would in the frame.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/hostvmbars.h"
#include "hostvmControl.h"

namespace {

// Place of the combo's window handle in the control record. An 8-byte handle would cover bytes 52
// to 59 of the 64, off its natural alignment, so it is written with memcpy.
constexpr std::size_t kControlWindowOffset = 52;

// One control of an owner. Combo tells the two sorts apart: set for a combo box, null for a
// button. Record lies inside the object and its address is handed out, so a control must not move
// once added.
struct BarControl {
  void* Owner;
  std::uint16_t Command;
  std::u16string Text;
  HWND Combo = nullptr;
  HBITMAP Bitmap = nullptr;
  std::array<unsigned char, 64> Record{};  // the host control record handed out
};

// Controls holds pointers so that growing the vector leaves the handed-out records where they are.
// Nothing removes a control.
struct Bars {
  std::mutex Lock;
  std::vector<std::unique_ptr<BarControl>> Controls;
  std::map<std::pair<void*, std::uint16_t>, std::uint32_t> States;
  // One cursor serves all owners and commands, so a first/next walk has to end before another
  // starts.
  std::size_t Cursor = 0;  // where ZVVMNextItem goes on
};

Bars& bars() {
  static Bars instance;
  return instance;
}

// A new control at the end of the list; filled in by the caller.
BarControl& addControl(void* owner, std::uint16_t command, const char16_t* text) {
  Bars& all = bars();
  std::lock_guard<std::mutex> hold(all.Lock);
  auto control = std::make_unique<BarControl>();
  control->Owner = owner;
  control->Command = command;
  control->Text = text ? text : u"";
  all.Controls.push_back(std::move(control));
  return *all.Controls.back();
}

// Expects the caller to hold Lock. Cursor is left on the match, so the next search starts one past
// it; without a match it ends at or past the list's end.
HWND comboFrom(Bars& all, void* owner, std::uint16_t command, std::size_t from) {
  for (all.Cursor = from; all.Cursor < all.Controls.size(); ++all.Cursor) {
    const BarControl& control = *all.Controls[all.Cursor];
    if (control.Owner == owner && control.Command == command && control.Combo)
      return control.Combo;
  }
  return nullptr;
}

// Expects the caller to hold Lock. With several buttons for one command, the one added first
// answers.
const BarControl* buttonOf(Bars& all, void* owner, std::uint16_t command) {
  for (const auto& control : all.Controls)
    if (control->Owner == owner && control->Command == command && !control->Combo)
      return control.get();
  return nullptr;
}

}  // namespace

void* ZVVMGetMenuCollection(void* owner, void* bar, const void* controlRecord, const char16_t* text) {
  if (!controlRecord)
    return nullptr;
  // The record is read as raw bytes: kind at 0, command at 2, style at 8, width at 12, height at
  // 16. Only kind 1 makes a control.
  const auto* record = static_cast<const unsigned char*>(controlRecord);
  std::uint16_t kind = 0, command = 0;
  std::uint32_t style = 0, width = 0, height = 0;
  std::memcpy(&kind, record, 2);
  std::memcpy(&command, record + 2, 2);
  std::memcpy(&style, record + 8, 4);
  std::memcpy(&width, record + 12, 4);
  std::memcpy(&height, record + 16, 4);
  if (kind != 1)
    return nullptr;
  HWND parent = bar && IsWindow(static_cast<HWND>(bar)) ? static_cast<HWND>(bar) : nullptr;
  // Windows refuses a WS_CHILD window without a parent, so the bit goes when there is none;
  // WS_VISIBLE goes too, which keeps the top-level combo hidden.
  style = parent ? style | WS_CHILD : style & ~static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE);
  // The menu argument is the control's id for a child window but a menu handle for a top-level
  // one, hence null without a parent.
  HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", style, 0, 0, static_cast<int>(width), static_cast<int>(height), parent,
                               parent ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(command)) : nullptr, nullptr, nullptr);
  if (!combo)
    return nullptr;
  // Added only after the window exists, so a failed creation leaves no entry behind.
  BarControl& control = addControl(owner, command, text);
  control.Combo = combo;
  std::memcpy(control.Record.data() + kControlWindowOffset, &combo, sizeof combo);
  return control.Record.data();
}

std::int32_t ZVVMAddMenuItem(void* owner, void*, std::uint16_t command, const char16_t* text, void* bitmap) {
  addControl(owner, command, text).Bitmap = static_cast<HBITMAP>(bitmap);
  return 0;
}

void* ZVVMFirstItem(void* owner, void*, std::uint16_t command) {
  Bars& all = bars();
  std::lock_guard<std::mutex> hold(all.Lock);
  return comboFrom(all, owner, command, 0);
}

void* ZVVMNextItem(void* owner, void*, std::uint16_t command) {
  Bars& all = bars();
  std::lock_guard<std::mutex> hold(all.Lock);
  return comboFrom(all, owner, command, all.Cursor + 1);
}

void ZVVMSetCommandState(void* owner, void*, std::uint16_t command, std::uint32_t state) {
  Bars& all = bars();
  std::lock_guard<std::mutex> hold(all.Lock);
  all.States[{owner, command}] = state;
}

// Answers -1 for a command whose state was never set.
std::int32_t ZVStubCommandState(void* owner, std::uint16_t command) {
  Bars& all = bars();
  std::lock_guard<std::mutex> hold(all.Lock);
  auto found = all.States.find({owner, command});
  return found == all.States.end() ? -1 : static_cast<std::int32_t>(found->second);
}

std::int32_t ZVStubBarButton(void* owner, std::uint16_t command, char16_t* text, std::int32_t room) {
  Bars& all = bars();
  std::lock_guard<std::mutex> hold(all.Lock);
  const BarControl* button = buttonOf(all, owner, command);
  if (!button)
    return 0;
  if (text && room > 0) {
    // Leaves one unit for the terminator: with room 4, "Build" comes out as "Bui".
    const std::size_t count = button->Text.copy(text, static_cast<std::size_t>(room - 1));
    text[count] = 0;
  }
  return 1;
}
