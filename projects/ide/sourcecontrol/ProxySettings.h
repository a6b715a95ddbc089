// The HTTP proxy settings of Subversion's "servers" configuration (section "global"), and how they
// are read from and written to any store that holds options by name: the configuration in memory,
// the user's "servers" file and the mirror.
//
// The proxy password is never written in clear: a mirror holds it protected under an option of its
// own (kProtectedPasswordOption), which Subversion ignores, or (Linux) names the password store
// that holds it; a clear "http-proxy-password" written by an older version is still read, and
// removed by the next write.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcs {

struct ProxySettings {
  std::u16string host;
  int32_t port = 0;
  std::u16string user;
  std::u16string password;
  int32_t timeout = 0;
};

extern const char* const kProxyHost;
extern const char* const kProxyPort;
extern const char* const kProxyUser;
extern const char* const kProxyPassword;
extern const char* const kHttpTimeout;
extern const std::string kProtectedPasswordOption;

// An option's UTF-8 value, or nothing when the store lacks it.
using OptionLookup = std::function<std::optional<std::string>(const char* option)>;

// Reads the five options with their defaults ("80" for the port, "60" for the time-out); a number
// that is not one reads as 0. Answers whether a host was found; the settings are filled either way.
bool readProxyOptions(const OptionLookup& lookup, ProxySettings& settings);

// What a mirror holds for the settings: each option with its UTF-8 text, or nothing to delete it.
struct MirrorValue {
  std::string name;
  std::optional<std::string> value;
};
std::vector<MirrorValue> mirrorValues(const ProxySettings& settings);

// Decimal text as _atoi64 reads it: optional sign, digits, anything after them ignored.
// Saturates at the 64-bit limits instead of wrapping.
int64_t decimalPrefix(const std::string& text);
// The 32-bit number nearest to the value: a 20-digit port reads as the largest one, not as garbage.
int32_t saturated32(int64_t value);

}  // namespace vcs
