#include "OutdentWatch.h"

#include <cwctype>

namespace zv {

namespace {

// The watcher's own words, apart from the indenter's closers: it repairs an outdent made while
// one of these was still being typed, so it knows "#if" (an outdent may come before "#ifdef") and
// not "catch", "finally" or "#elseif". Longer words come before their prefixes.
constexpr const char16_t* kWatchedWords[] = {
    u"next", u"loop", u"until", u"case", u"elseif", u"else", u"end", u"#if", u"#else", u"#end",
};

bool StartsWithLowered(std::u16string_view text, std::u16string_view word) {
  if (text.size() < word.size())
    return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (static_cast<char16_t>(std::towlower(static_cast<wint_t>(text[i]))) != word[i])
      return false;
  return true;
}

}  // namespace

OutdentWatch WatchOutdent(std::u16string_view line) {
  size_t first = line.find_first_not_of(u" \t");
  if (first == std::u16string_view::npos)
    return OutdentWatch::KeepWatching;
  std::u16string_view text = line.substr(first);
  for (const char16_t* word : kWatchedWords) {
    std::u16string_view keyword(word);
    if (!StartsWithLowered(text, keyword))
      continue;
    if (text.size() <= keyword.size())
      return OutdentWatch::KeepWatching;
    char16_t after = text[keyword.size()];
    return after == u' ' || after == u'\t' || after == u'\n' ? OutdentWatch::Stands : OutdentWatch::Reindent;
  }
  return OutdentWatch::KeepWatching;
}

}  // namespace zv
