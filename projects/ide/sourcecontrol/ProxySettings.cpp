/*
 * Translates proxy settings between the UTF-16 and integer form used in memory and the named text
 * options of the mirror. readProxyOptions pulls options through a lookup and mirrorValues produces
 * the list to write, so both must agree on names and formats. Numbers are parsed leniently and
 * saturate instead of failing.
 */
#include "ProxySettings.h"

#include <cctype>
#include <limits>

#include "PasswordProtection.h"
#include "Utf16.h"

namespace vcs {

const char* const kProxyHost = "http-proxy-host";
const char* const kProxyPort = "http-proxy-port";
const char* const kProxyUser = "http-proxy-username";
const char* const kProxyPassword = "http-proxy-password";
const char* const kHttpTimeout = "http-timeout";
// Built during dynamic initialization; kProtectedPassType is a pointer to a literal and so already
// set. With "zv-keyfile" the name is "http-proxy-password-zv-keyfile".
const std::string kProtectedPasswordOption = std::string("http-proxy-password-") + kProtectedPassType;

// Skips leading white space, takes one sign and stops at the first non-digit: " 8080abc" gives
// 8080, while "" and "abc" give 0.
int64_t decimalPrefix(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    ++i;
  uint64_t value = 0;
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // At value 922337203685477580 a digit of 7 still fits and gives the 64-bit maximum; with 8 the
    // bound drops to 922337203685477579 and the result saturates.
    auto digit = static_cast<uint64_t>(text[i] - '0');
    // Checked before the step, so that the unsigned value itself never wraps.
    if (value > (kLimit - digit) / 10)
      return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    value = value * 10 + digit;
  }
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

// Clamps where a plain cast would change the number: 3000000000 becomes 2147483647.
int32_t saturated32(int64_t value) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

// The defaults 80 and 60 apply only to a missing option; one that is present but not numeric reads
// as 0. The settings are overwritten even when the answer is false for want of a host.
bool readProxyOptions(const OptionLookup& lookup, ProxySettings& settings) {
  auto text = [&](const char* option, const char* fallback) { return lookup(option).value_or(fallback); };
  settings.host = zv::WideFromUtf8(text(kProxyHost, ""));
  settings.port = saturated32(decimalPrefix(text(kProxyPort, "80")));
  settings.user = zv::WideFromUtf8(text(kProxyUser, ""));
  settings.timeout = saturated32(decimalPrefix(text(kHttpTimeout, "60")));
  std::string password;
  std::optional<std::string> stored = lookup(kProtectedPasswordOption.c_str());
  // The protected form wins; the clear-text option is used when there is no protected one or it
  // cannot be deciphered.
  if (!stored || !unprotectPassword(*stored, password))
    password = text(kProxyPassword, "");
  settings.password = zv::WideFromUtf8(password);
  return !settings.host.empty();
}

// Empty text and the number 0 become an option without a value. A port of 0 therefore does not
// survive as 0 if the option is then missing, since readProxyOptions takes a missing port as 80.
std::vector<MirrorValue> mirrorValues(const ProxySettings& settings) {
  auto text = [](const std::u16string& value) -> std::optional<std::string> {
    return value.empty() ? std::nullopt : std::optional<std::string>(zv::Utf8FromWide(value));
  };
  auto number = [](int32_t value) -> std::optional<std::string> {
    return value == 0 ? std::nullopt : std::optional<std::string>(std::to_string(value));
  };
  std::optional<std::string> protectedPassword;
  std::string stored;
  // If protecting fails, the password is left out; the clear-text option below has no value in
  // either case.
  if (!settings.password.empty() && protectPassword(zv::Utf8FromWide(settings.password), stored))
    protectedPassword = stored;
  return {
    {kProxyHost, text(settings.host)},
    {kProxyPort, number(settings.port)},
    {kProxyUser, text(settings.user)},
    {kProxyPassword, std::nullopt},
    {kProtectedPasswordOption, protectedPassword},
    {kHttpTimeout, number(settings.timeout)},
  };
}

}  // namespace vcs
