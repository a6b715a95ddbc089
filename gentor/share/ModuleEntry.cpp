// Entry point of a generator deliverable: it only keeps its module handle.
#include <windows.h>

#include "ModuleInstance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH)
    ModuleInstance = instance;
  return TRUE;
}
