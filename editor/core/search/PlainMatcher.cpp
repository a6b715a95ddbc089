/*
 * Searches one line forwards through the literal scanner and backwards with its own loop, or rfind
 * when case counts. Only the forward search gains from a prepared LiteralScan.
 */
#include "PlainMatcher.h"

#include <algorithm>

#include "CaseMap.h"

namespace zv {
namespace {

bool FoldedAt(std::u16string_view line, size_t at, std::u16string_view lowered) {
  for (size_t i = 0; i < lowered.size(); ++i)
    if (LowerUnit(line[at + i]) != lowered[i]) return false;
  return true;
}

}  // namespace

int32_t FindPlainForward(std::u16string_view line, std::u16string_view pattern, int32_t from, bool ignoreCase) {
  return FindPlainForward(line, ScanFor(pattern, ignoreCase), from);
}

int32_t FindPlainForward(std::u16string_view line, const LiteralScan& pattern, int32_t from) {
  // FindLiteral would move a negative start to 0; here it means no match.
  if (from < 0 || static_cast<size_t>(from) > line.size()) return -1;
  return FindLiteral(line, from, pattern);
}

int32_t FindPlainBackward(std::u16string_view line, std::u16string_view pattern, int32_t end, bool ignoreCase) {
  if (end < 0) return -1;
  size_t limit = std::min(static_cast<size_t>(end), line.size());
  if (pattern.size() > limit) return -1;
  if (!ignoreCase) {
    size_t at = line.substr(0, limit).rfind(pattern);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
  }
  // Counts down without an unsigned wrap: limit 5 and pattern size 2 test columns 3 to 0, so no
  // match passes the limit.
  for (size_t at = limit - pattern.size() + 1; at-- > 0;)
    if (FoldedAt(line, at, pattern)) return static_cast<int32_t>(at);
  return -1;
}

}  // namespace zv
