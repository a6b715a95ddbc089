// A compiled regular expression: a program of nodes that the backtracking matcher walks,
// the shortcuts that let it skip hopeless start positions (and hopeless subjects), and the
// groups of the last match.
//
// Nodes follow Henry Spencer's design: each node has an opcode and a link to the node after
// it (a relative offset, 0 for none, negative for a loop back); a branch's alternative and
// the operand of star and plus are the node right after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LiteralScan.h"
#include "RegexClass.h"

namespace zv {

enum class RegexOp : uint8_t {
  End,       // the match succeeds
  Bol,       // only where the subject starts a line
  Eol,       // only at the subject's end
  Any,       // any one unit
  AnyOf,     // one unit of the class
  AnyBut,    // one unit outside the class (not the end)
  Branch,    // alternatives chained by their links; the alternative is the next node
  Back,      // loop back
  Exactly,   // a literal
  Nothing,   // matches empty
  Star,      // the simple operand node 0 or more times
  Plus,      // the simple operand node 1 or more times
  CaseOn,    // case-insensitive matching from here on
  CaseOff,   // exact matching from here on
  Open,      // records the start of a group
  Close,     // records the end of a group
};

struct RegexNode {
  RegexOp op;
  uint8_t group = 0;    // Open, Close
  int32_t next = 0;     // relative offset of the next node, 0 for none
  int32_t operand = 0;  // Exactly: offset in the literal pool; AnyOf, AnyBut: class index
  int32_t length = 0;   // Exactly: units of the literal
};

// How a shortcut literal is compared: with the case rule the caller starts with, exactly, or
// lowered on both sides (also where a case switch earlier in the pattern leaves it open).
enum class RegexCase : uint8_t { Initial, Exact, Folded };

// A literal on the pattern's main path, which every match passes: it starts between minBefore
// and maxBefore units after the match start (maxBefore -1: any number). foldedFirst and
// foldedLast hold the units lowering to its first and last units, for scanning regardless of case.
struct RegexLiteral {
  int32_t offset = -1;  // in the literal pools; -1 for none
  int32_t length = 0;
  RegexCase rule = RegexCase::Initial;
  int32_t minBefore = 0;
  int32_t maxBefore = -1;
  FoldSet foldedFirst;
  FoldSet foldedLast;
};

struct RegexProgram {
  static constexpr int kGroups = 20;  // group 0 is the whole match, 1..19 the parenthesised groups

  std::vector<RegexNode> nodes;
  std::u16string literals;        // the literals' units
  std::u16string loweredLiterals;  // the same, lowered
  std::vector<RegexClass> classes;

  // Tried at the subject start only (the main path of the pattern passes a ^).
  bool anchored = false;
  // When startKnown, every match starts with a unit whose lowered form is in startLow (below
  // 256) or, with startHigh, may be any unit whose lowered form is from 256 up.
  bool startKnown = false;
  bool startHigh = false;
  uint64_t startLow[4] = {};
  uint64_t startRaw[4] = {};  // the units below 256 that may start a match, as they stand (not lowered)
  // A star or plus every match starts with (its node), or -1: once a try from a place fails,
  // the tries from the rest of its run would only retrace the same continuations.
  int32_t leadRun = -1;
  RegexLiteral lead;  // the literal every match starts with
  RegexLiteral must;  // the longest literal every match contains, when it is not the lead

  // The last match: group n spans [start[n], end[n]) of matchText, -1 when it took no part.
  std::u16string matchText;
  int32_t matchStart = -1;  // where matchText began in its subject
  int32_t start[kGroups] = {};
  int32_t end[kGroups] = {};

  const RegexNode* Next(const RegexNode* node) const noexcept { return node->next ? node + node->next : nullptr; }
};

}  // namespace zv
