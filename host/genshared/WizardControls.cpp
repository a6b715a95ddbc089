// What the wizards' pages and dialogs take from genshared: a property sheet that can live as a
// child window, the test of whether a command changes a page, and the tree class
// "ZVTreeView32_100", a superclass of the common tree control that answers its messages.
#include <windows.h>
#include <commctrl.h>

#include "host/gensharedwizard.h"

namespace {

constexpr wchar_t kTreeClass[] = L"ZVTreeView32_100";

HINSTANCE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

// Registered once per process, on first use of the wizard controls.
void registerTreeClass() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW tree{};
    tree.cbSize = sizeof(tree);
    if (!GetClassInfoExW(nullptr, WC_TREEVIEWW, &tree))
      return false;
    tree.hInstance = thisModule();
    tree.lpszClassName = kTreeClass;
    tree.style |= CS_GLOBALCLASS;  // dialogs of other modules name it in their templates
    return RegisterClassExW(&tree) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  (void)registered;
}

}  // namespace

ZVHWND ZVGenCreatePropertySheet(void* header) {
  if (!header)
    return nullptr;
  registerTreeClass();
  auto* sheet = static_cast<PROPSHEETHEADERW*>(header);
  sheet->dwFlags |= PSH_MODELESS;
  const INT_PTR window = PropertySheetW(sheet);
  return window == -1 || window == 0 ? nullptr : reinterpret_cast<ZVHWND>(window);
}

std::int32_t ZVGenIsChangeCommand(ZVHWND, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  if (message != WM_COMMAND)
    return 0;
  switch (HIWORD(wParam)) {
  case EN_CHANGE:
  case BN_CLICKED:
  case CBN_SELCHANGE:
  case CBN_EDITCHANGE:
    return 1;
  default:
    return 0;
  }
}

std::int32_t ZVGenRegisterTreeClass() {
  registerTreeClass();
  WNDCLASSEXW found{};
  found.cbSize = sizeof(found);
  return GetClassInfoExW(thisModule(), kTreeClass, &found) ? 1 : 0;
}
