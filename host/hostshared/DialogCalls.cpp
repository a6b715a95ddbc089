// Modal dialogs and context menus as the IDE runs them. A tracked menu is recorded and not
// shown: its modal loop would wait for a user, and tests read what would have been offered.
#include <windows.h>

#include <mutex>

#include "host/hostdialogs.h"
#include "hostsharedControl.h"

namespace {
std::mutex lock;
std::int32_t menus = 0;
std::uint32_t lastFirst = 0;
std::int32_t lastItems = 0;
}  // namespace

std::intptr_t ZVDialogBoxParam(ZVHINSTANCE instance, std::uint32_t templateId, ZVHWND owner, void* procedure,
                               std::intptr_t param) {
  return DialogBoxParamW(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEW(templateId), static_cast<HWND>(owner),
                         reinterpret_cast<DLGPROC>(procedure), param);
}

std::int32_t ZVTrackPopupMenu(void* menu, std::uint32_t, std::int32_t, std::int32_t, ZVHWND) {
  if (!menu || !IsMenu(static_cast<HMENU>(menu)))
    return 0;
  std::lock_guard<std::mutex> hold(lock);
  ++menus;
  lastItems = GetMenuItemCount(static_cast<HMENU>(menu));
  lastFirst = GetMenuItemID(static_cast<HMENU>(menu), 0);
  return 0;
}

std::int32_t ZVDestroyMenu(void* menu) { return menu && DestroyMenu(static_cast<HMENU>(menu)) ? 1 : 0; }

std::int32_t ZVStubPopupMenus(std::uint32_t* firstCommand, std::int32_t* items) {
  std::lock_guard<std::mutex> hold(lock);
  if (firstCommand)
    *firstCommand = lastFirst;
  if (items)
    *items = lastItems;
  return menus;
}
