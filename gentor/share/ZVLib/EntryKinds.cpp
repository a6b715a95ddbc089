/*
 * Sorts library entry names by their suffix and derives a compiled entry's name from its source
 * entry's, which lets ZVLib pair the two within one directory walk.
 */
#include "EntryKinds.h"

#include <algorithm>
#include <iterator>

namespace zvlib {
namespace {

struct KindWord {
  char16_t letter;
  std::u16string_view word;
};

constexpr KindWord kKindWords[] = {
    {u'a', u"apl"}, {u'd', u"ltco"}, {u'f', u"fun"}, {u'm', u"men"},
    {u's', u"str"}, {u'u', u"udo"},  {u'w', u"win"}, {u'x', u"xxy"},
};
// Letters match in lower case only; one without a row, such as 'p' or 'q', gets kOtherKindWord.
constexpr std::u16string_view kOtherKindWord = u"grp";

constexpr std::u16string_view kDataSuffixes[] = {u".srd", u".srp", u".srq"};

bool EndsWith(std::u16string_view text, std::u16string_view end) noexcept {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::u16string_view CompiledKindWord(char16_t kindLetter) noexcept {
  auto found = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                            [&](const KindWord& kind) { return kind.letter == kindLetter; });
  return found == std::end(kKindWords) ? kOtherKindWord : found->word;
}

std::u16string CompiledEntryName(std::u16string_view sourceName) {
  // Drops the last three characters but keeps the point: "d_x.srd" keeps 4 of 7 and becomes
  // "d_x.ltco". With fewer than 3 the subtraction would wrap, so ZVLib tests IsSourceEntryName
  // first.
  std::u16string compiled(sourceName.substr(0, sourceName.size() - 3));
  compiled += CompiledKindWord(sourceName.back());
  return compiled;
}

bool IsSourceEntryName(std::u16string_view name) noexcept {
  return name.size() >= 4 && name.substr(name.size() - 4, 3) == u".sr";
}

bool IsDataSourceEntryName(std::u16string_view name) noexcept {
  return std::any_of(std::begin(kDataSuffixes), std::end(kDataSuffixes),
                     [&](std::u16string_view suffix) { return EndsWith(name, suffix); });
}

}  // namespace zvlib
