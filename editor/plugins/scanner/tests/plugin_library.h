// Test helper (win32): loads a plug-in DLL by file name from the test program's own folder, as
// the editor loads plug-ins from beside itself, and looks entry points up by decorated name.
#pragma once

#include <windows.h>

#include <string>

class PluginLibrary {
  HMODULE module_ = nullptr;

public:
  explicit PluginLibrary(const wchar_t* fileName) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    module_ = LoadLibraryW((folder + fileName).c_str());
  }
  ~PluginLibrary() {
    if (module_)
      FreeLibrary(module_);
  }
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }

  template <typename Fn>
  Fn entry(const char* name) const {
    return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name))) : nullptr;
  }
};
