// The proxy options arrive from the user's "servers" file and the mirror: any text in any value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "../../ProxySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One value per line, for the options in this order; a missing line is a missing option.
  static const char* const kOptions[] = {vcs::kProxyHost, vcs::kProxyPort, vcs::kProxyUser, vcs::kProxyPassword,
                                         vcs::kHttpTimeout};
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> store;
  size_t at = 0;
  for (const char* option : kOptions) {
    if (at > text.size())
      break;
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end;
    store[option] = text.substr(at, end - at);
    at = end + 1;
  }
  vcs::ProxySettings settings;
  bool found = vcs::readProxyOptions(
      [&store](const char* option) -> std::optional<std::string> {
        auto it = store.find(option);
        return it == store.end() ? std::nullopt : std::optional<std::string>(it->second);
      },
      settings);
  if (found == settings.host.empty())
    std::abort();
  vcs::mirrorValues(settings);
  return 0;
}
