/*
 * Removes options from a configuration text in one pass, copying each line through unchanged
 * unless it belongs to a dropped option. Each line is classified as a section line, an option line
 * or something else, and two flags carry the state from line to line: whether the wanted section
 * is open, and whether an option is being dropped. The file function wraps this with reading and a
 * rewrite.
 */
#include "ConfigFileEdit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FileReplace.h"

namespace vcs {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The line's own text, without its line end.
std::string_view content(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

// The section a "[name]" line opens, or nothing.
bool sectionName(std::string_view line, std::string_view& name) {
  line = content(line);
  if (line.empty() || line.front() != '[')
    return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos)
    return false;
  // For "[global]" the bracket is found at 7, so the name is the 6 characters from 1.
  name = line.substr(1, close - 1);
  return true;
}

// The option an option line names, or nothing.
bool optionName(std::string_view line, std::string_view& name) {
  line = content(line);
  // A leading blank marks a continuation line, so it names no option even when it contains "=".
  if (line.empty() || blank(line.front()) || line.front() == '#' || line.front() == '[')
    return false;
  // The first ":" or "=" ends the name, so later ones belong to the value: "http-proxy-host = a:b"
  // is cut at 16 and trimmed to "http-proxy-host".
  size_t end = line.find_first_of(":=");
  if (end == std::string_view::npos)
    return false;
  name = line.substr(0, end);
  while (!name.empty() && blank(name.back()))
    name.remove_suffix(1);
  return true;
}

}  // namespace

std::string removeOptions(std::string_view text, std::string_view section, const std::vector<std::string>& names) {
  std::string out;
  out.reserve(text.size());
  bool inSection = false, dropping = false;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    // The line keeps its own line end, so copying it preserves LF or CR LF; a last line without
    // one runs to the end of the text.
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(at, end - at);
    at = end;
    std::string_view name;
    if (sectionName(line, name)) {
      inSection = sameIgnoringCase(name, section);
      dropping = false;
    } else if (optionName(line, name)) {
      // Evaluated anew for each option line, so the next option that is not named ends the
      // dropping.
      dropping = inSection && std::any_of(names.begin(), names.end(), [&](const std::string& option) {
                   return sameIgnoringCase(name, option);
                 });
    } else if (dropping) {
      // Only a line that starts with a blank and holds more continues the value.
      std::string_view rest = content(line);
      dropping = !rest.empty() && blank(rest.front()) && rest.find_first_not_of(" \t") != std::string_view::npos;
    }
    if (!dropping)
      out.append(line);
  }
  return out;
}

bool removeOptionsFromFile(const char* path, std::string_view section, const std::vector<std::string>& names) {
  if (!path || !*path)
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad())
    return false;
  std::string text = buffer.str();
  std::string edited = removeOptions(text, section, names);
  // An unchanged text counts as success and leaves the file untouched.
  return edited == text || rewriteUserFile(path, edited);
}

}  // namespace vcs
