#include "RegexPike.h"

#include <algorithm>
#include <vector>

#include "CaseMap.h"

namespace zv {
namespace {

// A program state: a node, the unit reached inside a literal (or, for a plus, 1 before its first
// unit), and the case rule of the path.
struct State {
  int32_t node;
  int32_t sub;
  bool folded;
};

class Pike {
  // Threads of one position, in order of preference, each with its group positions. A list holds
  // each state at most once, so its arrays are sized once; the matcher runs where the
  // backtracking one gave up, on long subjects, so the loop works on plain arrays.
  struct List {
    std::vector<State> stateArray;
    std::vector<int32_t> groupArray;
    State* states = nullptr;
    int32_t* groups = nullptr;
    size_t count = 0;
    void Size(size_t threads, size_t slots) {
      stateArray.resize(threads);
      groupArray.resize(threads * slots);
      states = stateArray.data();
      groups = groupArray.data();
    }
  };
  // The closure's work: a state to enter, or a group position to put back once the states
  // entered after it are done.
  struct Work {
    bool restore;
    State state;
    int32_t slot, value;
  };

  const RegexProgram& program_;
  const RegexNode* nodes_;
  std::u16string_view subject_;
  bool startsLine_;
  int32_t groupCount_ = 1;      // groups 0..groupCount_-1 are used
  std::vector<int32_t> base_;   // the first state number of each node
  std::vector<int64_t> marks_;  // the position whose list last took each state
  std::vector<Work> workArray_;
  std::vector<int32_t> currentArray_;
  int64_t* mark_ = nullptr;
  Work* work_ = nullptr;  // a stack
  size_t working_ = 0;
  int32_t* current_ = nullptr;
  size_t slots_ = 2;
  size_t states_ = 0;

public:
  Pike(const RegexProgram& program, std::u16string_view subject, bool startsLine)
      : program_(program), nodes_(program.nodes.data()), subject_(subject), startsLine_(startsLine) {
    int32_t states = 0;
    for (const RegexNode& node : program.nodes) {
      base_.push_back(states);
      states += node.op == RegexOp::Exactly ? std::max(node.length, 1) : node.op == RegexOp::Plus ? 2 : 1;
      if (node.op == RegexOp::Open || node.op == RegexOp::Close)
        groupCount_ = std::max(groupCount_, node.group + 1);
    }
    states_ = static_cast<size_t>(states) * 2;
    slots_ = static_cast<size_t>(2 * groupCount_);
    marks_.assign(states_, -1);
    mark_ = marks_.data();
    // Each state is entered once per list and leaves at most two more items.
    workArray_.resize(3 * states_ + 4);
    work_ = workArray_.data();
    currentArray_.resize(slots_);
    current_ = currentArray_.data();
  }

  bool Run(bool ignoreCase, int32_t* slots) {
    auto length = static_cast<int32_t>(subject_.size());
    List lists[2];
    lists[0].Size(states_, slots_);
    lists[1].Size(states_, slots_);
    bool found = false;
    std::vector<int32_t> best(slots_, -1);
    for (int32_t at = 0; at <= length; ++at) {
      List& now = lists[at & 1];
      List& next = lists[(at + 1) & 1];
      next.count = 0;
      // A new start, the least preferred, while no match is known.
      if (!found && (!program_.anchored || at == 0)) {
        std::fill(current_, current_ + slots_, -1);
        current_[0] = at;
        Close(now, Enter(0, ignoreCase), at);
      }
      for (size_t t = 0; t < now.count; ++t) {
        const State& state = now.states[t];
        const int32_t* groups = now.groups + t * slots_;
        if (nodes_[state.node].op == RegexOp::End) {
          // Every thread after this one is less preferred than the match.
          found = true;
          std::copy(groups, groups + slots_, best.begin());
          break;
        }
        if (at == length || !Consumes(state, at))
          continue;
        std::copy(groups, groups + slots_, current_);
        Close(next, After(state), at + 1);
      }
      if (next.count == 0 && (found || program_.anchored))
        break;
    }
    if (!found)
      return false;
    std::fill(slots, slots + 2 * RegexProgram::kGroups, -1);
    for (int32_t group = 0; group < groupCount_; ++group) {
      slots[group] = best[static_cast<size_t>(group)];
      slots[RegexProgram::kGroups + group] = best[static_cast<size_t>(groupCount_ + group)];
    }
    return true;
  }

private:

  State Enter(int32_t node, bool folded) const {
    return {node, nodes_[node].op == RegexOp::Plus ? 1 : 0, folded};
  }

  // Where a thread goes once its unit is taken.
  State After(const State& state) const {
    const RegexNode& node = nodes_[state.node];
    switch (node.op) {
      case RegexOp::Exactly:
        if (state.sub + 1 < node.length)
          return {state.node, state.sub + 1, state.folded};
        break;
      case RegexOp::Star:
      case RegexOp::Plus:
        return {state.node, 0, state.folded};
      default:
        break;
    }
    return Enter(state.node + node.next, state.folded);
  }

  bool Same(int32_t at, char16_t expected, bool folded) const {
    char16_t unit = subject_[static_cast<size_t>(at)];
    return unit == expected || (folded && LowerUnit(unit) == LowerUnit(expected));
  }

  bool Single(const RegexNode& node, int32_t at, int32_t sub, bool folded) const {
    switch (node.op) {
      case RegexOp::Any:
        return true;
      case RegexOp::Exactly:
        return Same(at, program_.literals[static_cast<size_t>(node.operand + sub)], folded);
      case RegexOp::AnyOf:
      case RegexOp::AnyBut:
        return program_.classes[static_cast<size_t>(node.operand)].Matches(subject_[static_cast<size_t>(at)], folded);
      default:
        return false;
    }
  }

  bool Consumes(const State& state, int32_t at) const {
    const RegexNode& node = nodes_[state.node];
    if (node.op == RegexOp::Star || node.op == RegexOp::Plus)
      return Single(nodes_[state.node + 1], at, 0, state.folded);
    return Single(node, at, state.sub, state.folded);
  }

  void Add(List& list, const State& state) {
    list.states[list.count] = state;
    std::copy(current_, current_ + slots_, list.groups + list.count * slots_);
    ++list.count;
  }

  void Push(const State& state) { work_[working_++] = {false, state, 0, 0}; }

  void Follow(int32_t node, bool folded) {
    const RegexNode& n = nodes_[node];
    if (n.next)
      Push(Enter(node + n.next, folded));
  }

  void SetGroup(size_t slot, int32_t at) {
    work_[working_++] = {true, {}, static_cast<int32_t>(slot), current_[slot]};
    current_[slot] = at;
  }

  // Adds the state and every state reached from it without taking a unit, in order of
  // preference; a state the list already holds came by a preferred path and is not added again.
  void Close(List& list, const State& first, int32_t at) {
    working_ = 0;
    Push(first);
    while (working_ > 0) {
      Work item = work_[--working_];
      if (item.restore) {
        current_[static_cast<size_t>(item.slot)] = item.value;
        continue;
      }
      const State& state = item.state;
      int64_t& mark = mark_[static_cast<size_t>(base_[static_cast<size_t>(state.node)] + state.sub) * 2 + (state.folded ? 1 : 0)];
      if (mark == at)
        continue;
      mark = at;
      const RegexNode& node = nodes_[state.node];
      switch (node.op) {
        case RegexOp::End:
          current_[static_cast<size_t>(groupCount_)] = at;
          Add(list, state);
          break;
        case RegexOp::Bol:
          if (startsLine_ && at == 0)
            Follow(state.node, state.folded);
          break;
        case RegexOp::Eol:
          if (at == static_cast<int32_t>(subject_.size()))
            Follow(state.node, state.folded);
          break;
        case RegexOp::Exactly:
          if (node.length == 0)
            Follow(state.node, state.folded);
          else
            Add(list, state);
          break;
        case RegexOp::Any:
        case RegexOp::AnyOf:
        case RegexOp::AnyBut:
          Add(list, state);
          break;
        case RegexOp::Star:
        case RegexOp::Plus:
          // One more unit is preferred to leaving the run.
          Add(list, state);
          if (state.sub == 0)
            Follow(state.node, state.folded);
          break;
        case RegexOp::Nothing:
        case RegexOp::Back:
          Follow(state.node, state.folded);
          break;
        case RegexOp::CaseOn:
        case RegexOp::CaseOff:
          Follow(state.node, node.op == RegexOp::CaseOn);
          break;
        case RegexOp::Open:
        case RegexOp::Close: {
          size_t slot = static_cast<size_t>(node.group + (node.op == RegexOp::Close ? groupCount_ : 0));
          SetGroup(slot, at);
          Follow(state.node, state.folded);
          break;
        }
        case RegexOp::Branch: {
          // The later alternatives go on the stack first, so the first is taken first.
          int32_t next = node.next ? state.node + node.next : -1;
          if (next >= 0 && nodes_[next].op == RegexOp::Branch)
            Push({next, 0, state.folded});
          Push(Enter(state.node + 1, state.folded));
          break;
        }
      }
    }
  }
};

}  // namespace

bool RegexPikeRun(const RegexProgram& program, std::u16string_view subject, bool startsLine, bool ignoreCase,
                  int32_t* slots) {
  if (program.nodes.empty())
    return false;
  Pike pike(program, subject, startsLine);
  return pike.Run(ignoreCase, slots);
}

}  // namespace zv
