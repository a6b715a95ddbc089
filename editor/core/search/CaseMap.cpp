/*
 * Expands lists of case runs into two compile-time tables, one per direction, so mapping a unit
 * takes at most two array reads. LowerUnit and UpperUnit answer units below 0x80 inline and come
 * to these tables for the rest. The lowering runs are also handed out as they are, for callers
 * that work back from a result to its sources.
 */
#include "CaseMap.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace zv {
namespace {

#include "CaseMapTable.inc"

// Two-level table built at compile time: a page number per high byte (0 = the identity page),
// then 256 results per page that holds any mapping.
template <size_t N>
constexpr size_t PagesUsed(const CaseRun (&runs)[N]) {
  std::array<bool, 256> used{};
  size_t count = 0;
  for (const CaseRun& run : runs) {
    // The counter is wider than char16_t, so a run ending at 0xFFFF ends the loop instead of
    // wrapping to 0.
    for (unsigned unit = run.first; unit <= run.last; unit += run.step) {
      if (!used[unit >> 8]) {
        used[unit >> 8] = true;
        ++count;
      }
    }
  }
  return count;
}

template <size_t Pages>
struct CaseTable {
  std::array<uint8_t, 256> page{};
  // Page 0 means identity and its row is never read, hence the extra row.
  std::array<std::array<char16_t, 256>, Pages + 1> result{};
};

template <size_t Pages, size_t N>
constexpr CaseTable<Pages> BuildTable(const CaseRun (&runs)[N]) {
  CaseTable<Pages> table{};
  size_t next = 1;
  for (const CaseRun& run : runs) {
    for (unsigned unit = run.first; unit <= run.last; unit += run.step) {
      unsigned high = unit >> 8;
      if (table.page[high] == 0) {
        table.page[high] = static_cast<uint8_t>(next);
        // A new page starts as identity, so units that no run covers map to themselves.
        for (unsigned low = 0; low < 256; ++low) table.result[next][low] = static_cast<char16_t>((high << 8) | low);
        ++next;
      }
      // With delta 32, unit 0x0410 stores 0x0430 in slot 0x10 of the page for high byte 4.
      table.result[table.page[high]][unit & 0xFF] = static_cast<char16_t>(static_cast<int32_t>(unit) + run.delta);
    }
  }
  return table;
}

constexpr auto kLower = BuildTable<PagesUsed(kLowerRuns)>(kLowerRuns);
constexpr auto kUpper = BuildTable<PagesUsed(kUpperRuns)>(kUpperRuns);

template <typename Table>
char16_t Map(const Table& table, char16_t unit) noexcept {
  uint8_t page = table.page[unit >> 8];
  return page == 0 ? unit : table.result[page][unit & 0xFF];
}

}  // namespace

char16_t LowerUnitSlow(char16_t unit) noexcept { return Map(kLower, unit); }
char16_t UpperUnitSlow(char16_t unit) noexcept { return Map(kUpper, unit); }

void LowerText(std::u16string& text) noexcept {
  for (char16_t& unit : text) unit = LowerUnit(unit);
}

void UpperText(std::u16string& text) noexcept {
  for (char16_t& unit : text) unit = UpperUnit(unit);
}

const CaseRun* LowerRunsBegin() noexcept { return std::begin(kLowerRuns); }
const CaseRun* LowerRunsEnd() noexcept { return std::end(kLowerRuns); }

}  // namespace zv
