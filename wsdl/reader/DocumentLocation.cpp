/*
 * Takes location texts apart and joins them, without any file or network access. Scheme searches
 * run on a lower-case copy, while the text handed back by LocationAfterScheme is cut from the
 * original, so the case of paths survives. LocationOrigin is the exception: it returns lower-case
 * text, made for comparison.
 */
#include "DocumentLocation.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct SchemeText {
  WMLocationScheme scheme;
  const char* text;
};
// Searched in this order: an "https://" location also holds no "http://", so order matters
// only for odd texts that carry two schemes.
constexpr SchemeText kSchemes[] = {
    {WMLocationScheme::Http, "http://"},
    {WMLocationScheme::Https, "https://"},
    {WMLocationScheme::File, "file://"},
};

std::string Lower(std::string text) {
  // Changes ASCII letters alone and keeps the length, so an offset found in the copy is valid in
  // the original and UTF-8 bytes stay intact.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

}  // namespace

WMLocationScheme FindLocationScheme(const std::string& location) {
  std::string lower = Lower(location);
  for (const SchemeText& s : kSchemes)
    if (lower.find(s.text) != std::string::npos)
      return s.scheme;
  return WMLocationScheme::None;
}

bool IsRemoteLocation(const std::string& location) {
  std::string lower = Lower(location.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string LocationOrigin(const std::string& location) {
  if (!IsRemoteLocation(location))
    return std::string();
  const std::string lower = Lower(location);
  const size_t start = lower.find("://") + 3;
  const std::string scheme = lower.substr(0, start);
  std::string authority = lower.substr(start, lower.find_first_of("/?#\\", start) - start);
  if (authority.find(':', authority.rfind(']') == std::string::npos ? 0 : authority.rfind(']')) == std::string::npos)
    authority += scheme == "https://" ? ":443" : ":80";
  return scheme + authority;
}

std::string LocationAfterScheme(const std::string& location, WMLocationScheme scheme) {
  std::string lower = Lower(location);
  for (const SchemeText& s : kSchemes) {
    if (s.scheme != scheme)
      continue;
    size_t at = lower.find(s.text);
    if (at == std::string::npos)
      return std::string();
    return location.substr(at + std::char_traits<char>::length(s.text));
  }
  return std::string();
}

std::string BaseLocationOf(const std::string& location) {
  size_t at = location.find_last_of("/\\");
  return at == std::string::npos ? location : location.substr(0, at + 1);
}

std::string ResolveImportLocation(const std::string& location, const std::string& baseLocation) {
  return location.find(':') != std::string::npos ? location : baseLocation + location;
}

bool WMHttpLocation::Parse(const std::string& location) {
  WMLocationScheme scheme = FindLocationScheme(location);
  if (scheme != WMLocationScheme::Http && scheme != WMLocationScheme::Https)
    return false;
  secure = scheme == WMLocationScheme::Https;
  std::string rest = LocationAfterScheme(location, scheme);
  size_t slash = rest.find('/');
  std::string hostPart = rest.substr(0, slash);
  path = slash == std::string::npos ? std::string() : rest.substr(slash);
  size_t colon = hostPart.find(':');
  host = hostPart.substr(0, colon);
  port = colon == std::string::npos ? (secure ? 443 : 80) : std::atoi(hostPart.c_str() + colon + 1);
  return true;
}
