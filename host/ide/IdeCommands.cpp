/*
 * Describes the view's menus and toolbars as trees of CommandNode and runs the case commands on an
 * edit window. ViewMenus and ViewToolbars build a new tree on each call and wrap its root in an
 * IdeCommand; callers open a node with GetChildren, step through it with Next and read each
 * child's properties. The command ids and the group reported there are the ones CaseCommandTarget
 * checks for.
 */
#include "IdeCommands.h"

#include <oleauto.h>

#include <cwctype>

#include "IdeObject.h"
#include "zv/wtext.h"

namespace zvide {

namespace {

// The group the view's commands belong to for its command target.
constexpr GUID kCaseGroup = {0x6c1e7a52, 0x3b0d, 0x4f8e, {0x9a, 0x61, 0x2d, 0x84, 0x11, 0x5c, 0x7e, 0x03}};
constexpr std::uint32_t kCtrl = FVIRTKEY | FNOINVERT | FCONTROL;

ZVBSTR hostText(const std::u16string& text) {
  return reinterpret_cast<ZVBSTR>(SysAllocStringLen(zv::wide(text.data()), static_cast<UINT>(text.size())));
}

// A command, or a collection walked by Next (each walk from a fresh GetChildren).
class IdeCommand final : public IdeObject<IZV_Command> {
public:
  explicit IdeCommand(std::shared_ptr<const CommandNode> node) : node_(std::move(node)) {}

  ZVSTATUS ZV_STDCALL Next(IZV_Command** out) override {
    // The child pointer shares ownership of the whole tree, so it stays valid after the collection
    // it came from is released. At the end of the walk the answer is 1 and *out is left alone.
    if (!out || next_ >= node_->Children.size())
      return 1;
    *out = new IdeCommand(std::shared_ptr<const CommandNode>(node_, &node_->Children[next_++]));
    return 0;
  }
  ZVSTATUS ZV_STDCALL GetId(std::int32_t* id) override { return answer(id, node_->Id); }
  ZVSTATUS ZV_STDCALL GetChildren(IZV_Command** out) override {
    // The new object covers the same node with its own position at 0, so a walk already under way
    // is not disturbed. A node without children answers 1.
    if (!out || node_->Children.empty())
      return 1;
    *out = new IdeCommand(node_);
    return 0;
  }
  ZVSTATUS ZV_STDCALL GetInfo(void* information) override {
    auto* record = static_cast<ZVCommandInfo*>(information);
    if (!record)
      return 1;
    // Mask selects the fields to fill; the others keep what the caller put there.
    if (record->Mask & 0x4)
      record->Name = hostText(node_->Name);
    if (record->Mask & 0x8)
      record->Description = hostText(u"Changes the case of the text: " + node_->Name);
    if (record->Mask & 0x10)
      record->Accelerator = node_->Accelerator;
    if (record->Mask & 0x20)
      record->Style = CBS_DROPDOWNLIST | WS_VSCROLL;
    if (record->Mask & 0x40)
      record->Width = 90;
    return 0;
  }
  ZVSTATUS ZV_STDCALL GetGroup(ZVGUID* group) override { return answer(group, reinterpret_cast<const ZVGUID&>(kCaseGroup)); }
  ZVSTATUS ZV_STDCALL GetKind(std::int32_t* kind) override { return answer(kind, node_->Kind); }

private:
  template <typename Value>
  static ZVSTATUS answer(Value* out, const Value& value) {
    if (!out)
      return 1;
    *out = value;
    return 0;
  }

  std::shared_ptr<const CommandNode> node_;
  std::size_t next_ = 0;
};

// The accelerator is Ctrl+U: the flags make 0x0B, and 'U' (0x55) shifted by 16 gives 0x0055000B in
// all.
CommandNode upperCase() { return {kUpperCaseCommand, u"&Upper case", kCtrl | (std::uint32_t{'U'} << 16), 0, {}}; }
CommandNode lowerCase() { return {kLowerCaseCommand, u"&Lower case", 0, 0, {}}; }

IZV_Command* collection(CommandNode root) { return new IdeCommand(std::make_shared<const CommandNode>(std::move(root))); }

}  // namespace

IZV_Command* ViewMenus() {
  // The unnamed root only serves as the collection to walk. Its one child is the "Case" menu,
  // where the node with id 0 between the two commands is a separator.
  return collection({0, u"", 0, 0, {{0, u"&Case", 0, 0, {upperCase(), {0, u"", 0, 0, {}}, lowerCase()}}}});
}

IZV_Command* ViewToolbars() {
  // The choices carry the ids of the two commands, so choosing one can run the same code as the
  // menu.
  CommandNode combo{kCaseComboCommand, u"&Case", 0, 1, {{kUpperCaseCommand, u"Upper", 0, 0, {}}, {kLowerCaseCommand, u"Lower", 0, 0, {}}}};
  return collection({0, u"", 0, 0, {{0, u"Text", 0, 0, {upperCase(), std::move(combo)}}}});
}

HRESULT STDMETHODCALLTYPE CaseCommandTarget::QueryStatus(const GUID* group, ULONG count, OLECMD* commands, OLECMDTEXT* text) {
  if (!group || !IsEqualGUID(*group, kCaseGroup) || !commands)
    return OLECMDERR_E_UNKNOWNGROUP;
  for (ULONG i = 0; i < count; ++i) {
    // The range 1 to 3 takes in both commands and the combo box; an id of 4 gets flags 0. Without
    // an edit window a known command is supported but not enabled.
    const bool known = commands[i].cmdID >= kUpperCaseCommand && commands[i].cmdID <= kCaseComboCommand;
    commands[i].cmdf = known ? OLECMDF_SUPPORTED | (edit_ ? OLECMDF_ENABLED : 0) : 0;
  }
  // The text is the case last chosen, whichever commands were asked about. It is cut to the buffer
  // and cwActual counts the terminator: "Upper" gives 6, or "Upp" and 4 when cwBuf is 4.
  if (text && (text->cmdtextf & OLECMDTEXTF_STATUS) && text->cwBuf > 0) {
    const wchar_t* chosen = lastCase_ == kUpperCaseCommand ? L"Upper" : L"Lower";
    lstrcpynW(text->rgwz, chosen, static_cast<int>(text->cwBuf));
    text->cwActual = static_cast<ULONG>(lstrlenW(text->rgwz) + 1);
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CaseCommandTarget::Exec(const GUID* group, DWORD id, DWORD, VARIANT*, VARIANT*) {
  if (!group || !IsEqualGUID(*group, kCaseGroup))
    return OLECMDERR_E_UNKNOWNGROUP;
  // The combo box has a status but cannot be run itself; only the ids of its choices can.
  if (id != kUpperCaseCommand && id != kLowerCaseCommand)
    return OLECMDERR_E_NOTSUPPORTED;
  if (!edit_)
    return OLECMDERR_E_DISABLED;
  lastCase_ = static_cast<std::int32_t>(id);
  // One extra unit leaves room for the terminator that GetWindowTextW writes; the resize then cuts
  // the string to the units really copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
  for (wchar_t& c : text)
    c = id == kUpperCaseCommand ? static_cast<wchar_t>(std::towupper(c)) : static_cast<wchar_t>(std::towlower(c));
  SetWindowTextW(edit_, text.c_str());
  // Text set by the program does not count as a user's edit, so the flag is set by hand.
  SendMessageW(edit_, EM_SETMODIFY, TRUE, 0);
  return S_OK;
}

}  // namespace zvide
