// An answer split at a place chosen by the first byte, then fed as two blocks; the parser must
// neither crash nor read past what it was given, whatever the bytes.
#include "HttpResponse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  HttpLimits limits;
  limits.maxHeadBytes = 4096;
  limits.maxBodyBytes = 65536;
  HttpResponse response(limits);
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  size_t rest = size - 1;
  size_t split = rest == 0 ? 0 : data[0] % (rest + 1);
  if (response.Feed(bytes, split))
    response.Feed(bytes + split, rest - split);
  response.Finish();
  (void)response.StatusCode();
  return 0;
}
