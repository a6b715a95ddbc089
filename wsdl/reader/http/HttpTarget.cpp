/*
 * Splits a location into scheme, host, port, path and query and refuses what does not fit. Parse
 * cuts the host part at the first slash, has IsValidHostName and ParsePort judge its pieces, and
 * assigns the fields only after both passed, so a failed call leaves the object as it was.
 */
#include "HttpTarget.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != 0; ++i) {
    if (i >= text.size())
      return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
    if (c != prefix[i])
      return false;
  }
  return true;
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool IsValidHostName(const std::string& host) {
  if (host.empty() || host.size() > 253)
    return false;
  size_t at = 0;
  // The bound is inclusive so that a trailing dot yields an empty last label, which is refused
  // like the one in "a..b".
  while (at <= host.size()) {
    size_t dot = host.find('.', at);
    size_t end = dot == std::string::npos ? host.size() : dot;
    size_t length = end - at;
    if (length == 0 || length > 63 || host[at] == '-' || host[end - 1] == '-')
      return false;
    for (size_t i = at; i < end; ++i)
      if (!IsAlnum(host[i]) && host[i] != '-')
        return false;
    if (dot == std::string::npos)
      break;
    at = dot + 1;
  }
  // A name of digits and dots only is read as an IPv4 literal: four numbers of at most 255.
  if (host.find_first_not_of("0123456789.") == std::string::npos) {
    int parts = 0;
    at = 0;
    while (at <= host.size()) {
      size_t dot = host.find('.', at);
      std::string part = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
      // No part is empty here, since the label loop refused that, and three digits at most keep
      // stoi in range.
      if (part.size() > 3 || std::stoi(part) > 255)
        return false;
      ++parts;
      if (dot == std::string::npos)
        break;
      at = dot + 1;
    }
    return parts == 4;
  }
  return true;
}

bool ParsePort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  // Five digits keep stoi in range; leading zeros are allowed, so "00080" gives 80.
  int value = std::stoi(text);
  if (value < 1 || value > 65535)
    return false;
  port = value;
  return true;
}

// The scheme is matched at the start only: a location such as
// https://host/x?from=http://other/ names host, not other.
bool HttpTarget::Parse(const std::string& location) {
  bool isHttps = StartsWithNoCase(location, "https://");
  if (!isHttps && !StartsWithNoCase(location, "http://"))
    return false;
  std::string rest = location.substr(isHttps ? 8 : 7);
  size_t slash = rest.find('/');
  std::string hostPart = rest.substr(0, slash);
  std::string pathPart = slash == std::string::npos ? "/" : rest.substr(slash);
  size_t colon = hostPart.find(':');
  int number = isHttps ? 443 : 80;
  // A user name, a bracketed IPv6 address or a query directly after the host fails here, as
  // neither check admits "@", "[" or "?".
  if (!IsValidHostName(hostPart.substr(0, colon)) ||
      (colon != std::string::npos && !ParsePort(hostPart.substr(colon + 1), number)))
    return false;
  secure = isHttps;
  host = hostPart.substr(0, colon);
  port = number;
  // Only the first question mark splits: "/a?b=1?c" gives "/a" and "b=1?c".
  size_t mark = pathPart.find('?');
  path = pathPart.substr(0, mark);
  query = mark == std::string::npos ? std::string() : pathPart.substr(mark + 1);
  return true;
}
