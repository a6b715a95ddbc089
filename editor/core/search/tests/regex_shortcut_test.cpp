// The shortcuts that skip start places and whole subjects (the literal a match starts with, the
// literal every match contains, the set of first units, the anchor) must never change a match:
// the same program with its shortcuts taken away, and the linear matcher, are the references.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CaseMap.h"
#include "LiteralScan.h"
#include "Regex.h"
#include "RegexPike.h"
#include "regex_test_support.h"

namespace zv {
namespace {

// The groups of a run as "start-end" per group, or "no match".
std::string Groups(const RegexProgram& program, bool matched) {
  if (!matched) return "no match";
  std::string out;
  for (int group = 0; group < RegexProgram::kGroups; ++group) out += test::Span(program, group) + " ";
  return out;
}

// A small budget, so that costly random patterns soon go to the linear matcher.
bool Run(RegexProgram& program, std::u16string_view subject, bool ignoreCase) {
  RegexBudget budget;
  budget.extraSteps = 1 << 12;
  budget.maxBacktrack = 1 << 12;
  return RegexRun(program, subject, true, ignoreCase, budget) == RegexResult::Match;
}

std::string WithShortcuts(RegexProgram& program, std::u16string_view subject, bool ignoreCase) {
  return Groups(program, Run(program, subject, ignoreCase));
}

std::string WithoutShortcuts(const RegexProgram& compiled, std::u16string_view subject, bool ignoreCase) {
  RegexProgram plain = compiled;
  plain.lead = RegexLiteral{};
  plain.must = RegexLiteral{};
  plain.leadRun = -1;
  plain.startKnown = false;
  plain.anchored = false;
  return Groups(plain, Run(plain, subject, ignoreCase));
}

std::string Linear(const RegexProgram& program, std::u16string_view subject, bool ignoreCase) {
  int32_t slots[2 * RegexProgram::kGroups];
  if (!RegexPikeRun(program, subject, true, ignoreCase, slots)) return "no match";
  std::string out;
  for (int group = 0; group < RegexProgram::kGroups; ++group) {
    int32_t start = slots[group], end = slots[RegexProgram::kGroups + group];
    out += (start < 0 || end < 0 ? std::string("none") : std::to_string(start) + "-" + std::to_string(end)) + " ";
  }
  return out;
}

// Cases where a wrong shortcut would miss or move a match: literals that only some ways through
// the pattern pass, optional pieces, case rules, empty matches, subjects around the width of one
// scanned block.
TEST(RegexShortcuts, KeepTheMatchesOfTheTable) {
  struct Case {
    std::u16string pattern;
    std::u16string subject;
    bool ignoreCase;
    std::string span;
  };
  const std::u16string block(16, u'.');
  const Case cases[] = {
      {u"(needle|x)y", u"..xy", false, "2-4"},  // a literal in one alternative is not required
      {u"(ab|cd|needle)_", u"cd_ needle_", false, "0-3"},
      {u"ab?c", u"ac", false, "0-2"},
      {u"(abc)?d", u"abd", false, "2-3"},
      {u"x*needle", u"neeneedle", false, "3-9"},
      {u"(ab)*c", u"abababc", false, "0-7"},
      {u"(ab)+c", u"aabc", false, "1-4"},
      {u"a+b", u"aaab", false, "0-4"},
      {u"[0-9]+x", u"12 34x", false, "3-6"},
      {u"[0-9]+x", u"1999 42x", false, "5-8"},  // a failed run is not tried again inside
      {u"a*ab", u"aaaab", false, "0-5"},
      {u"x*y", u"xxxzxy", false, "4-6"},
      {u".*b", u"aaab", false, "0-4"},
      {u"~a+b", u"AaAxaAB", false, "4-7"},
      {u"(a*)(b)", u"aacab", false, "3-5"},
      {u"..abc", u"abc", false, "no match"},
      {u"..abc", u"xabcabc", false, "2-7"},  // the must literal's first place is too early
      {u"a.c.e", u"abcabcde", false, "3-8"},
      {u"sel.*hay", u"select hay", false, "0-10"},
      {u"sel.*hay", u"hay select", false, "no match"},
      {u"needle", u"NEEDLE", true, "0-6"},
      {u"needle", u"NEEDLE", false, "no match"},
      {u"@needle", u"NEEDLE", true, "no match"},
      {u"~NEEDLE", u"xneedle", false, "1-7"},
      {u"ab~cd", u"abCD", false, "0-4"},
      {u"~ab@cd", u"ABcd ABCD", false, "0-4"},
      {u"~ab@cd", u"ABCD", false, "no match"},
      {u"(a|~b)cd", u"BCD", false, "0-3"},  // the switch on one way leaves the rule open
      {u"(a|~b)cd", u"aCD", false, "no match"},
      {u"(~a|b)cd", u"ACD", false, "0-3"},
      {u"k", u"\u212A", true, "0-1"},  // the Kelvin sign lowers to k
      {u"sk", u"S\u212A", true, "0-2"},
      {u"\u212A", u"k", true, "0-1"},
      {u"\u00E9t\u00E9", u"\u00C9T\u00C9", true, "0-3"},
      {u"x*", u"abc", false, "0-0"},  // empty matches
      {u"(ab)*", u"", false, "0-0"},
      {u"a?", u"", false, "0-0"},
      {u"$", u"abc", false, "3-3"},
      {u"c$", u"cabc", false, "3-4"},
      {u"^abc", u"xabc", false, "no match"},
      {u"a*^b", u"b", false, "0-1"},
      {u"a*^b", u"ab", false, "no match"},
      {u"(^a|b)c", u"xbc", false, "1-3"},
      {u"needle", block.substr(0, 5) + u"needle", false, "5-11"},  // across the boundary of a block
      {u"needle", block + u"needl", false, "no match"},       // cut by the subject's end
      {u"needle", block + u"NEEDLE" + block, true, "16-22"},
      {u"e", block + u"E", true, "16-17"},
      {u"\u212A", block + u"xk", true, "17-18"},
      {u"..needle", block + u"needle", false, "14-22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Narrow(c.pattern) + " on \"" + test::Narrow(c.subject) + "\"");
    EXPECT_EQ(test::Find(c.pattern, c.subject, true, c.ignoreCase), c.span);
    auto program = RegexCompile(c.pattern);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(WithShortcuts(*program, c.subject, c.ignoreCase), WithoutShortcuts(*program, c.subject, c.ignoreCase));
  }
}

// Random patterns of literals, classes, groups, alternatives, repeats, anchors and case
// switches over a small alphabet, on random subjects (some longer than several scanned blocks):
// every match and group as without shortcuts and as the linear matcher finds it.
TEST(RegexShortcuts, AgreeWithTheMatcherWithoutThemOnRandomPatterns) {
  std::mt19937 random(20261217);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::u16string letters = u"abcAB\u212Ak";
  std::function<std::u16string(int)> alternatives;
  auto piece = [&](int depth) {
    std::u16string atom;
    switch (pick(depth > 0 ? 9 : 7)) {
      case 0: case 1: case 2:
        for (int n = 1 + pick(3); n > 0; --n) atom += letters[static_cast<size_t>(pick(static_cast<int>(letters.size())))];
        break;
      case 3: atom = u"."; break;
      case 4: atom = pick(2) ? u"[a-c]" : u"[^bK]"; break;
      case 5: atom = pick(2) ? u"~" : u"@"; return atom;
      case 6: atom = pick(4) ? u"" : pick(2) ? u"^" : u"$"; return atom;
      default: atom = u"(" + alternatives(depth - 1) + u")"; break;
    }
    const char16_t* repeats[] = {u"", u"", u"", u"*", u"+", u"?"};
    return atom + repeats[pick(6)];
  };
  alternatives = [&](int depth) {
    std::u16string out;
    for (int alternative = 1 + (pick(3) == 0); alternative > 0; --alternative) {
      for (int n = 1 + pick(4); n > 0; --n) out += piece(depth);
      if (alternative > 1) out += u"|";
    }
    return out;
  };
  int failures = 0;
  for (int round = 0; round < 800 && failures < 10; ++round) {
    std::u16string pattern = alternatives(2);
    auto program = RegexCompile(pattern);
    if (!program) continue;
    for (int s = 0; s < 6; ++s) {
      std::u16string subject;
      size_t size = static_cast<size_t>(s < 4 ? pick(12) : pick(60));
      for (size_t i = 0; i < size; ++i) subject += (letters + u"x.")[static_cast<size_t>(pick(9))];
      for (bool ignoreCase : {false, true}) {
        std::string reference = WithoutShortcuts(*program, subject, ignoreCase);
        std::string found = WithShortcuts(*program, subject, ignoreCase);
        std::string linear = Linear(*program, subject, ignoreCase);
        if (found != reference || linear != reference) {
          ADD_FAILURE() << test::Narrow(pattern) << " on \"" << test::Narrow(subject) << "\""
                        << (ignoreCase ? " ignoring case" : "") << ": " << found << " / without shortcuts "
                        << reference << " / linear " << linear;
          ++failures;
        }
      }
    }
  }
}

// The scan itself, against a plain search, on every start place of a text with near misses.
TEST(RegexShortcuts, LiteralScanFindsEveryPlace) {
  const std::u16string text = u"xneedlneedle NEEDLE needle\u212Aey nEeDlE ne" + std::u16string(20, u'e') + u"needle";
  for (bool folded : {false, true}) {
    for (std::u16string literal : {u"needle", u"n", u"ee", u"ke", u"dle ", u"le"}) {
      std::u16string lowered = literal;
      if (folded) LowerText(lowered);
      LiteralScan scan = ScanFor(lowered, folded);
      for (int32_t from = 0; from <= static_cast<int32_t>(text.size()) + 1; ++from) {
        int32_t expected = -1;
        for (size_t at = static_cast<size_t>(from); at + literal.size() <= text.size() && expected < 0; ++at) {
          bool same = true;
          for (size_t i = 0; i < literal.size() && same; ++i)
            same = folded ? LowerUnit(text[at + i]) == lowered[i] : text[at + i] == literal[i];
          if (same) expected = static_cast<int32_t>(at);
        }
        ASSERT_EQ(FindLiteral(text, from, scan), expected)
            << test::Narrow(literal) << (folded ? " folded" : "") << " from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace zv
