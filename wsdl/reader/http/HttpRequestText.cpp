/*
 * Builds request text from single values: paths and queries are escaped, header values are checked
 * before they are appended. RequestTarget and the two append functions make the parts, and
 * ComposeRequest joins them without further checks, so its callers must pass parts made this way.
 */
#include "HttpRequestText.h"

#include <cstring>

namespace {

// NUL is excluded by hand because strchr would match it against the terminator of the list.
bool StaysUnescaped(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("/&=:-_.!~*'()", c) != nullptr);
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool HasControl(const std::string& text) {
  // Read as unsigned so that bytes from 0x80 up, such as UTF-8 text, do not count as control
  // characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F)
      return true;
  return false;
}

}  // namespace

// Example: "a b+%2F%" becomes "a+b%2B%2F%25"; a literal plus is escaped because a bare one stands
// for a blank.
std::string EscapeUrlPart(const std::string& part) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(part.size());
  for (size_t at = 0; at < part.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(part[at]);
    if (c == '%' && at + 2 < part.size() && IsHexDigit(part[at + 1]) && IsHexDigit(part[at + 2])) {
      out += '%';  // already escaped: escaping it again would change the location
    } else if (c == ' ') {
      out += '+';
    } else if (StaysUnescaped(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string RequestTarget(const std::string& path, const std::string& query) {
  std::string target = EscapeUrlPart(path);
  if (!query.empty())
    target += "?" + EscapeUrlPart(query);
  return target;
}

bool AppendHeaderLine(std::string& headers, const char* name, const std::string& value) {
  if (HasControl(value))
    return false;
  headers.append(name).append(": ").append(value).append("\r\n");
  return true;
}

bool AppendExtraHeaderLines(std::string& headers, const std::string& extra) {
  // Collected apart so that a refused line leaves headers as they were.
  std::string lines;
  size_t at = 0;
  while (at < extra.size()) {
    size_t end = extra.find("\r\n", at);
    std::string line = extra.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? extra.size() : end + 2;
    // The explicit length keeps the NUL in the searched set.
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
      return false;
    if (!line.empty())  // an empty line would end the head early
      lines.append(line).append("\r\n");
  }
  headers += lines;
  return true;
}

std::string ComposeRequest(const std::string& method, const std::string& target, int major, int minor,
                           const std::string& headers, const std::string& body) {
  return method + " " + target + " HTTP/" + std::to_string(major) + "." + std::to_string(minor) + "\r\n" +
         headers + "\r\n" + body;
}
