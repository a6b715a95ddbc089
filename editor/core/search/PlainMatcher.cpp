#include "PlainMatcher.h"

#include <algorithm>

#include "CaseMap.h"

namespace zv {
namespace {

bool ExactAt(const char16_t* text, std::u16string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i)
    if (text[i] != pattern[i]) return false;
  return true;
}

bool FoldedAt(std::u16string_view line, size_t at, std::u16string_view lowered) {
  for (size_t i = 0; i < lowered.size(); ++i)
    if (LowerUnit(line[at + i]) != lowered[i]) return false;
  return true;
}

}  // namespace

int32_t FindPlainForward(std::u16string_view line, std::u16string_view pattern, int32_t from, bool ignoreCase) {
  if (from < 0 || static_cast<size_t>(from) > line.size()) return -1;
  size_t start = static_cast<size_t>(from);
  if (pattern.empty()) return from;
  if (pattern.size() > line.size()) return -1;
  const char16_t* text = line.data();
  const char16_t first = pattern[0];
  for (size_t at = start; at + pattern.size() <= line.size(); ++at) {
    if (ignoreCase ? FoldedAt(line, at, pattern) : text[at] == first && ExactAt(text + at, pattern))
      return static_cast<int32_t>(at);
  }
  return -1;
}

int32_t FindPlainBackward(std::u16string_view line, std::u16string_view pattern, int32_t end, bool ignoreCase) {
  if (end < 0) return -1;
  size_t limit = std::min(static_cast<size_t>(end), line.size());
  if (pattern.size() > limit) return -1;
  if (!ignoreCase) {
    size_t at = line.substr(0, limit).rfind(pattern);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
  }
  for (size_t at = limit - pattern.size() + 1; at-- > 0;)
    if (FoldedAt(line, at, pattern)) return static_cast<int32_t>(at);
  return -1;
}

}  // namespace zv
