// The stand-in editor view's commands: a tree of host command objects (menus, toolbars) and the
// command target that runs them on the view's edit window. "Upper case" and "Lower case" change
// the text's case; the "Case" combo box offers both and shows the case last chosen.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <docobj.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/ZVEditorObjects.h"

namespace zvide {

constexpr std::int32_t kUpperCaseCommand = 1;
constexpr std::int32_t kLowerCaseCommand = 2;
constexpr std::int32_t kCaseComboCommand = 3;

struct CommandNode {
  std::int32_t Id = 0;  // 0: a separator or a collection
  std::u16string Name;
  std::uint32_t Accelerator = 0;  // flags in the low byte, key in the high 16 bits
  std::int32_t Kind = 0;          // of a collection: 1 shows it as a combo box
  std::vector<CommandNode> Children;
};

// The view's menus and toolbars as collections (one reference each to the caller).
IZV_Command* ViewMenus();
IZV_Command* ViewToolbars();

// Runs the commands on an edit window (none: they are disabled).
class CaseCommandTarget final : public IOleCommandTarget {
public:
  CaseCommandTarget(ZVIUnknown& owner, HWND edit) : owner_(owner), edit_(edit) {}
  void Forget() noexcept { edit_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return owner_.QueryInterface(reinterpret_cast<const ZVGUID*>(&iid), out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, ULONG count, OLECMD* commands, OLECMDTEXT* text) override;
  HRESULT STDMETHODCALLTYPE Exec(const GUID* group, DWORD id, DWORD option, VARIANT* in, VARIANT* out) override;

private:
  ZVIUnknown& owner_;
  HWND edit_;
  std::int32_t lastCase_ = kUpperCaseCommand;
};

}  // namespace zvide
