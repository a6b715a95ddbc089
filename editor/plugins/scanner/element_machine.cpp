#include "element_machine.h"

#include <wedit/plugin_protocol.h>

#include <algorithm>

namespace wedit {

namespace {

// What one step of the machine does with the current character.
enum class Step {
  Continue,    // the character belongs to the element
  Retry,       // the state changed; the same character goes to the new state
  End,         // the element ends before the character
  EndAfter,    // the element ends with the character
  InvalidRun,  // the element ends after the run of word characters that starts here
};

class Machine {
  const Dialect& d_;

public:
  Role role;
  uint32_t sub;     // keyword automaton node in a word, nesting depth in a block comment
  bool lineStart;   // the element began after nothing but blanks
  int32_t style = style::Symbol;

  Machine(const Dialect& dialect, uint32_t word)
      : d_(dialect), role(dialect.roleOf(stateMachine(word))), sub(stateSub(word)),
        lineStart((stateFlags(word) & 1) != 0) {}

  uint32_t word() const noexcept {
    bool keepsSub = role == Role::Word || role == Role::BlockComment || role == Role::StarInComment ||
                    role == Role::SlashInComment;
    // At a line start nothing is carried: the word is 0, as before the first line.
    if (role == Role::LineStart)
      return 0;
    return makeState(lineStart ? 1 : 0, d_.stateOf(role), keepsSub ? sub : 0);
  }

  Step step(char16_t c, bool atEnd) noexcept;

private:
  Step startElement(char16_t c, bool atEnd, bool atLineStart) noexcept;
  Step numberEnd(char16_t c, bool atEnd) noexcept;
  Step string(char16_t c, bool atEnd, char16_t quote, Role escape) noexcept;
  Step ends(bool atEnd) noexcept {
    role = atEnd ? Role::LineStart : Role::Between;
    return Step::End;
  }
};

Step Machine::startElement(char16_t c, bool atEnd, bool atLineStart) noexcept {
  lineStart = atLineStart;
  style = style::WhiteSpace;
  if (atEnd) {
    role = Role::LineStart;
    return Step::End;
  }
  if (Dialect::isBlank(c)) {
    role = Role::Blanks;
    return Step::Continue;
  }
  if (d_.isSymbol(c)) {
    style = style::Symbol;
    role = Role::Between;
    return Step::EndAfter;
  }
  if (const SpecialStart* special = d_.specialStart(c)) {
    style = special->style;
    role = special->role;
    return Step::Continue;
  }
  if (Dialect::isDigit(c)) {
    style = style::Integer;
    role = Role::Integer;
    return Step::Continue;
  }
  if (d_.startsWord(c)) {
    sub = KeywordAutomaton::Start;
    role = Role::Word;
    return Step::Retry;
  }
  style = style::Invalid;
  role = Role::Between;
  return Step::EndAfter;
}

// A number part meets a character it does not take.
Step Machine::numberEnd(char16_t c, bool atEnd) noexcept {
  if (atEnd || !d_.rules().numberEndRule || !d_.isWordCharacter(c))
    return ends(atEnd);
  if (Dialect::isDigit(c))
    return Step::Continue;
  style = style::Invalid;
  role = Role::Between;
  return Step::InvalidRun;
}

Step Machine::string(char16_t c, bool atEnd, char16_t quote, Role escape) noexcept {
  style = style::IncompleteString;
  if (atEnd)
    return ends(true);
  if (c == quote) {
    style = style::String;
    role = Role::Between;
    return Step::EndAfter;
  }
  if (c == u'~')
    role = escape;
  return Step::Continue;
}

Step Machine::step(char16_t c, bool atEnd) noexcept {
  switch (role) {
    case Role::LineStart:
      if (atEnd)
        return Step::End;
      if (Dialect::isBlank(c)) {
        style = style::WhiteSpace;
        role = Role::Indent;
        return Step::Continue;
      }
      return startElement(c, atEnd, true);
    case Role::Between:
      return startElement(c, atEnd, false);
    case Role::AfterIndent:
      return startElement(c, atEnd, true);
    case Role::Indent:
      style = style::WhiteSpace;
      if (Dialect::isBlank(c))
        return Step::Continue;
      role = atEnd ? Role::LineStart : Role::AfterIndent;
      return Step::End;
    case Role::Blanks:
      style = style::WhiteSpace;
      return Dialect::isBlank(c) ? Step::Continue : ends(atEnd);

    case Role::AfterSlash:
    case Role::AfterDash:
      style = style::Comment;
      if (!atEnd && c == u'*' && role == Role::AfterSlash) {
        sub = 1;
        role = Role::BlockComment;
        return Step::Continue;
      }
      if (!atEnd && c == (role == Role::AfterSlash ? u'/' : u'-')) {
        role = Role::LineComment;
        return Step::Continue;
      }
      style = style::Symbol;
      role = Role::Between;
      return Step::End;
    case Role::BlockComment:
      style = style::Comment;
      if (atEnd)
        return Step::End;
      if (c == u'*')
        role = Role::StarInComment;
      else if (c == u'/')
        role = Role::SlashInComment;
      return Step::Continue;
    case Role::StarInComment:
      style = style::Comment;
      role = Role::BlockComment;
      if (atEnd)
        return Step::End;
      if (c == u'*') {
        role = Role::StarInComment;
      } else if (c == u'/') {
        if (sub <= 1) {  // the outermost comment closes
          sub = 0;
          role = Role::Between;
          return Step::EndAfter;
        }
        --sub;
      }
      return Step::Continue;
    case Role::SlashInComment:
      style = style::Comment;
      role = Role::BlockComment;
      if (!atEnd && c == u'*') {
        sub = std::min<uint32_t>(sub + 1, 0xFFFF);
        return Step::Continue;
      }
      return Step::Retry;
    case Role::LineComment:
      style = style::Comment;
      return atEnd ? ends(true) : Step::Continue;

    case Role::DoubleQuoted:
      return string(c, atEnd, u'"', Role::DoubleQuotedEscape);
    case Role::SingleQuoted:
      return string(c, atEnd, u'\'', Role::SingleQuotedEscape);
    case Role::DoubleQuotedEscape:
    case Role::SingleQuotedEscape:
      style = style::IncompleteString;
      if (atEnd)
        return ends(true);
      role = role == Role::DoubleQuotedEscape ? Role::DoubleQuoted : Role::SingleQuoted;
      return Step::Continue;

    case Role::Integer:
      style = style::Integer;
      if (atEnd)
        return ends(true);
      switch (c) {
        case u'-': style = style::Date; role = Role::Date; return Step::Continue;
        case u'.': style = style::Real; role = Role::AfterNumberDot; return Step::Continue;
        case u':': style = style::Time; role = Role::Time; return Step::Continue;
        case u'e': style = style::Real; role = Role::AfterExponentMark; return Step::Continue;
        default: return Dialect::isDigit(c) ? Step::Continue : numberEnd(c, atEnd);
      }
    case Role::AfterNumberDot:
    case Role::Fraction:
      style = style::Real;
      role = Role::Fraction;
      if (!atEnd && c == u'e') {
        role = Role::AfterExponentMark;
        return Step::Continue;
      }
      return Dialect::isDigit(c) ? Step::Continue : numberEnd(c, atEnd);
    case Role::AfterExponentMark:
      style = style::Real;
      role = Role::Exponent;
      if (!atEnd && (c == u'+' || c == u'-'))
        return Step::Continue;
      return Dialect::isDigit(c) ? Step::Continue : numberEnd(c, atEnd);
    case Role::Exponent:
      style = style::Real;
      return Dialect::isDigit(c) ? Step::Continue : numberEnd(c, atEnd);
    case Role::AfterDot:
      style = style::Symbol;
      if (Dialect::isDigit(c)) {
        style = style::Real;
        role = Role::Fraction;
        return Step::Continue;
      }
      return ends(atEnd);
    case Role::Date:
      style = style::Date;
      return Dialect::isDigit(c) || (!atEnd && c == u'-') ? Step::Continue : numberEnd(c, atEnd);
    case Role::Time:
      style = style::Time;
      return Dialect::isDigit(c) || (!atEnd && (c == u'.' || c == u':')) ? Step::Continue : numberEnd(c, atEnd);

    case Role::Word: {
      style = style::Identifier;
      if (!atEnd) {
        if (uint16_t next = d_.automaton().next(static_cast<uint16_t>(std::min<uint32_t>(sub, 0xFFFF)), c)) {
          sub = next;
          return Step::Continue;
        }
      }
      bool wordGoesOn = !atEnd && (d_.isWordCharacter(c) || (d_.rules().enumerations && c == u'!'));
      KeywordAutomaton::Accept accept = wordGoesOn ? KeywordAutomaton::None : d_.automaton().accepts(static_cast<uint16_t>(sub));
      if (accept != KeywordAutomaton::None) {
        style = accept == KeywordAutomaton::Keyword ? style::Keyword : style::DataType;
        return ends(atEnd);
      }
      role = Role::Identifier;
      return Step::Retry;
    }
    case Role::Identifier:
      style = style::Identifier;
      if (atEnd)
        return ends(true);
      if (d_.isWordCharacter(c))
        return Step::Continue;
      if ((d_.rules().enumerations && c == u'!') || (c == u':' && lineStart)) {
        style = c == u'!' ? style::Enumeration : style::Label;
        role = Role::Between;
        return Step::EndAfter;
      }
      return ends(false);

    case Role::Count:
      break;
  }
  return ends(atEnd);
}

bool onlyBlanksFrom(const char16_t* text, int32_t from, int32_t length) noexcept {
  return std::all_of(text + from, text + length, Dialect::isBlank);
}

// Steps that consume nothing never repeat more often than this in a row; the bound only
// matters for a forged state word.
constexpr int MaxIdleSteps = 8;

// A long comment is cut into elements after a blank once this long, each starting in the comment's
// state: a rescan after an edit inside it then starts at the piece before the edit and meets the
// old pieces again soon after it, where one element would be scanned to its end on every key.
constexpr int32_t CommentPiece = 256;

bool inComment(Role role) noexcept { return role == Role::LineComment || role == Role::BlockComment; }

}  // namespace

int32_t scanElement(const Dialect& dialect, uint32_t& state, const char16_t* text, int32_t length,
                    int32_t& position) noexcept {
  if (!text || length < 0)
    length = 0;
  const int32_t start = std::clamp(position, 0, length);
  Machine machine(dialect, state);
  int32_t pos = start;
  bool continued = false;
  for (int idle = 0;;) {
    const bool atEnd = pos >= length;
    if (!atEnd && dialect.rules().continuation && text[pos] == u'&' && machine.role != Role::LineComment &&
        onlyBlanksFrom(text, pos + 1, length)) {
      pos = length;  // the "&" and the blanks after it join the element, whose state carries over
      continued = true;
      break;
    }
    const char16_t c = atEnd ? 0 : Dialect::lower(text[pos]);
    const Step step = machine.step(c, atEnd);
    if (step == Step::Continue && !atEnd) {
      ++pos;
      idle = 0;
      if (Dialect::isBlank(c) && pos - start >= CommentPiece && inComment(machine.role))
        break;
      continue;
    }
    if (step == Step::EndAfter && !atEnd) {
      ++pos;
      break;
    }
    if (step == Step::InvalidRun) {
      while (pos < length && dialect.isWordCharacter(Dialect::lower(text[pos])))
        ++pos;
      break;
    }
    // An element that ends before taking a character inside the line is only a change of
    // state: go on with the same character.
    const bool stateChangeOnly = step == Step::Retry || (step == Step::End && pos == start && !atEnd);
    if (!stateChangeOnly || ++idle > MaxIdleSteps)
      break;
  }
  if (pos == start && start < length)
    ++pos;  // never an empty element inside the line
  if (pos >= length && machine.role == Role::Between && !continued)
    machine.role = Role::LineStart;
  position = pos > start ? pos - 1 : start;
  state = machine.word();
  return machine.style;
}

}  // namespace wedit
