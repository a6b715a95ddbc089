/*
 * Builds and queries a bracket expression's members, exact and lowered. Add may leave ranges
 * unsorted and overlapping; Finish sorts and merges them, which the binary search in Contains
 * depends on, so Matches is valid only afterwards.
 */
#include "RegexClass.h"

#include <algorithm>

#include "CaseMap.h"

namespace zv {

bool RegexClass::Set::Contains(char16_t unit) const noexcept {
  if (unit < 256) return (low[unit >> 6] >> (unit & 63)) & 1;
  // Finds the first range starting beyond the unit; only the one before it can hold the unit.
  auto after = std::upper_bound(ranges.begin(), ranges.end(), unit,
                                [](char16_t u, const std::pair<char16_t, char16_t>& r) { return u < r.first; });
  return after != ranges.begin() && unit <= std::prev(after)->second;
}

void RegexClass::Set::Add(char16_t first, char16_t last) {
  for (unsigned unit = first; unit <= last && unit < 256; ++unit) low[unit >> 6] |= uint64_t{1} << (unit & 63);
  // A range across the border is split: 200 to 300 sets bits 200 to 255 and stores 256 to 300.
  if (last >= 256) ranges.emplace_back(std::max<char16_t>(first, 256), last);
}

void RegexClass::Set::Normalize() {
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<char16_t, char16_t>> merged;
  for (const auto& range : ranges) {
    // Adjacent ranges join as well: 256-300 and 301-310 become 256-310.
    if (!merged.empty() && static_cast<unsigned>(range.first) <= merged.back().second + 1u)
      merged.back().second = std::max(merged.back().second, range.second);
    else
      merged.push_back(range);
  }
  ranges.swap(merged);
}

void RegexClass::Add(char16_t first, char16_t last) {
  exact_.Add(first, last);
  folded_.Add(first, last);
}

void RegexClass::Finish() {
  // Must come first, as the loop below searches exact_.
  exact_.Normalize();
  // Members that lower to another unit add that unit to the folded set.
  for (const CaseRun* run = LowerRunsBegin(); run != LowerRunsEnd(); ++run) {
    for (unsigned unit = run->first; unit <= run->last; unit += run->step) {
      if (exact_.Contains(static_cast<char16_t>(unit))) {
        auto lowered = static_cast<char16_t>(static_cast<int32_t>(unit) + run->delta);
        folded_.Add(lowered, lowered);
      }
    }
  }
  folded_.Normalize();
}

bool RegexClass::Matches(char16_t unit, bool ignoreCase) const noexcept {
  // Negation applies after folding, so [^a] regardless of case rejects 'A' too.
  bool member = ignoreCase ? folded_.Contains(LowerUnit(unit)) : exact_.Contains(unit);
  return member != negated_;
}

}  // namespace zv
