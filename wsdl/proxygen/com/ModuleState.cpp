#include "ModuleState.h"

#include <vector>

namespace wsproxy {
namespace {

HINSTANCE moduleInstance = nullptr;
// Objects are made and released on the apartment's thread, but a factory may be locked from
// another apartment: the count is interlocked.
LONG moduleLocks = 0;

}  // namespace

void SetModuleInstance(HINSTANCE instance) noexcept { moduleInstance = instance; }
HINSTANCE ModuleInstance() noexcept { return moduleInstance; }

std::wstring ModulePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(moduleInstance, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return std::wstring();
    if (length < path.size())
      return std::wstring(path.data(), length);
    path.resize(path.size() * 2);
  }
}

void LockModule() noexcept { InterlockedIncrement(&moduleLocks); }
void UnlockModule() noexcept { InterlockedDecrement(&moduleLocks); }
bool ModuleLocked() noexcept { return moduleLocks != 0; }

}  // namespace wsproxy
