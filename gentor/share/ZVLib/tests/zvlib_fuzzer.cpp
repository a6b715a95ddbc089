// Damaged libraries: the reader must answer every query without reading outside its buffers and
// without searching forever. Input starting with "MZ" is read as an executable carrying a library.
#include "ZVLib.h"

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path Sample(const char* extension) {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "zvlib-fuzz";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder / (std::to_string(static_cast<long long>(::getpid())) + extension);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool carrier = size >= 2 && data[0] == 'M' && data[1] == 'Z';
  std::filesystem::path path = Sample(carrier ? ".exe" : ".zvl");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ZVLib library(path.u16string());
  library.GetEntryTime(u"w_main.srw");
  library.ListEntries(0, true);
  library.IsChangedSince(0);
  for (const std::u16string& name : library.GetCompiledSourceEntries()) library.GetEntryTime(name);
  for (const std::u16string& name : library.GetDataSourceEntries()) library.GetEntryTime(name);
  return 0;
}
