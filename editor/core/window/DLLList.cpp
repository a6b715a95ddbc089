#include "DLLList.h"

#include "Module.h"

namespace zv {

namespace {

// A name without a drive or a leading separator is relative: it is taken from editcore's folder.
bool IsRelative(const std::wstring& name) {
  return !(name.size() >= 2 && name[1] == L':') && !(name.size() >= 1 && (name[0] == L'\\' || name[0] == L'/'));
}

std::wstring ModuleFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(Module::Handle(), path.data(), static_cast<DWORD>(path.size()));
    if (n == 0)
      return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

DLL_Handler::~DLL_Handler() {
  if (module_)
    FreeLibrary(module_);
}

DLLList& DLLList::Instance() {
  // Deliberately never destroyed: at process detach plug-ins are not unloaded, only
  // wedit_dll_done unloads them.
  static DLLList* list = new DLLList;
  return *list;
}

DLL_Handler* DLLList::FindOrLoadDll(const std::wstring& fileName) {
  for (auto& handler : handlers_)
    if (handler->FileName() == fileName)
      return handler.get();
  if (fileName.empty())
    return nullptr;
  std::wstring path = IsRelative(fileName) ? ModuleFolder() + fileName : fileName;
  // The altered search path makes a full name's own folder the place for its dependencies.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module)
    return nullptr;
  handlers_.push_back(std::make_unique<DLL_Handler>(module, fileName));
  return handlers_.back().get();
}

}  // namespace zv
