// Pattern compiler: recursive descent in Henry Spencer's shape (reg, branch, piece, atom),
// emitting into one node vector with relative links, so that inserting a node before the
// atom just emitted (for star, plus and the loops) leaves every link inside it valid.
#include <algorithm>
#include <climits>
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
    int budget = 256;
    program_.startKnown = StartUnits(0, budget);
    MainPath();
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
    while (!AtEnd() && Peek() != u'|' && Peek() != u')') {
      int pieceFlags = 0;
      int piece = Piece(pieceFlags);
      if (piece < 0) return -1;
      flags |= pieceFlags & kHasWidth;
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
    flags = op != u'+' ? 0 : kHasWidth;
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
        flags = inner & kHasWidth;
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

  // The least and most units a piece of the pattern takes (max -1: no limit).
  struct Width {
    int32_t min = 0;
    int32_t max = 0;
  };

  // Walks the main path of the pattern: the nodes every match passes, in order. It goes into
  // groups of one alternative and over loops, optional pieces and groups of several
  // alternatives, which a match may pass in more than one way. On the way it notes a ^ (the
  // match must start the subject), the literal a match starts with, and the longest literal
  // every match contains, with how far into the match each may start.
  void MainPath() {
    const auto& nodes = program_.nodes;
    RegexCase rule = RegexCase::Initial;
    int32_t minBefore = 0;
    int32_t maxBefore = 0;  // -1: unbounded
    RegexLiteral longest;
    auto literal = [&](const RegexNode& node) {
      RegexLiteral found{node.operand, node.length, rule, minBefore, maxBefore};
      if (maxBefore == 0 && program_.lead.offset < 0) program_.lead = found;
      if (node.length >= longest.length) longest = found;  // the later of equal lengths
    };
    for (int node = 0; node >= 0;) {
      const RegexNode& at = nodes[static_cast<size_t>(node)];
      int next = at.next ? node + at.next : -1;
      Width width;
      switch (at.op) {
        case RegexOp::End:
          next = -1;
          break;
        case RegexOp::Bol:
          program_.anchored = true;  // positions never go back, so the match starts at 0
          break;
        case RegexOp::CaseOn:
        case RegexOp::CaseOff:
          rule = at.op == RegexOp::CaseOn ? RegexCase::Folded : RegexCase::Exact;
          break;
        case RegexOp::Exactly:
          literal(at);
          width = {at.length, at.length};
          break;
        case RegexOp::Any:
        case RegexOp::AnyOf:
        case RegexOp::AnyBut:
          width = {1, 1};
          break;
        case RegexOp::Plus:
          if (nodes[static_cast<size_t>(node + 1)].op == RegexOp::Exactly) literal(nodes[static_cast<size_t>(node + 1)]);
          [[fallthrough]];
        case RegexOp::Star:
          if (maxBefore == 0) program_.leadRun = node;
          width = {at.op == RegexOp::Plus ? 1 : 0, -1};
          break;
        case RegexOp::Branch:
          if (next >= 0 && nodes[static_cast<size_t>(next)].op == RegexOp::Branch) {
            next = Join(node);
            width = Alternatives(node, 0);
            // A case switch inside may or may not have been passed: compare lowered.
            if (hasCaseSwitch_) rule = RegexCase::Folded;
          } else {
            next = node + 1;  // one alternative: its nodes are on the main path
          }
          break;
        default:
          break;
      }
      minBefore += width.min;
      maxBefore = maxBefore < 0 || width.max < 0 ? -1 : maxBefore + width.max;
      node = next;
    }
    if (longest.offset != program_.lead.offset) program_.must = longest;
  }

  // The node after the last alternative of the branch chain starting at `branch`.
  int Join(int branch) const {
    const auto& nodes = program_.nodes;
    int node = branch;
    while (node >= 0 && nodes[static_cast<size_t>(node)].op == RegexOp::Branch)
      node = nodes[static_cast<size_t>(node)].next ? node + nodes[static_cast<size_t>(node)].next : -1;
    return node;
  }

  // The widths of the ways through a chain of several alternatives.
  Width Alternatives(int branch, int depth) const {
    const auto& nodes = program_.nodes;
    const int join = Join(branch);
    Width ways{INT32_MAX, 0};
    for (int alternative = branch; alternative != join;) {
      const RegexNode& at = nodes[static_cast<size_t>(alternative)];
      Width way = Path(alternative + 1, join, depth + 1);
      ways.min = std::min(ways.min, way.min);
      ways.max = ways.max < 0 || way.max < 0 ? -1 : std::max(ways.max, way.max);
      alternative = at.next ? alternative + at.next : join;
    }
    return ways;
  }

  // The widths of the path from `node` to `stop`. A loop back, or nesting too deep to follow,
  // leaves the most open.
  Width Path(int node, int stop, int depth) const {
    const auto& nodes = program_.nodes;
    Width path;
    auto grow = [&](int32_t min, int32_t max) {
      path.min += min;
      path.max = path.max < 0 || max < 0 ? -1 : path.max + max;
    };
    while (node >= 0 && node != stop) {
      const RegexNode& at = nodes[static_cast<size_t>(node)];
      int next = at.next ? node + at.next : -1;
      switch (at.op) {
        case RegexOp::Exactly:
          grow(at.length, at.length);
          break;
        case RegexOp::Any:
        case RegexOp::AnyOf:
        case RegexOp::AnyBut:
          grow(1, 1);
          break;
        case RegexOp::Star:
        case RegexOp::Plus:
          grow(at.op == RegexOp::Plus ? 1 : 0, -1);
          break;
        case RegexOp::Back:
        case RegexOp::End:
          grow(0, -1);
          return path;
        case RegexOp::Branch:
          if (next >= 0 && nodes[static_cast<size_t>(next)].op == RegexOp::Branch) {
            if (depth > 32) {
              grow(0, -1);
              return path;
            }
            Width ways = Alternatives(node, depth);
            grow(ways.min, ways.max);
            next = Join(node);
          } else {
            next = node + 1;
          }
          break;
        default:
          break;
      }
      node = next;
    }
    return path;
  }
};

}  // namespace

std::unique_ptr<RegexProgram> RegexCompile(std::u16string_view pattern) {
  auto program = std::make_unique<RegexProgram>();
  if (!Compiler(pattern, *program).Compile()) return nullptr;
  program->loweredLiterals = program->literals;
  LowerText(program->loweredLiterals);
  for (unsigned unit = 0; unit < 256; ++unit) {
    char16_t lowered = LowerUnit(static_cast<char16_t>(unit));
    bool may = lowered < 256 ? (program->startLow[lowered >> 6] >> (lowered & 63)) & 1 : program->startHigh;
    if (may) program->startRaw[unit >> 6] |= uint64_t{1} << (unit & 63);
  }
  for (RegexLiteral* literal : {&program->lead, &program->must}) {
    if (literal->offset < 0) continue;
    literal->foldedFirst = UnitsLoweringTo(program->loweredLiterals[static_cast<size_t>(literal->offset)]);
    literal->foldedLast =
        UnitsLoweringTo(program->loweredLiterals[static_cast<size_t>(literal->offset + literal->length - 1)]);
  }
  for (int32_t& position : program->start) position = -1;
  for (int32_t& position : program->end) position = -1;
  return program;
}

}  // namespace zv
