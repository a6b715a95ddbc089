// The Quillon scanner as its client sees it: lines and start states in, elements, flags and
// end state out.
#include "plugin_scanner.h"
#include "scan_line.h"
#include "scanner_words.h"

#include <gtest/gtest.h>

#include <string>

using namespace wedit;

namespace {

constexpr uint32_t LineStartFlag = 1;
// Machine states of the Quillon scanner that a line can end in.
constexpr uint32_t Between = 1, BlockComment = 5, DoubleQuoted = 8, Word = 15, Blanks = 17;
constexpr int32_t Ws = style::WhiteSpace, Kw = style::Keyword, Ty = style::DataType, Int = style::Integer,
                  Real = style::Real, Date = style::Date, Time = style::Time, Str = style::String,
                  Sym = style::Symbol, Bad = style::Invalid, Id = style::Identifier, Label = style::Label,
                  Rem = style::Comment, Open = style::IncompleteString, Enum = style::Enumeration;

ScannedLine scan(std::u16string_view line, uint32_t state) { return scanLine(pluginScanner(), line, state); }

// The state word after "inte&": still inside the word, at the automaton's node for "inte".
uint32_t insideWord(const char16_t* prefix) {
  uint16_t node = KeywordAutomaton::Start;
  for (const char16_t* p = prefix; *p; ++p)
    node = pluginScanner().dialect().automaton().next(node, *p);
  return makeState(LineStartFlag, Word, node);
}

struct Case {
  std::u16string line;
  uint32_t startState;
  std::vector<Element> elements;
  uint32_t endState;
};

TEST(QuillonScanner, CutsLinesIntoElements) {
  const Case cases[] = {
      // Enumerations, keywords, data types.
      {u"Left!", 0, elementsOf({{Enum, 5}}), 0},
      {u"Left", 0, elementsOf({{Id, 4}}), 0},
      {u"TRUE! end!", 0, elementsOf({{Enum, 5}, {Ws, 1}, {Enum, 4}}), 0},
      {u"integer li_x", 0, elementsOf({{Ty, 7}, {Ws, 1}, {Id, 4}}), 0},
      {u"progma_pack zvwpf", 0, elementsOf({{Kw, 11}, {Ws, 1}, {Kw, 5}}), 0},
      {u"#if x", 0, elementsOf({{Kw, 3}, {Ws, 1}, {Id, 1}}), 0},
      {u"# x", 0, elementsOf({{Id, 1}, {Ws, 1}, {Id, 1}}), 0},
      {u"%x $y _z a-b", 0, elementsOf({{Id, 2}, {Ws, 1}, {Id, 2}, {Ws, 1}, {Id, 2}, {Ws, 1}, {Id, 3}}), 0},
      {u"  done: x", 0, elementsOf({{Ws, 2}, {Label, 5}, {Ws, 1}, {Id, 1}}), 0},
      // Numbers end at a non-word character; digits running into letters are invalid.
      {u"12abc", 0, elementsOf({{Bad, 5}}), 0},
      {u"12 ", 0, elementsOf({{Int, 2}, {Ws, 1}}), 0},
      {u"12e5x+1", 0, elementsOf({{Bad, 5}, {Sym, 1}, {Int, 1}}), 0},
      {u"12.5e-3)", 0, elementsOf({{Real, 7}, {Sym, 1}}), 0},
      {u"1999-12-31 12:30:00.5", 0, elementsOf({{Date, 10}, {Ws, 1}, {Time, 10}}), 0},
      {u".5 .x", 0, elementsOf({{Real, 2}, {Ws, 1}, {Sym, 1}, {Id, 1}}), 0},
      // Symbols and invalid characters differ from SQL: no "--" or "%" comments.
      {u"a--b", 0, elementsOf({{Id, 4}}), 0},
      {u"a - -b", 0, elementsOf({{Id, 1}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Sym, 1}, {Id, 1}}), 0},
      {u"@?|~", 0, elementsOf({{Bad, 1}, {Bad, 1}, {Bad, 1}, {Bad, 1}}), 0},
      {u"a & b", 0, elementsOf({{Id, 1}, {Ws, 1}, {Bad, 1}, {Ws, 1}, {Id, 1}}), 0},
      // Strings and comments.
      {u"s = \"a~\"b\"", 0, elementsOf({{Id, 1}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Str, 6}}), 0},
      {u"\"abc", 0, elementsOf({{Open, 4}}), 0},
      {u"x // note &", 0, elementsOf({{Id, 1}, {Ws, 1}, {Rem, 9}}), 0},
      {u"/* a /* b */ c */ d", 0, elementsOf({{Rem, 17}, {Ws, 1}, {Id, 1}}), 0},
      // "&" before the line end carries the element and its state to the next line.
      {u"s = \"abc &  ", 0, elementsOf({{Id, 1}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Open, 8}}), makeState(0, DoubleQuoted, 0)},
      {u"def\" + x", makeState(0, DoubleQuoted, 0), elementsOf({{Str, 4}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Id, 1}}), 0},
      {u"x+&", 0, elementsOf({{Id, 1}, {Sym, 1}, {Sym, 1}}), makeState(0, Between, 0)},
      {u"2", makeState(0, Between, 0), elementsOf({{Int, 1}}), 0},
      // The blanks before the "&" take it in, and the next line goes on in blanks.
      {u"x = 1 + &", 0, elementsOf({{Id, 1}, {Ws, 1}, {Sym, 1}, {Ws, 1}, {Int, 1}, {Ws, 1}, {Sym, 1}, {Ws, 2}}),
       makeState(0, Blanks, 0)},
      {u"2", makeState(0, Blanks, 0), elementsOf({{Int, 1}}), 0},
      {u"", makeState(0, Between, 0), {}, 0},
      {u"inte&", 0, elementsOf({{Id, 5}}), insideWord(u"inte")},
      {u"ger x", insideWord(u"inte"), elementsOf({{Ty, 3}, {Ws, 1}, {Id, 1}}), 0},
      {u"   &", 0, elementsOf({{Ws, 4}}), makeState(0, 3, 0)},
      {u"x", makeState(0, 3, 0), elementsOf({{Id, 1}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.line.begin(), c.line.end())));
    ScannedLine got = scan(c.line, c.startState);
    EXPECT_TRUE(got.advanced);
    EXPECT_EQ(got.elements, c.elements);
    EXPECT_EQ(got.endState, c.endState);
  }
}

// Inside a block comment the scanner asks the editor to keep colouring without yielding.
TEST(QuillonScanner, FlagIsSetWhileInsideABlockComment) {
  ScannedLine open = scan(u"x /* open", 0);
  EXPECT_EQ(open.flags, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(open.endState, makeState(0, BlockComment, 1));
  ScannedLine closed = scan(u"done */ y", open.endState);
  EXPECT_EQ(closed.elements, elementsOf({{Rem, 7}, {Ws, 1}, {Id, 1}}));
  EXPECT_EQ(closed.flags, (std::vector<int32_t>{0, 0, 0}));
}

TEST(QuillonScanner, EveryKeywordAndDataTypeIsOneElement) {
  expectWordsScanAsTheirStyles(pluginScanner(), 140, 23);
}

TEST(QuillonScanner, StyleTable) {
  const Scanner& scanner = pluginScanner();
  EXPECT_EQ(scanner.init(1), 1);
  EXPECT_EQ(scanner.init(0), 0);
  ASSERT_EQ(scanner.styleCount(), 15);
  const struct { int32_t style; const char16_t* name; uint32_t text; } table[] = {
      {1, u"Quillon keyword", rgb(0, 128, 0)}, {2, u"Quillon datatype", rgb(128, 0, 128)},
      {5, u"Date", rgb(0, 255, 255)},          {11, u"Goto Label", rgb(255, 0, 0)},
      {12, u"Comment", rgb(0, 0, 255)},        {14, u"Enumeration", rgb(0, 0, 128)},
  };
  for (const auto& e : table) {
    StyleRecord record;
    ASSERT_EQ(scanner.styleDefault(e.style, &record), 1);
    EXPECT_EQ(std::u16string(record.name), e.name);
    EXPECT_EQ(record.textIsDefault, 0u);
    EXPECT_EQ(record.textColor, e.text);
    EXPECT_EQ(record.backIsDefault, 1u);
  }
  StyleRecord record;
  EXPECT_EQ(scanner.styleDefault(15, &record), 0);
  const std::u16string rescan[] = {u"a / b", u"x &", u"/*"}, keep[] = {u"if x then", u"'str'"};
  for (const auto& line : rescan)
    EXPECT_EQ(scanner.rescanFile(line.data(), static_cast<int32_t>(line.size())), 1);
  for (const auto& line : keep)
    EXPECT_EQ(scanner.rescanFile(line.data(), static_cast<int32_t>(line.size())), 0);
}

}  // namespace
