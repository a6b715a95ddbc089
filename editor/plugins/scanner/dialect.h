// What one language gives the element machine: its styles, character classes, keywords and
// the rules in which it differs from SQL.
//
// The machine states are roles; each dialect numbers the roles it uses in the order below,
// skipping those it lacks, and those numbers are what the state word carries.
#pragma once

#include "keyword_automaton.h"

#include <wedit/plugin_protocol.h>

#include <array>
#include <cstdint>
#include <cwctype>
#include <vector>

namespace wedit {

enum class Role : uint8_t {
  LineStart, Between, AfterIndent, Indent, AfterSlash, BlockComment, LineComment, AfterDash,
  StarInComment, DoubleQuoted, DoubleQuotedEscape, SingleQuoted, SingleQuotedEscape,
  Integer, Fraction, Exponent, Word, Identifier, Blanks, AfterExponentMark, AfterNumberDot,
  AfterDot, Date, Time, SlashInComment,
  Count
};

// Style numbers, the same in both scanners (Enumeration exists only in Quillon).
namespace style {
constexpr int32_t WhiteSpace = 0, Keyword = 1, DataType = 2, Integer = 3, Real = 4, Date = 5, Time = 6,
                  String = 7, Symbol = 8, Invalid = 9, Identifier = 10, Label = 11, Comment = 12,
                  IncompleteString = 13, Enumeration = 14;
}

constexpr uint32_t DefaultColor = 0xFFFFFFFFu;  // the window's own colour

struct StyleDefault {
  const char16_t* name;
  uint32_t text;  // COLORREF or DefaultColor
  uint32_t back;
};

// A character that opens an element of its own kind (a string, a comment, a number part).
struct SpecialStart {
  char16_t character;
  Role role;
  int32_t style;
};

struct DialectRules {
  std::vector<StyleDefault> styles;
  const char* keywords;            // lower case, separated by spaces
  const char* dataTypes;
  const char16_t* symbols;         // one-character elements of style Symbol
  const char16_t* wordStarts;      // besides letters
  const char16_t* wordCharacters;  // besides letters and digits
  std::vector<SpecialStart> specialStarts;
  bool numberEndRule;              // letters right after a number make it one invalid element
  bool enumerations;               // an identifier followed by "!" is an enumeration literal
  bool continuation;               // "&" before the line end carries the element to the next line
  bool commentFlag;                // ask the editor not to yield while inside a block comment
};

class Dialect {
  DialectRules rules_;
  KeywordAutomaton automaton_;
  std::array<uint8_t, static_cast<size_t>(Role::Count)> stateOf_{};
  std::vector<Role> roleOf_;
  std::array<uint8_t, 128> ascii_{};  // character class bits below

  enum : uint8_t { Letter = 1, Digit = 2, Symbol = 4, WordStart = 8, WordCharacter = 16 };

public:
  explicit Dialect(DialectRules rules);

  const DialectRules& rules() const noexcept { return rules_; }
  const KeywordAutomaton& automaton() const noexcept { return automaton_; }

  uint32_t stateOf(Role role) const noexcept { return stateOf_[static_cast<size_t>(role)]; }
  // A state number this dialect does not use reads as "between elements".
  Role roleOf(uint32_t state) const noexcept { return state < roleOf_.size() ? roleOf_[state] : Role::Between; }
  const SpecialStart* specialStart(char16_t c) const noexcept;

  // Character classes, on characters already lowered.
  static bool isBlank(char16_t c) noexcept { return c == u' ' || c == u'\t'; }
  static bool isDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }
  bool isLetter(char16_t c) const noexcept {
    return c < 128 ? (ascii_[c] & Letter) != 0 : std::iswalpha(static_cast<wint_t>(c)) != 0;
  }
  bool isSymbol(char16_t c) const noexcept { return c < 128 && (ascii_[c] & Symbol) != 0; }
  bool startsWord(char16_t c) const noexcept { return c < 128 ? (ascii_[c] & WordStart) != 0 : isLetter(c); }
  bool isWordCharacter(char16_t c) const noexcept {
    return c < 128 ? (ascii_[c] & WordCharacter) != 0 : isLetter(c);
  }

  static char16_t lower(char16_t c) noexcept {
    if (c < 128)
      return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    return static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
  }
};

}  // namespace wedit
