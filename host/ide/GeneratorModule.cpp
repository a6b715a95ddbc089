/*
 * Loads a generator module by path, looks up its factory export and makes generators through it.
 * The destructor frees the module, so objects whose code lives in it must be released before then.
 */
#include "GeneratorModule.h"

namespace zvide {

GeneratorModule::GeneratorModule(const std::wstring& path) {
  module_ = LoadLibraryW(path.c_str());
  if (module_)
    factory_ = reinterpret_cast<CreateZVIGeneratorFactoryProc>(
        reinterpret_cast<void*>(GetProcAddress(module_, "CreateZVIGeneratorFactory")));
}

GeneratorModule::~GeneratorModule() {
  if (module_)
    FreeLibrary(module_);
}

ZVSTATUS GeneratorModule::CreateFactory(ZVIGeneratorFactory** out) const {
  return factory_ ? factory_(out) : ZV_FAIL;
}

ZVIGenerator* GeneratorModule::CreateGenerator() const {
  ZVIGeneratorFactory* factory = nullptr;
  if (CreateFactory(&factory) != ZV_OK || !factory)
    return nullptr;
  ZVIGenerator* generator = nullptr;
  if (factory->CreateGenerator(0, &generator) != ZV_OK)
    generator = nullptr;
  // The factory goes back whether or not it made a generator.
  factory->Release();
  return generator;
}

std::wstring BesideProgram(const std::wstring& fileName) {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  size_t slash = folder.find_last_of(L"\\/");
  // Keeps the trailing separator; without one the folder is empty and the bare file name comes
  // back.
  folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return folder + fileName;
}

}  // namespace zvide
