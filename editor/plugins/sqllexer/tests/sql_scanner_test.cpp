// The SQL scanner as its client sees it: lines and start states in, elements and end state out.
#include "plugin_scanner.h"
#include "scan_line.h"
#include "scanner_words.h"
#include "unicode_letters.h"

#include <gtest/gtest.h>

#include <string>

using namespace wedit;

namespace {

constexpr uint32_t LineStartFlag = 1;
constexpr uint32_t BlockComment = 5;
constexpr int32_t Ws = style::WhiteSpace, Kw = style::Keyword, Ty = style::DataType, Int = style::Integer,
                  Real = style::Real, Date = style::Date, Time = style::Time, Str = style::String,
                  Sym = style::Symbol, Bad = style::Invalid, Id = style::Identifier, Label = style::Label,
                  Rem = style::Comment, Open = style::IncompleteString;

struct Case {
  std::u16string line;
  uint32_t startState;
  std::vector<Element> elements;
  uint32_t endState;
};

ScannedLine scan(std::u16string_view line, uint32_t state) { return scanLine(pluginScanner(), line, state); }

const Case Cases[] = {
    // Keywords and data types, case ignored; prefixes and longer words are identifiers.
    {u"select", 0, elementsOf({{Kw, 6}}), 0},
    {u"Select", 0, elementsOf({{Kw, 6}}), 0},
    {u"selects", 0, elementsOf({{Id, 7}}), 0},
    {u"selec", 0, elementsOf({{Id, 5}}), 0},
    {u"syntax_error", 0, elementsOf({{Kw, 12}}), 0},
    {u"DateTime date", 0, elementsOf({{Ty, 8}, {Ws, 1}, {Kw, 4}}), 0},
    {u"smallmoney smallmon", 0, elementsOf({{Ty, 10}, {Ws, 1}, {Id, 8}}), 0},
    {u"@var a-b x#1", 0, elementsOf({{Id, 4}, {Ws, 1}, {Id, 3}, {Ws, 1}, {Id, 3}}), 0},
    {u"$abc", 0, elementsOf({{Bad, 1}, {Id, 3}}), 0},
    // Labels only at the start of a line, also after blanks.
    {u"label: x", 0, elementsOf({{Label, 6}, {Ws, 1}, {Id, 1}}), 0},
    {u"  label:", 0, elementsOf({{Ws, 2}, {Label, 6}}), 0},
    {u"x label:", 0, elementsOf({{Id, 1}, {Ws, 1}, {Id, 5}, {Sym, 1}}), 0},
    {u"end:", 0, elementsOf({{Kw, 3}, {Sym, 1}}), 0},
    // Numbers, dates and times.
    {u"12.5e-3", 0, elementsOf({{Real, 7}}), 0},
    {u"1999-12-31", 0, elementsOf({{Date, 10}}), 0},
    {u"12:30:00.5", 0, elementsOf({{Time, 10}}), 0},
    {u"12abc", 0, elementsOf({{Int, 2}, {Id, 3}}), 0},
    {u"42 .5 . a.b", 0, elementsOf({{Int, 2}, {Ws, 1}, {Real, 2}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Id, 1}, {Sym, 1}, {Id, 1}}), 0},
    {u"1e", 0, elementsOf({{Real, 2}}), 0},
    // Strings: "~" escapes, an unclosed string is incomplete and ends with the line.
    {u"'abc", 0, elementsOf({{Open, 4}}), 0},
    {u"\"a~\"b\" x", 0, elementsOf({{Str, 6}, {Ws, 1}, {Id, 1}}), 0},
    {u"'it~'s' ~", 0, elementsOf({{Str, 7}, {Ws, 1}, {Sym, 1}}), 0},
    {u"\"ab~", 0, elementsOf({{Open, 4}}), 0},
    // Comments to the line end, and symbols that only look like their start.
    {u"-- note", 0, elementsOf({{Rem, 7}}), 0},
    {u"x % note", 0, elementsOf({{Id, 1}, {Ws, 1}, {Rem, 6}}), 0},
    {u"a // b", 0, elementsOf({{Id, 1}, {Ws, 1}, {Rem, 4}}), 0},
    {u"a / b - c", 0, elementsOf({{Id, 1}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Id, 1}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Id, 1}}), 0},
    {u"(a)-", 0, elementsOf({{Sym, 1}, {Id, 1}, {Sym, 1}, {Sym, 1}}), 0},
    // Block comments nest and carry their depth in the state word.
    {u"/* a /* b */ c */ d", 0, elementsOf({{Rem, 17}, {Ws, 1}, {Id, 1}}), 0},
    {u"/* open /* nested", 0, elementsOf({{Rem, 17}}), makeState(LineStartFlag, BlockComment, 2)},
    {u"still */ more */ x", makeState(LineStartFlag, BlockComment, 2), elementsOf({{Rem, 16}, {Ws, 1}, {Id, 1}}), 0},
    {u"/* a *", 0, elementsOf({{Rem, 6}}), makeState(LineStartFlag, BlockComment, 1)},
    {u"", makeState(0, BlockComment, 3), {}, makeState(0, BlockComment, 3)},
    {u"*/", makeState(0, BlockComment, 1), elementsOf({{Rem, 2}}), 0},
    // Blanks, tabs and the empty line.
    {u"", 0, {}, 0},
    {u"\tselect ", 0, elementsOf({{Ws, 1}, {Kw, 6}, {Ws, 1}}), 0},
    {u"   ", 0, elementsOf({{Ws, 3}}), 0},
    // Characters no rule takes are one invalid element each; an embedded NUL is one too.
    {u"a\\b", 0, elementsOf({{Id, 1}, {Bad, 1}, {Id, 1}}), 0},
    {std::u16string(u"a\0b", 3), 0, elementsOf({{Id, 1}, {Bad, 1}, {Id, 1}}), 0},
};

TEST(SqlScanner, CutsLinesIntoElements) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.line.begin(), c.line.end())));
    ScannedLine got = scan(c.line, c.startState);
    EXPECT_TRUE(got.advanced);
    EXPECT_EQ(got.elements, c.elements);
    EXPECT_EQ(got.endState, c.endState);
    for (int32_t flag : got.flags)
      EXPECT_EQ(flag, 0);  // SQL never asks the editor to keep going
  }
}

TEST(SqlScanner, EveryKeywordAndDataTypeIsOneElement) {
  expectWordsScanAsTheirStyles(pluginScanner(), 275, 4);
}

// Letters beyond ASCII are letters as the C library classifies them: on Windows always, here in a
// Unicode locale.
TEST(SqlScanner, LettersBeyondAscii) {
  UnicodeLetters unicode;
  EXPECT_EQ(scan(u"\u00c9t\u00e9 x\u00e9", 0).elements, elementsOf({{Id, 3}, {Ws, 1}, {Id, 2}}));
  EXPECT_EQ(scan(u"\u00e9:", 0).elements, elementsOf({{Label, 2}}));
}

TEST(SqlScanner, StyleTable) {
  const Scanner& scanner = pluginScanner();
  EXPECT_EQ(scanner.init(1), 1);
  EXPECT_EQ(scanner.init(2), 0);
  ASSERT_EQ(scanner.styleCount(), 14);
  struct Expected { int32_t style; const char16_t* name; uint32_t textDefault, text, backDefault, back; };
  const Expected table[] = {
      {0, u"White space", 1, 0, 1, 0xFFFFFF},
      {1, u"Quillon keyword", 0, rgb(0, 0, 255), 1, 0xFFFFFF},
      {7, u"String", 0, rgb(0, 128, 0), 1, 0xFFFFFF},
      {8, u"Brackets and other symbols", 1, 0, 1, 0xFFFFFF},
      {9, u"Invalid text", 0, rgb(255, 255, 0), 0, rgb(128, 0, 0)},
      {11, u"Goto Label", 0, rgb(0, 0, 255), 1, 0xFFFFFF},
      {13, u"Incomplete string", 0, rgb(255, 0, 0), 1, 0xFFFFFF},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.style);
    StyleRecord record;
    std::fill(std::begin(record.name), std::end(record.name), u'\xFFFF');
    ASSERT_EQ(scanner.styleDefault(e.style, &record), 1);
    EXPECT_EQ(std::u16string(record.name), e.name);
    EXPECT_EQ(record.name[79], u'\0');
    EXPECT_EQ(record.textIsDefault, e.textDefault);
    EXPECT_EQ(record.textColor, e.text);
    EXPECT_EQ(record.backIsDefault, e.backDefault);
    EXPECT_EQ(record.backColor, e.back);
  }
  StyleRecord record{};
  EXPECT_EQ(scanner.styleDefault(14, &record), 0);
  EXPECT_EQ(scanner.styleDefault(-1, &record), 0);
  EXPECT_EQ(scanner.styleDefault(0, nullptr), 0);
}

TEST(SqlScanner, RescanWhenALineMayChangeLaterLines) {
  const Scanner& scanner = pluginScanner();
  const struct { std::u16string line; int32_t answer; } table[] = {
      {u"select a from b", 0}, {u"a / b", 1}, {u"/* x", 1}, {u"x */", 1}, {u"a & b", 1}, {u"'open", 0}, {u"", 0},
  };
  for (const auto& row : table)
    EXPECT_EQ(scanner.rescanFile(row.line.data(), static_cast<int32_t>(row.line.size())), row.answer)
        << std::string(row.line.begin(), row.line.end());
  EXPECT_EQ(scanner.rescanFile(nullptr, 4), 0);
}

}  // namespace
