#include "CaseMap.h"
#include "Regex.h"

namespace zv {
namespace {

// Pending case changes of the replacement: \U and \L persist until \E, \u and \l convert
// one item only; the persistence flag is shared by both directions.
struct CaseState {
  bool upper = false;
  bool lower = false;
  bool persist = false;

  void Apply(std::u16string& item) {
    if (upper)
      UpperText(item);
    else if (lower)
      LowerText(item);
    if (!persist) upper = lower = false;
  }
};

}  // namespace

void RegexExpand(const RegexProgram& program, std::u16string_view replacement, std::u16string& out) {
  out.clear();
  CaseState state;
  std::u16string item;
  auto insertGroup = [&](int group) {
    if (program.start[group] < 0) return;
    item.assign(program.matchText, static_cast<size_t>(program.start[group]),
                static_cast<size_t>(program.end[group] - program.start[group]));
    state.Apply(item);
    out += item;
  };
  auto insertUnit = [&](char16_t unit) {
    item.assign(1, unit);
    state.Apply(item);
    out += item;
  };
  for (size_t at = 0; at < replacement.size(); ++at) {
    char16_t unit = replacement[at];
    if (unit == u'&') {
      insertGroup(0);
      continue;
    }
    if (unit != u'\\' || at + 1 == replacement.size()) {
      insertUnit(unit);
      continue;
    }
    char16_t escaped = replacement[at + 1];
    ++at;
    switch (escaped) {
      case u'U':
        state.upper = state.persist = true;
        break;
      case u'L':
        state.lower = state.persist = true;
        break;
      case u'u':
        state.upper = true;
        state.persist = false;
        break;
      case u'l':
        state.lower = true;
        state.persist = false;
        break;
      case u'E':
      case u'e':
        state = CaseState{};
        break;
      case u'n':
        insertUnit(u'\n');
        break;
      case u't':
        insertUnit(u'\t');
        break;
      case u'&':
      case u'\\':
        insertUnit(escaped);
        break;
      default:
        if (escaped >= u'0' && escaped <= u'9') {
          insertGroup(escaped - u'0');
        } else {
          // Not an escape: the backslash stands, and the unit after it is read normally.
          insertUnit(u'\\');
          --at;
        }
        break;
    }
  }
}

}  // namespace zv
