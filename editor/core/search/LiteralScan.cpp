/*
 * Finds a literal in a subject by filtering on its first and last units before comparing it whole.
 * ScanFor prepares the two unit sets once; FindLiteral then runs FindBlocks where SSE2 is present
 * and both sets are usable, and a scalar loop takes over from the position the blocks reached. A
 * set with count 0 cannot be used as a filter, so the scalar loop lowers each unit instead.
 */
#include "LiteralScan.h"

#include <algorithm>
#include <array>

#include "CaseMap.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {
namespace {

// Duplicates are dropped, so overflow is raised only by a fifth distinct unit.
void AddUnit(FoldSet& set, char16_t unit, bool& overflow) {
  for (uint8_t i = 0; i < set.count; ++i)
    if (set.units[i] == unit) return;
  if (set.count == 4) {
    overflow = true;
    return;
  }
  set.units[set.count++] = unit;
}

// Inverts the lowering runs: a source unit is the lowered one minus the run's delta, accepted only
// if it lies on the run's steps. For 'k' (0x6B) and delta 32 that gives 0x4B, 'K'.
FoldSet Preimages(char16_t lowered) noexcept {
  FoldSet set;
  bool overflow = false;
  // The runs list only units that change, so a unit that lowers to itself has to be added here.
  if (LowerUnit(lowered) == lowered) AddUnit(set, lowered, overflow);
  for (const CaseRun* run = LowerRunsBegin(); run != LowerRunsEnd(); ++run) {
    int32_t unit = static_cast<int32_t>(lowered) - run->delta;
    if (unit >= run->first && unit <= run->last && (unit - run->first) % run->step == 0)
      AddUnit(set, static_cast<char16_t>(unit), overflow);
  }
  if (overflow || set.count == 0) return FoldSet{};
  // Padding with a real member lets the comparisons ignore count: a repeated unit cannot add a
  // false hit.
  for (uint8_t i = set.count; i < 4; ++i) set.units[i] = set.units[0];
  return set;
}

bool Fits(char16_t unit, const FoldSet& set, char16_t lowered) {
  if (set.count == 0) return LowerUnit(unit) == lowered;
  return unit == set.units[0] || unit == set.units[1] || unit == set.units[2] || unit == set.units[3];
}

// The caller guarantees that text.size() units are readable from `at`. A folded literal is
// compared as it stands, so it must already be lowered.
bool SameAt(const char16_t* at, const LiteralScan& literal) {
  // Loops rather than std::equal, which calls memcmp: literals are short.
  const std::u16string_view& text = literal.text;
  if (!literal.folded) {
    for (size_t i = 0; i < text.size(); ++i)
      if (at[i] != text[i]) return false;
    return true;
  }
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerUnit(at[i]) != text[i]) return false;
  return true;
}

#if defined(__SSE2__)
// Lanes of the block that hold one of the set's units (the first `Width` places of it).
template <int Width>
__m128i Hits(__m128i block, const __m128i* want) {
  __m128i hits = _mm_cmpeq_epi16(block, want[0]);
  for (int i = 1; i < Width; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi16(block, want[i]));
  return hits;
}

// Candidates eight at a time while the block of last units stays inside the subject; `at`
// is left where the scalar scan goes on.
template <int Width>
int32_t FindBlocks(const char16_t* data, size_t candidates, size_t& at, const LiteralScan& literal) {
  __m128i first[4], last[4];
  for (int i = 0; i < 4; ++i) {
    first[i] = _mm_set1_epi16(static_cast<short>(literal.first.units[i]));
    last[i] = _mm_set1_epi16(static_cast<short>(literal.last.units[i]));
  }
  const size_t back = literal.text.size() - 1;
  // The last load ends at at + 7 + back, which is at most size - 1. With size 20 and length 3
  // there are 18 candidates: blocks run at 0 and 8, and places 16 and 17 are left to the scalar
  // loop.
  for (; at + 8 <= candidates; at += 8) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + back));
    // The byte mask has two bits per 16-bit lane. A hit in lane 3 sets bits 6 and 7: ctz gives 6,
    // the place is at + 3, and both bits are cleared together. Taking the lowest bit first keeps
    // the earliest match.
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(Hits<Width>(a, first), Hits<Width>(b, last))));
    while (mask) {
      unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      size_t place = at + bit / 2;
      if (SameAt(data + place, literal)) return static_cast<int32_t>(place);
      mask &= ~(3u << bit);
    }
  }
  return -1;
}
#endif

}  // namespace

FoldSet UnitsLoweringTo(char16_t lowered) noexcept {
  // Searches lower ASCII far more often than anything else: those sets are made once.
  static const std::array<FoldSet, 128> ascii = [] {
    std::array<FoldSet, 128> sets;
    for (char16_t unit = 0; unit < 128; ++unit) sets[unit] = Preimages(unit);
    return sets;
  }();
  return lowered < 128 ? ascii[lowered] : Preimages(lowered);
}

FoldSet ExactUnit(char16_t unit) noexcept { return FoldSet{{unit, unit, unit, unit}, 1}; }

LiteralScan ScanFor(std::u16string_view text, bool folded) noexcept {
  LiteralScan scan{text, folded, {}, {}};
  // front() and back() need a non-empty text; FindLiteral returns before it looks at the empty
  // sets.
  if (text.empty()) return scan;
  scan.first = folded ? UnitsLoweringTo(text.front()) : ExactUnit(text.front());
  scan.last = folded ? UnitsLoweringTo(text.back()) : ExactUnit(text.back());
  return scan;
}

// The range of `at` is checked first, so the unsigned subtraction cannot wrap.
bool LiteralAt(std::u16string_view subject, int32_t at, const LiteralScan& literal) noexcept {
  return at >= 0 && static_cast<size_t>(at) <= subject.size() && literal.text.size() <= subject.size() - static_cast<size_t>(at) &&
         SameAt(subject.data() + at, literal);
}

int32_t FindLiteral(std::u16string_view subject, int32_t from, const LiteralScan& literal) noexcept {
  const size_t size = subject.size();
  const size_t length = literal.text.size();
  if (from < 0) from = 0;
  if (static_cast<size_t>(from) > size || length > size - static_cast<size_t>(from)) return -1;
  // An empty literal matches right at `from`, even at the end of the subject.
  if (length == 0) return from;
  const size_t candidates = size - length + 1;  // places a match may start at: 0 .. candidates-1
  const char16_t* data = subject.data();
  size_t at = static_cast<size_t>(from);
#if defined(__SSE2__)
  if (literal.first.count > 0 && literal.last.count > 0) {
    // The wider set decides for both, the narrower one relying on its padding; three units use the
    // four-wide version.
    int width = std::max(literal.first.count, literal.last.count);
    int32_t found = width == 1   ? FindBlocks<1>(data, candidates, at, literal)
                    : width == 2 ? FindBlocks<2>(data, candidates, at, literal)
                                 : FindBlocks<4>(data, candidates, at, literal);
    if (found >= 0) return found;
  }
#endif
  // Covers the tail shorter than a block, or the whole range when no blocks were run.
  const char16_t first = literal.text.front();
  for (; at < candidates; ++at)
    if (Fits(data[at], literal.first, first) && SameAt(data + at, literal)) return static_cast<int32_t>(at);
  return -1;
}

}  // namespace zv
