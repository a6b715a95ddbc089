// The plug-in DLLs loaded by the editor, one entry per file name as asked for. A DLL once
// loaded stays loaded, shared by every window that names it, until the last user of the
// module calls wedit_dll_done.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace zv {

class DLL_Handler {
  HMODULE module_ = nullptr;
  std::wstring fileName_;

public:
  DLL_Handler(HMODULE module, std::wstring fileName) : module_(module), fileName_(std::move(fileName)) {}
  DLL_Handler(const DLL_Handler&) = delete;
  DLL_Handler& operator=(const DLL_Handler&) = delete;
  ~DLL_Handler();

  const std::wstring& FileName() const noexcept { return fileName_; }
  // Looked up every time an entry point is needed.
  FARPROC EntryPoint(const char* name) const { return module_ ? GetProcAddress(module_, name) : nullptr; }

  template <typename Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(EntryPoint(name)));
  }
};

class DLLList {
  std::vector<std::unique_ptr<DLL_Handler>> handlers_;

public:
  // The first handler whose name equals the given one exactly (case matters), or a new one.
  // A relative file name loads from editcore's own folder, never through the current folder.
  DLL_Handler* FindOrLoadDll(const std::wstring& fileName);
  void UnloadAll() noexcept { handlers_.clear(); }

  static DLLList& Instance();
};

}  // namespace zv
