/*
 * Opens a registry key below a given root and answers the Win32 status itself; the handle handed
 * back stays null unless the open succeeded.
 */
#include <windows.h>

#include "host/hostshared.h"

std::int32_t ZVRegOpenKey(ZVHANDLE root, const char16_t* path, std::uint32_t access, ZVHANDLE* key) {
  if (!key)
    return ERROR_INVALID_PARAMETER;
  *key = nullptr;
  if (!root || !path)
    return ERROR_INVALID_PARAMETER;
  HKEY opened = nullptr;
  const LSTATUS status = RegOpenKeyExW(static_cast<HKEY>(root), reinterpret_cast<const wchar_t*>(path), 0, access, &opened);
  if (status == ERROR_SUCCESS)
    *key = opened;
  return status;
}
