// Fuzz target: the plug-in's scanner over arbitrary text and state words.
#include "plugin_scanner.h"
#include "scan_fuzz_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wedit::scanFuzzInput(wedit::pluginScanner(), data, size);
  return 0;
}
