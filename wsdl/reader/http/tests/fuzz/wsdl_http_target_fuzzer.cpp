// Any location text: a location accepted by the check must give parts that cannot break a
// request line or a header line.
#include "HttpRequestText.h"
#include "HttpTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string location(reinterpret_cast<const char*>(data), size);
  HttpTarget target;
  if (!target.Parse(location))
    return 0;
  std::string headers;
  if (!AppendHeaderLine(headers, "Host", target.host + ":" + std::to_string(target.port)) ||
      target.port < 1 || target.port > 65535 || target.path.empty() || target.path[0] != '/')
    std::abort();
  std::string requestTarget = RequestTarget(target.path, target.query);
  if (requestTarget.find_first_of(" \r\n") != std::string::npos)
    std::abort();
  return 0;
}
