// Damaged libraries: the reader must answer every query without reading outside its buffers and
// without searching forever. Input starting with "MZ" is read as an executable carrying a library.
#include "ZVLib.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each input is written to a file of this process, read, and removed again.
std::filesystem::path SamplePath(bool carrier) {
  static const std::string stem = "zvlib-fuzz-" + std::to_string(static_cast<long long>(::getpid()));
  return std::filesystem::temp_directory_path() / (stem + (carrier ? ".exe" : ".zvl"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool carrier = size >= 2 && data[0] == 'M' && data[1] == 'Z';
  std::filesystem::path path = SamplePath(carrier);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    ZVLib library(path.u16string());
    library.GetEntryTime(u"w_main.srw");
    library.ListEntries(0, true);
    library.IsChangedSince(0);
    for (const std::u16string& name : library.GetCompiledSourceEntries()) library.GetEntryTime(name);
    for (const std::u16string& name : library.GetDataSourceEntries()) library.GetEntryTime(name);
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return 0;
}
