// The deployed-information record reader on any bytes: no crash, no leak, bounded depth.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/WebFormDeployedInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WebFormDeployedInfo info;
  ReadDeployedInfoText(std::string_view(reinterpret_cast<const char*>(data), size), info);
  return 0;
}
