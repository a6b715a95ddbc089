// The project stream comes from the IDE's project file: any bytes must load or be refused.
#include <cstddef>
#include <cstdint>

#include "GatewayStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadGatewayStream(data, size);
  return 0;
}
