// A cached password entry is a file in the user's home that anything may have written.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "../../PasswordProtection.h"

// The key lives in a configuration folder of the run's own, never in the user's.
namespace {
std::string folder;
void removeFolder() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = (std::filesystem::temp_directory_path() / "vcsfuzz-XXXXXX").string();
  if (!mkdtemp(folder.data()))
    abort();
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string stored(reinterpret_cast<const char*>(data), size), plain;
  vcs::unprotectPassword(stored, plain);
  return 0;
}
