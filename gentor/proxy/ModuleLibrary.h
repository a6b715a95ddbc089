// Loading a DLL that the modules name by file name: from the folder of the module that asks,
// else from the host program's folder, never through the current folder or the search path.
#pragma once

#include <windows.h>

#include <string>

// The folder, with its trailing separator, of the module holding `address` (none: the program).
std::wstring ModuleFolderOf(const void* address);

// The library `fileName` from the calling module's folder, else the program's; none when
// neither holds it. A name already loaded in the process from either folder is reused.
HMODULE LoadBesideModule(const wchar_t* fileName);
