// The set of code units of one bracket expression ([...]) of a compiled pattern.
//
// Members are kept as sorted ranges with a bitmap for the first 256 units; a second set holds
// the lowered image of the members, so that a case-insensitive test is one lookup of the
// lowered subject unit ("both sides lowered").
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zv {

class RegexClass {
  struct Set {
    uint64_t low[4] = {};                                // units 0..255
    std::vector<std::pair<char16_t, char16_t>> ranges;  // units from 256, sorted, disjoint
    bool Contains(char16_t unit) const noexcept;
    void Add(char16_t first, char16_t last);
    void Normalize();
  };
  Set exact_;
  Set folded_;
  bool negated_ = false;

public:
  explicit RegexClass(bool negated) : negated_(negated) {}
  void Add(char16_t first, char16_t last);
  // Call once after the last Add.
  void Finish();
  bool Matches(char16_t unit, bool ignoreCase) const noexcept;
};

}  // namespace zv
