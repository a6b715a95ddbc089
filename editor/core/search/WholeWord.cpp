/*
 * Classes the units on both sides of each match end and refuses the match where a pair is equal,
 * using a compile-time table below 256 and the owner above.
 */
#include "WholeWord.h"

#include <array>

#include "text/EditOwner.h"

namespace zv {
namespace {

constexpr std::array<uint8_t, 256> BuildClasses() {
  std::array<uint8_t, 256> classes{};
  for (unsigned unit = 0; unit < 256; ++unit) {
    bool word = (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') || unit == '_';
    bool blank = unit == '\t' || unit == '\n' || unit == '\v' || unit == '\f' || unit == '\r' || unit == ' ';
    classes[unit] = word ? 1 : blank ? 2 : unit == 0 ? 4 : 3;
  }
  return classes;
}

constexpr std::array<uint8_t, 256> kClasses = BuildClasses();

}  // namespace

int32_t SearchWordClass(char16_t unit, const EditOwner* owner) {
  // The owner is not asked here, so U+00E9, a letter, is class 3.
  if (unit < 256) return kClasses[unit];
  return owner && owner->IsAlphaNumeric(unit) ? 1 : 3;
}

bool IsWholeWord(std::u16string_view line, int32_t start, int32_t end, const EditOwner* owner) {
  auto at = [&](int32_t column) -> char16_t {
    return column >= 0 && static_cast<size_t>(column) < line.size() ? line[static_cast<size_t>(column)] : 0;
  };
  // Punctuation counts too: in "a++" the match 1..2 passes here (1 against 3) but fails below (3
  // against 3).
  if (start > 0 && SearchWordClass(at(start - 1), owner) == SearchWordClass(at(start), owner)) return false;
  // Without the zero test, a match ending in NUL would fail at the line's end, where at() also
  // gives 0.
  if (end > 0 && at(end) != 0 && SearchWordClass(at(end - 1), owner) == SearchWordClass(at(end), owner)) return false;
  return true;
}

}  // namespace zv
