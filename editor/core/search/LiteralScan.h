// Fast scanning of a line for a literal, exactly or regardless of case: the search's plain
// matcher and the regex shortcuts (the literal a match starts with, a literal every match
// contains) both use it.
//
// Candidates are places where the literal's first and last units both fit, tested eight units
// at a time where the build has SSE2; each candidate is then compared in full. Regardless of
// case, "fits" means "is one of the units that lower to the lowered unit", so the test stays one
// comparison per unit of a small set (at most four: 'k', 'K' and the Kelvin sign, for example).
#pragma once

#include <cstdint>
#include <string_view>

namespace zv {

// The units whose lowered form is one given unit; count 0 when there are more than four (each
// unit is then lowered as it is read). Unused places repeat the first unit.
struct FoldSet {
  char16_t units[4] = {};
  uint8_t count = 0;
};

FoldSet UnitsLoweringTo(char16_t lowered) noexcept;
FoldSet ExactUnit(char16_t unit) noexcept;

// A literal ready for FindLiteral. With folded, text is lowered and first/last are the units
// lowering to its first and last unit; otherwise they hold those units alone.
struct LiteralScan {
  std::u16string_view text;
  bool folded = false;
  FoldSet first;
  FoldSet last;
};

// For a literal whose text lives elsewhere (it is not copied). A folded literal must be lowered.
LiteralScan ScanFor(std::u16string_view text, bool folded) noexcept;

// Whether the literal stands in the subject at `at`.
bool LiteralAt(std::u16string_view subject, int32_t at, const LiteralScan& literal) noexcept;

// Where the literal first occurs in the subject at or after `from`, or -1.
int32_t FindLiteral(std::u16string_view subject, int32_t from, const LiteralScan& literal) noexcept;

}  // namespace zv
