#include "quillon_indenter.h"

#include "line_words.h"

#include <wedit/plugin_protocol.h>

#include <iterator>

namespace wedit {

namespace {

// A line opens a block when it begins with word and, where given, also ends with ending.
struct Opener {
  const char16_t* word;
  const char16_t* ending;
};
constexpr Opener Openers[] = {
    {u"case", nullptr},  {u"#if", nullptr},   {u"#else", nullptr}, {u"#elseif", nullptr},
    {u"do", nullptr},    {u"for", nullptr},   {u"if", u"then"},    {u"else", nullptr},
    {u"elseif", nullptr}, {u"try", nullptr},  {u"catch", nullptr}, {u"finally", nullptr},
};

bool isOpener(std::u16string_view line) noexcept {
  for (const Opener& o : Openers)
    if (beginsWithWord(line, o.word) && (!o.ending || endsWithWord(line, o.ending)))
      return true;
  return false;
}

bool isEndChoose(std::u16string_view text) noexcept {
  return beginsWithWord(text, u"end") && endsWithWord(text, u"choose");
}

// A text closes a block when it begins with one of the outdent words; "end ... choose" closes
// a choose, which has rules of its own.
bool isCloser(std::u16string_view text) noexcept {
  for (const char16_t* word : OutdentWords)
    if (beginsWithWord(text, word))
      return !isEndChoose(text);
  return false;
}

// What the rules look at, worked out once per call.
struct Facts {
  int32_t p, w, u;  // previous width, current width, indent unit
  bool previousEmpty, previousOpener, previousChoose, previousCase;
  bool closer, endChoose, currentCase;
};

int32_t levelsBelow(const Facts& f, int32_t levels) { return f.p < levels * f.u ? 0 : f.u * (f.p / f.u - levels); }

// The first rule that applies decides the new width.
struct Rule {
  bool (*applies)(const Facts&);
  int32_t (*width)(const Facts&);
};
constexpr Rule Rules[] = {
    {[](const Facts& f) { return (f.previousOpener && f.closer) || (f.previousChoose && f.endChoose); },
     [](const Facts& f) { return f.p; }},
    {[](const Facts& f) { return f.endChoose && f.previousCase; }, [](const Facts& f) { return levelsBelow(f, 1); }},
    {[](const Facts& f) { return f.endChoose; }, [](const Facts& f) { return levelsBelow(f, 2); }},
    {[](const Facts& f) { return f.currentCase && f.previousChoose; }, [](const Facts& f) { return f.u * (f.p / f.u + 1); }},
    {[](const Facts& f) { return f.closer; }, [](const Facts& f) { return levelsBelow(f, 1); }},
    {[](const Facts& f) { return f.previousEmpty; }, [](const Facts& f) { return f.w; }},  // no change
    {[](const Facts& f) { return f.previousChoose; }, [](const Facts& f) { return f.u * (f.p / f.u + 2); }},
    {[](const Facts& f) { return f.previousOpener; }, [](const Facts& f) { return f.u * (f.p / f.u + 1); }},
    {[](const Facts&) { return true; }, [](const Facts& f) { return f.p; }},
};

}  // namespace

int32_t indentDelta(std::u16string_view previous, std::u16string_view current, int32_t unit,
                    int32_t tabWidth) noexcept {
  if (unit <= 0)
    return 0;  // without an indent unit there are no levels to count
  Facts f{};
  f.p = leadingWidth(previous, tabWidth);
  f.w = leadingWidth(current, tabWidth);
  f.u = unit;
  f.previousEmpty = previous.empty();
  f.previousOpener = isOpener(previous);
  f.previousChoose = beginsWithWord(previous, u"choose");
  f.previousCase = beginsWithWord(previous, u"case");
  f.closer = isCloser(current);
  f.endChoose = isEndChoose(current);
  f.currentCase = beginsWithWord(current, u"case");
  for (const Rule& rule : Rules)
    if (rule.applies(f))
      return rule.width(f) - f.w;
  return 0;
}

bool outdentNow(std::u16string_view current) noexcept {
  if (isEndChoose(current))
    return true;
  // Preprocessor words may be followed by more text; the others must just have been completed.
  for (const char16_t* word : OutdentWords)
    if (beginsWithWord(current, word, word[0] != u'#'))
      return true;
  return false;
}

}  // namespace wedit
