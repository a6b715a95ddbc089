// genshared's module handle, through which the generators read its string table.
#include <windows.h>

#include "host/genshared.h"

extern "C" {
ZVHINSTANCE h_ZVBaseGenInstance = nullptr;  // exported as DATA
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH)
    h_ZVBaseGenInstance = instance;
  return TRUE;
}

std::int32_t ZVGenCheckPathField(const char16_t* path) { return path && path[0] ? 1 : 0; }
