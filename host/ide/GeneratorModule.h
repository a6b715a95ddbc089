// A generator deliverable loaded as the IDE loads it: by file name, then its factory export.
#pragma once

#include <windows.h>

#include <string>

#include "host/ZVIGeneratorFactory.h"

namespace zvide {

class GeneratorModule {
public:
  explicit GeneratorModule(const std::wstring& path);
  ~GeneratorModule();
  GeneratorModule(const GeneratorModule&) = delete;
  GeneratorModule& operator=(const GeneratorModule&) = delete;

  bool Loaded() const noexcept { return factory_ != nullptr; }
  // Calls the module's CreateZVIGeneratorFactory.
  ZVSTATUS CreateFactory(ZVIGeneratorFactory** out) const;
  // A new generator through a new factory, the factory released again; none on failure.
  ZVIGenerator* CreateGenerator() const;

private:
  HMODULE module_ = nullptr;
  CreateZVIGeneratorFactoryProc factory_ = nullptr;
};

// A file beside the running program: the build puts every module in one folder.
std::wstring BesideProgram(const std::wstring& fileName);

}  // namespace zvide
