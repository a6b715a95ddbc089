// The module's own state: its instance handle and the lock count that DllCanUnloadNow reads.
// Every live object and every LockServer(TRUE) of the class factory holds one lock.
#pragma once

#include <windows.h>

#include <string>

namespace wsproxy {

void SetModuleInstance(HINSTANCE instance) noexcept;
HINSTANCE ModuleInstance() noexcept;
// The full path of this DLL; empty when Windows cannot tell it.
std::wstring ModulePath();

void LockModule() noexcept;
void UnlockModule() noexcept;
bool ModuleLocked() noexcept;

}  // namespace wsproxy
