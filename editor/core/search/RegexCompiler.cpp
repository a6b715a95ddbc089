// Pattern compiler: recursive descent in Henry Spencer's shape (reg, branch, piece, atom),
// emitting into one node vector with relative links, so that inserting a node before the
// atom just emitted (for star, plus and the loops) leaves every link inside it valid.
#include <string_view>

#include "CaseMap.h"
#include "Regex.h"

namespace zv {
namespace {

constexpr std::u16string_view kSpecial = u"^$\\.[()|?+*~@";

bool IsRepeat(char16_t unit) { return unit == u'*' || unit == u'+' || unit == u'?'; }

enum Flag : int {
  kHasWidth = 1,  // matches at least one unit
  kSimple = 2,    // one unit wide, fit for the star and plus nodes
  kStarts = 4,    // starts with a piece under * or ?
};

class Compiler {
  std::u16string_view pattern_;
  size_t at_ = 0;
  int groups_ = 1;
  bool failed_ = false;
  bool hasCaseSwitch_ = false;
  RegexProgram& program_;

public:
  Compiler(std::u16string_view pattern, RegexProgram& program) : pattern_(pattern), program_(program) {}

  bool Compile() {
    int flags = 0;
    if (Reg(false, flags) < 0) return false;
    Shortcuts(flags);
    return true;
  }

private:
  bool AtEnd() const { return at_ >= pattern_.size(); }
  char16_t Peek() const { return AtEnd() ? u'\0' : pattern_[at_]; }

  int Fail() {
    failed_ = true;
    return -1;
  }

  int Emit(RegexOp op) {
    program_.nodes.push_back(RegexNode{op});
    return static_cast<int>(program_.nodes.size() - 1);
  }

  void Insert(RegexOp op, int at) { program_.nodes.insert(program_.nodes.begin() + at, RegexNode{op}); }

  void Tail(int from, int to) {
    int last = from;
    while (program_.nodes[last].next != 0) last += program_.nodes[last].next;
    program_.nodes[last].next = to - last;
  }

  // Tail of the alternative of a branch.
  void OpTail(int branch, int to) {
    if (branch >= 0 && program_.nodes[branch].op == RegexOp::Branch) Tail(branch + 1, to);
  }

  int Reg(bool paren, int& flags) {
    flags = kHasWidth;
    int group = 0;
    int first = -1;
    if (paren) {
      if (groups_ >= RegexProgram::kGroups) return Fail();
      group = groups_++;
      first = Emit(RegexOp::Open);
      program_.nodes[first].group = static_cast<uint8_t>(group);
    }
    for (bool more = true; more;) {
      int branchFlags = 0;
      int branch = Branch(branchFlags);
      if (branch < 0) return -1;
      if (first >= 0)
        Tail(first, branch);
      else
        first = branch;
      if (!(branchFlags & kHasWidth)) flags &= ~kHasWidth;
      flags |= branchFlags & kStarts;
      more = Peek() == u'|' && !AtEnd();
      if (more) ++at_;
    }
    int ender = Emit(paren ? RegexOp::Close : RegexOp::End);
    program_.nodes[ender].group = static_cast<uint8_t>(group);
    Tail(first, ender);
    for (int node = first; node >= 0;) {
      OpTail(node, ender);
      int next = program_.nodes[node].next;
      node = next ? node + next : -1;
    }
    if (paren) {
      if (AtEnd() || pattern_[at_] != u')') return Fail();
      ++at_;
    } else if (!AtEnd()) {
      return Fail();  // a ) without (
    }
    return first;
  }

  int Branch(int& flags) {
    flags = 0;
    int branch = Emit(RegexOp::Branch);
    int chain = -1;
    bool leading = true;  // case switches before the first real piece do not count as its start
    while (!AtEnd() && Peek() != u'|' && Peek() != u')') {
      int pieceFlags = 0;
      bool caseSwitch = Peek() == u'~' || Peek() == u'@';
      int piece = Piece(pieceFlags);
      if (piece < 0) return -1;
      flags |= pieceFlags & kHasWidth;
      if (leading) flags |= pieceFlags & kStarts;
      leading = leading && caseSwitch;
      if (chain >= 0) Tail(chain, piece);
      chain = piece;
    }
    if (chain < 0) Emit(RegexOp::Nothing);
    return branch;
  }

  int Piece(int& flags) {
    int atomFlags = 0;
    int atom = Atom(atomFlags);
    if (atom < 0) return -1;
    char16_t op = Peek();
    if (AtEnd() || !IsRepeat(op)) {
      flags = atomFlags;
      return atom;
    }
    if (!(atomFlags & kHasWidth) && op != u'?') return Fail();
    flags = op != u'+' ? kStarts : kHasWidth;
    if (op == u'*' && (atomFlags & kSimple)) {
      Insert(RegexOp::Star, atom);
    } else if (op == u'*') {
      // x* as a branch: either x looping back to the branch, or nothing.
      Insert(RegexOp::Branch, atom);
      OpTail(atom, Emit(RegexOp::Back));
      OpTail(atom, atom);
      Tail(atom, Emit(RegexOp::Branch));
      Tail(atom, Emit(RegexOp::Nothing));
    } else if (op == u'+' && (atomFlags & kSimple)) {
      Insert(RegexOp::Plus, atom);
    } else if (op == u'+') {
      // x+ as x followed by a branch that loops back or falls through.
      int next = Emit(RegexOp::Branch);
      Tail(atom, next);
      Tail(Emit(RegexOp::Back), atom);
      Tail(next, Emit(RegexOp::Branch));
      Tail(atom, Emit(RegexOp::Nothing));
    } else {
      // x? as a branch of x or nothing.
      Insert(RegexOp::Branch, atom);
      Tail(atom, Emit(RegexOp::Branch));
      int nothing = Emit(RegexOp::Nothing);
      Tail(atom, nothing);
      OpTail(atom, nothing);
    }
    ++at_;
    if (!AtEnd() && IsRepeat(Peek())) return Fail();
    return atom;
  }

  int Literal(std::u16string_view units) {
    int node = Emit(RegexOp::Exactly);
    program_.nodes[node].operand = static_cast<int32_t>(program_.literals.size());
    program_.nodes[node].length = static_cast<int32_t>(units.size());
    program_.literals.append(units);
    return node;
  }

  int Atom(int& flags) {
    flags = 0;
    char16_t unit = pattern_[at_++];
    switch (unit) {
      case u'^':
        return Emit(RegexOp::Bol);
      case u'$':
        return Emit(RegexOp::Eol);
      case u'.':
        flags = kHasWidth | kSimple;
        return Emit(RegexOp::Any);
      case u'[':
        flags = kHasWidth | kSimple;
        return Class();
      case u'(': {
        int inner = 0;
        int group = Reg(true, inner);
        flags = inner & (kHasWidth | kStarts);
        return group;
      }
      case u'?':
      case u'+':
      case u'*':
        return Fail();  // nothing to repeat
      case u'~':
      case u'@':
        if (AtEnd()) return Fail();
        hasCaseSwitch_ = true;
        return Emit(unit == u'~' ? RegexOp::CaseOn : RegexOp::CaseOff);
      case u'\\': {
        if (AtEnd()) return Fail();
        char16_t escaped = pattern_[at_++];
        flags = kHasWidth | kSimple;
        return Literal(std::u16string_view(escaped == u't' ? u"\t" : &escaped, 1));
      }
      default: {
        size_t from = at_ - 1;
        size_t stop = pattern_.find_first_of(kSpecial, from);
        if (stop == std::u16string_view::npos) stop = pattern_.size();
        size_t length = stop - from;
        // A repetition after a run applies to its last unit only.
        if (length > 1 && stop < pattern_.size() && IsRepeat(pattern_[stop])) --length;
        flags = kHasWidth | (length == 1 ? kSimple : 0);
        at_ = from + length;
        return Literal(pattern_.substr(from, length));
      }
    }
  }

  // After the [ ; a ] or - first (after ^) is a member, a - before ] too; \t is TAB and any
  // other backslash a member of its own.
  int Class() {
    bool negated = !AtEnd() && pattern_[at_] == u'^';
    if (negated) ++at_;
    RegexClass set(negated);
    int32_t last = -1;  // the member before a -
    auto add = [&](char16_t unit) {
      set.Add(unit, unit);
      last = unit;
    };
    if (!AtEnd() && (pattern_[at_] == u']' || pattern_[at_] == u'-')) add(pattern_[at_++]);
    while (!AtEnd() && pattern_[at_] != u']') {
      char16_t unit = pattern_[at_++];
      if (unit == u'-') {
        if (AtEnd() || pattern_[at_] == u']' || last < 0) {
          add(u'-');
          continue;
        }
        char16_t end = pattern_[at_++];
        if (last > end) return Fail();
        if (last < end) set.Add(static_cast<char16_t>(last + 1), end);
        last = end;
      } else if (unit == u'\\' && Peek() == u't' && !AtEnd()) {
        ++at_;
        add(u'\t');
      } else {
        add(unit);
      }
    }
    if (AtEnd()) return Fail();  // [ without ]
    ++at_;
    set.Finish();
    int node = Emit(negated ? RegexOp::AnyBut : RegexOp::AnyOf);
    program_.nodes[node].operand = static_cast<int32_t>(program_.classes.size());
    program_.classes.push_back(std::move(set));
    return node;
  }

  void AddStart(char16_t unit) {
    char16_t lowered = LowerUnit(unit);
    if (lowered < 256)
      program_.startLow[lowered >> 6] |= uint64_t{1} << (lowered & 63);
    else
      program_.startHigh = true;
  }

  // Collects the units a match from `node` can start with; false when any unit can (or the
  // empty string can match), or when the walk grows too long.
  bool StartUnits(int node, int& budget) {
    const auto& nodes = program_.nodes;
    while (node >= 0 && --budget > 0) {
      const RegexNode& at = nodes[static_cast<size_t>(node)];
      int next = at.next ? node + at.next : -1;
      switch (at.op) {
        case RegexOp::Exactly:
          AddStart(program_.literals[static_cast<size_t>(at.operand)]);
          return true;
        case RegexOp::AnyOf: {
          const RegexClass& set = program_.classes[static_cast<size_t>(at.operand)];
          for (unsigned unit = 0; unit < 256; ++unit)
            if (set.Matches(static_cast<char16_t>(unit), false) || set.Matches(static_cast<char16_t>(unit), true))
              AddStart(static_cast<char16_t>(unit));
          program_.startHigh = true;
          return true;
        }
        case RegexOp::Plus:
          return StartUnits(node + 1, budget);
        case RegexOp::Star:
          if (!StartUnits(node + 1, budget)) return false;
          break;
        case RegexOp::Branch:
          if (next >= 0 && nodes[static_cast<size_t>(next)].op == RegexOp::Branch) {
            for (int alternative = node; alternative >= 0;) {
              const RegexNode& branch = nodes[static_cast<size_t>(alternative)];
              if (branch.op != RegexOp::Branch || !StartUnits(alternative + 1, budget)) return false;
              alternative = branch.next ? alternative + branch.next : -1;
              if (alternative >= 0 && nodes[static_cast<size_t>(alternative)].op != RegexOp::Branch) break;
            }
            return true;
          }
          next = node + 1;
          break;
        case RegexOp::Open:
        case RegexOp::Close:
        case RegexOp::CaseOn:
        case RegexOp::CaseOff:
        case RegexOp::Bol:
        case RegexOp::Nothing:
        case RegexOp::Back:
          break;
        default:
          return false;  // any unit, or the end
      }
      node = next;
    }
    return false;
  }

  // The first unit, anchoring and the must-contain literal of a pattern of one alternative;
  // the set of first units of any pattern.
  void Shortcuts(int flags) {
    int budget = 256;
    program_.startKnown = StartUnits(0, budget);
    auto& nodes = program_.nodes;
    if (nodes[static_cast<size_t>(nodes[0].next)].op != RegexOp::End) return;
    int node = 1;
    RegexCase rule = RegexCase::Initial;
    while (nodes[node].op == RegexOp::CaseOn || nodes[node].op == RegexOp::CaseOff) {
      rule = nodes[node].op == RegexOp::CaseOn ? RegexCase::Folded : RegexCase::Exact;
      node += nodes[node].next;
    }
    if (nodes[node].op == RegexOp::Exactly) {
      program_.firstKnown = true;
      program_.firstUnit = program_.literals[static_cast<size_t>(nodes[node].operand)];
      program_.firstCase = rule;
    } else if (nodes[node].op == RegexOp::Bol) {
      program_.anchored = true;
    }
    if (!(flags & kStarts)) return;
    rule = RegexCase::Initial;
    for (node = 1; node >= 0; node = nodes[node].next ? node + nodes[node].next : -1) {
      switch (nodes[node].op) {
        case RegexOp::CaseOn:
          rule = RegexCase::Folded;
          break;
        case RegexOp::CaseOff:
          rule = RegexCase::Exact;
          break;
        case RegexOp::Branch:
          // A switch inside a group or loop leaves the rule open: compare lowered.
          if (hasCaseSwitch_) rule = RegexCase::Folded;
          break;
        case RegexOp::Exactly:
          if (nodes[node].length >= program_.mustLength) {
            program_.mustOffset = nodes[node].operand;
            program_.mustLength = nodes[node].length;
            program_.mustCase = rule;
          }
          break;
        default:
          break;
      }
    }
  }
};

}  // namespace

std::unique_ptr<RegexProgram> RegexCompile(std::u16string_view pattern) {
  auto program = std::make_unique<RegexProgram>();
  if (!Compiler(pattern, *program).Compile()) return nullptr;
  program->loweredLiterals = program->literals;
  LowerText(program->loweredLiterals);
  for (int32_t& position : program->start) position = -1;
  for (int32_t& position : program->end) position = -1;
  return program;
}

}  // namespace zv
