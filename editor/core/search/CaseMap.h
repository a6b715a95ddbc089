// Case mapping of single UTF-16 code units, the same in both builds.
//
// The editor's case-insensitive search lowers both sides unit by unit and replacement text
// changes case unit by unit, so only mappings from one unit of the Basic Multilingual Plane
// to one other unit exist here (what a 16-bit towlower/towupper can express).
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// `first` to `last` in steps of `step` map to themselves plus `delta`.
struct CaseRun {
  char16_t first;
  char16_t last;
  uint8_t step;
  int32_t delta;
};

char16_t LowerUnitSlow(char16_t unit) noexcept;
char16_t UpperUnitSlow(char16_t unit) noexcept;

inline char16_t LowerUnit(char16_t unit) noexcept {
  if (unit < 0x80) return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 32) : unit;
  return LowerUnitSlow(unit);
}

inline char16_t UpperUnit(char16_t unit) noexcept {
  if (unit < 0x80) return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - 32) : unit;
  return UpperUnitSlow(unit);
}

void LowerText(std::u16string& text) noexcept;
void UpperText(std::u16string& text) noexcept;

// Every unit that lowers to another unit, as runs (for building case-insensitive sets).
const CaseRun* LowerRunsBegin() noexcept;
const CaseRun* LowerRunsEnd() noexcept;

}  // namespace zv
