// Backtracking matcher. Instead of recursing as Spencer's regmatch does, it keeps the choices
// it may return to on an explicit stack, so the depth of a match costs heap entries, never
// machine stack. Each choice carries the case rule of its path, and every group position
// written is logged on the same stack and restored when the matcher backs out past it.
#include <algorithm>
#include <vector>

#include "CaseMap.h"
#include "LiteralScan.h"
#include "Regex.h"
#include "RegexPike.h"

namespace zv {
namespace {

bool Folded(RegexCase rule, bool ignoreCase) {
  return rule == RegexCase::Folded || (rule == RegexCase::Initial && ignoreCase);
}

class Matcher {
  // A place to come back to: the next alternative of a branch, a shorter run of a star or
  // plus, or a group position to restore.
  struct Choice {
    enum Kind : uint8_t { Alternative, Shorter, Restore };
    Kind kind;
    bool folded;
    int32_t node;      // Alternative: the branch to try; Shorter: the star or plus; Restore: the slot
    int32_t position;  // Alternative, Shorter: the input position; Restore: the old value
    int32_t count;     // Shorter: the run length now in use
  };

  const RegexProgram& program_;
  const char16_t* subject_;
  int32_t length_;
  bool startsLine_;
  int64_t steps_ = 0;
  int64_t stepLimit_;
  size_t choiceLimit_;
  std::vector<Choice> choices_;
  int32_t slots_[2 * RegexProgram::kGroups];  // starts, then ends
  bool overBudget_ = false;
  int32_t leadRunLength_ = 0;

public:
  Matcher(const RegexProgram& program, std::u16string_view subject, bool startsLine, int64_t stepLimit,
          size_t choiceLimit)
      : program_(program),
        subject_(subject.data()),
        length_(static_cast<int32_t>(subject.size())),
        startsLine_(startsLine),
        stepLimit_(stepLimit),
        choiceLimit_(choiceLimit) {
    std::fill(std::begin(slots_), std::end(slots_), -1);
  }

  int64_t Steps() const { return steps_; }
  // The run the program's leading star or plus took in the last try (0 without one).
  int32_t LeadRunLength() const { return leadRunLength_; }
  bool OverBudget() const { return overBudget_; }
  const int32_t* Slots() const { return slots_; }

  // Leaves the groups in Slots on success; on failure every slot is back to -1.
  bool Try(int32_t from, bool folded) {
    choices_.clear();
    leadRunLength_ = 0;
    if (!Walk(0, from, folded)) return false;
    slots_[0] = from;
    return true;
  }

private:
  bool Spend(int64_t steps = 1) {
    steps_ += steps;
    if (steps_ <= stepLimit_ && choices_.size() < choiceLimit_) return true;
    overBudget_ = true;
    return false;
  }

  bool Unit(int32_t at, char16_t expected, bool folded) const {
    char16_t unit = subject_[at];
    return unit == expected || (folded && LowerUnit(unit) == LowerUnit(expected));
  }

  // One unit of a simple node at the position.
  bool Single(const RegexNode& node, int32_t at, bool folded) const {
    if (at >= length_) return false;
    switch (node.op) {
      case RegexOp::Any:
        return true;
      case RegexOp::Exactly:
        return Unit(at, program_.literals[static_cast<size_t>(node.operand)], folded);
      case RegexOp::AnyOf:
      case RegexOp::AnyBut:
        return program_.classes[static_cast<size_t>(node.operand)].Matches(subject_[at], folded);
      default:
        return false;
    }
  }

  int32_t Run(const RegexNode& node, int32_t at, bool folded) {
    if (node.op == RegexOp::Any) return length_ - at;
    int32_t count = 0;
    while (Single(node, at + count, folded)) ++count;
    Spend(count);
    return count;
  }

  bool Literal(const RegexNode& node, int32_t& at, bool folded) const {
    if (node.length > length_ - at) return false;
    const char16_t* text = subject_ + at;
    if (folded) {
      const char16_t* lowered = program_.loweredLiterals.data() + node.operand;
      for (int32_t i = 0; i < node.length; ++i)
        if (LowerUnit(text[i]) != lowered[i]) return false;
    } else {
      // A loop rather than std::equal: literals are short, and a library memcmp call per try
      // costs more than the comparison.
      const char16_t* literal = program_.literals.data() + node.operand;
      for (int32_t i = 0; i < node.length; ++i)
        if (text[i] != literal[i]) return false;
    }
    at += node.length;
    return true;
  }

  // The longest count from `count` down to `least` after which the next unit may start the
  // literal that follows (any count when no literal follows), or -1.
  int32_t Fit(int32_t star, int32_t from, int32_t count, int32_t least, bool folded) {
    const RegexNode* next = program_.Next(&program_.nodes[static_cast<size_t>(star)]);
    for (int32_t tried = count; count >= least; --count) {
      if ((tried - count) % 64 == 63 && !Spend(64)) return -1;
      if (!next || next->op != RegexOp::Exactly) return count;
      if (from + count < length_ && Unit(from + count, program_.literals[static_cast<size_t>(next->operand)], folded))
        return count;
    }
    return -1;
  }

  void Record(int32_t slot, int32_t position) {
    choices_.push_back(Choice{Choice::Restore, false, slot, slots_[slot], 0});
    slots_[slot] = position;
  }

  bool Walk(int32_t index, int32_t at, bool folded) {
    const RegexNode* nodes = program_.nodes.data();
    for (;;) {
      if (!Spend()) return false;
      bool ok = true;
      const RegexNode& node = nodes[index];
      int32_t next = node.next ? index + node.next : -1;
      switch (node.op) {
        case RegexOp::End:
          slots_[RegexProgram::kGroups] = at;
          return true;
        case RegexOp::Bol:
          ok = startsLine_ && at == 0;
          break;
        case RegexOp::Eol:
          ok = at == length_;
          break;
        case RegexOp::Any:
        case RegexOp::AnyOf:
        case RegexOp::AnyBut:
          ok = Single(node, at, folded);
          at += ok;
          break;
        case RegexOp::Exactly:
          ok = Literal(node, at, folded);
          break;
        case RegexOp::Nothing:
        case RegexOp::Back:
          break;
        case RegexOp::CaseOn:
        case RegexOp::CaseOff:
          folded = node.op == RegexOp::CaseOn;
          break;
        case RegexOp::Open:
          Record(node.group, at);
          break;
        case RegexOp::Close:
          Record(RegexProgram::kGroups + node.group, at);
          break;
        case RegexOp::Branch:
          if (next >= 0 && nodes[next].op == RegexOp::Branch)
            choices_.push_back(Choice{Choice::Alternative, folded, next, at, 0});
          next = index + 1;
          break;
        case RegexOp::Star:
        case RegexOp::Plus: {
          int32_t least = node.op == RegexOp::Plus ? 1 : 0;
          int32_t run = Run(nodes[index + 1], at, folded);
          if (index == program_.leadRun) leadRunLength_ = run;
          int32_t count = Fit(index, at, run, least, folded);
          ok = count >= 0 && !overBudget_;
          if (ok) {
            choices_.push_back(Choice{Choice::Shorter, folded, index, at, count});
            at += count;
          }
          break;
        }
      }
      if (ok && next >= 0) {
        index = next;
        continue;
      }
      if (ok || overBudget_) return false;  // ok here: a node without successor, a broken program
      if (!Back(index, at, folded)) return false;
    }
  }

  // Resumes at the newest choice left; false when none is left.
  bool Back(int32_t& index, int32_t& at, bool& folded) {
    while (!choices_.empty()) {
      Choice& choice = choices_.back();
      if (overBudget_ || !Spend()) return false;
      switch (choice.kind) {
        case Choice::Restore:
          slots_[choice.node] = choice.position;
          choices_.pop_back();
          break;
        case Choice::Alternative: {
          const RegexNode& branch = program_.nodes[static_cast<size_t>(choice.node)];
          index = choice.node + 1;
          at = choice.position;
          folded = choice.folded;
          const RegexNode* next = program_.Next(&branch);
          if (next && next->op == RegexOp::Branch)
            choice.node = static_cast<int32_t>(next - program_.nodes.data());
          else
            choices_.pop_back();
          return true;
        }
        case Choice::Shorter: {
          const RegexNode& star = program_.nodes[static_cast<size_t>(choice.node)];
          int32_t least = star.op == RegexOp::Plus ? 1 : 0;
          int32_t count = Fit(choice.node, choice.position, choice.count - 1, least, choice.folded);
          if (overBudget_) return false;
          if (count < 0) {
            choices_.pop_back();
            break;
          }
          choice.count = count;
          index = choice.node + star.next;
          at = choice.position + count;
          folded = choice.folded;
          return true;
        }
      }
    }
    return false;
  }
};

bool MayStart(const RegexProgram& program, char16_t unit) {
  char16_t lowered = LowerUnit(unit);
  return lowered < 256 ? (program.startLow[lowered >> 6] >> (lowered & 63)) & 1 : program.startHigh;
}

// The places a match may start at, from the shortcuts alone: each found place is only worth a
// try, and every place skipped is sure to fail, so the matches found are the same as trying
// every place.
class Starts {
  struct Literal {
    LiteralScan scan;
    int32_t minBefore = 0;
    int32_t maxBefore = -1;
  };
  const RegexProgram& program_;
  std::u16string_view subject_;
  Literal lead_, must_;
  bool hasLead_, hasMust_;
  int32_t mustAt_ = -1;  // the first place of the must literal at or after the place asked for

  Literal Prepare(const RegexLiteral& literal, bool ignoreCase) const {
    bool folded = Folded(literal.rule, ignoreCase);
    const std::u16string& pool = folded ? program_.loweredLiterals : program_.literals;
    std::u16string_view text(pool.data() + literal.offset, static_cast<size_t>(literal.length));
    LiteralScan scan{text, folded, ExactUnit(text.front()), ExactUnit(text.back())};
    if (folded) {
      scan.first = literal.foldedFirst;
      scan.last = literal.foldedLast;
    }
    return {scan, literal.minBefore, literal.maxBefore};
  }

public:
  Starts(const RegexProgram& program, std::u16string_view subject, bool ignoreCase)
      : program_(program),
        subject_(subject),
        hasLead_(program.lead.offset >= 0),
        hasMust_(program.must.offset >= 0) {
    if (hasLead_) lead_ = Prepare(program.lead, ignoreCase);
    if (hasMust_) must_ = Prepare(program.must, ignoreCase);
  }

  // The first place at or after `from` worth a try, or -1. An anchored pattern is tried at 0
  // alone, which costs less than scanning the subject for its literals.
  int32_t Next(int32_t from) {
    if (program_.anchored) return from == 0 && (!hasLead_ || LiteralAt(subject_, 0, lead_.scan)) ? 0 : -1;
    auto length = static_cast<int32_t>(subject_.size());
    while (from <= length) {
      if (hasMust_) {
        // No match starts at `from` or later unless the must literal lies at least minBefore
        // units on; and none starts more than maxBefore units before it.
        if (mustAt_ < from + must_.minBefore) {
          mustAt_ = FindLiteral(subject_, from + must_.minBefore, must_.scan);
          if (mustAt_ < 0) return -1;
        }
        if (must_.maxBefore >= 0) from = std::max(from, mustAt_ - must_.maxBefore);
      }
      if (hasLead_) {
        from = FindLiteral(subject_, from, lead_.scan);
        if (from < 0) return -1;
      } else if (program_.startKnown) {
        for (; from < length; ++from) {
          char16_t unit = subject_[static_cast<size_t>(from)];
          if (unit < 256 ? (program_.startRaw[unit >> 6] >> (unit & 63)) & 1 : MayStart(program_, unit)) break;
        }
        if (from == length) return -1;  // a match would need a unit here
      }
      if (!hasMust_ || mustAt_ >= from + must_.minBefore) return from;
    }
    return -1;
  }
};

}  // namespace

RegexResult RegexRun(RegexProgram& program, std::u16string_view subject, bool startsLine, bool ignoreCase,
                     RegexBudget& budget) {
  if (subject.size() >= static_cast<size_t>(INT32_MAX)) return RegexResult::NoMatch;
  Starts starts(program, subject, ignoreCase);
  int32_t from = starts.Next(0);
  if (from < 0) return RegexResult::NoMatch;
  int64_t free = budget.stepsPerUnit * (static_cast<int64_t>(subject.size()) + 1);
  Matcher matcher(program, subject, startsLine, free + std::max<int64_t>(budget.extraSteps, 0), budget.maxBacktrack);
  bool found = false;
  for (; from >= 0; from = starts.Next(from + std::max(matcher.LeadRunLength(), 1))) {
    found = matcher.Try(from, ignoreCase);
    if (found || matcher.OverBudget() || program.anchored) break;
  }
  budget.extraSteps -= std::max<int64_t>(matcher.Steps() - free, 0);
  // Past the budget the linear matcher decides, with the same answer the backtracking one
  // would have given.
  int32_t linear[2 * RegexProgram::kGroups];
  const int32_t* slots = matcher.Slots();
  if (matcher.OverBudget()) {
    found = RegexPikeRun(program, subject, startsLine, ignoreCase, linear);
    slots = linear;
  }
  if (!found) return RegexResult::NoMatch;
  int32_t matchStart = slots[0];
  program.matchStart = matchStart;
  program.matchText.assign(subject.substr(static_cast<size_t>(matchStart),
                                          static_cast<size_t>(slots[RegexProgram::kGroups] - matchStart)));
  for (int group = 0; group < RegexProgram::kGroups; ++group) {
    bool took = slots[group] >= 0 && slots[RegexProgram::kGroups + group] >= 0;
    program.start[group] = took ? slots[group] - matchStart : -1;
    program.end[group] = took ? slots[RegexProgram::kGroups + group] - matchStart : -1;
  }
  return RegexResult::Match;
}

int RegexExec(RegexProgram& program, std::u16string_view subject, bool startsLine, bool ignoreCase) {
  RegexBudget budget;
  return RegexRun(program, subject, startsLine, ignoreCase, budget) == RegexResult::Match ? 1 : 0;
}

}  // namespace zv
