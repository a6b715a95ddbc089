/*
 * Answers the editor's calls from a dialect's rules, returning 0 when a required pointer is null
 * or a style is out of range. Cutting elements is left to the element machine, which updates the
 * caller's state word and position in place. Nothing is remembered between calls, so the caller
 * must pass the state on to the next one.
 */
#include "scanner.h"

#include "element_machine.h"

#include <algorithm>
#include <cstring>

namespace wedit {

int32_t Scanner::styleDefault(int32_t style, StyleRecord* record) const noexcept {
  if (!record || style < 0 || style >= styleCount())
    return 0;
  const StyleDefault& def = dialect_.rules().styles[static_cast<size_t>(style)];
  record->textIsDefault = def.text == DefaultColor ? 1 : 0;
  record->textColor = def.text == DefaultColor ? rgb(0, 0, 0) : def.text;
  record->backIsDefault = def.back == DefaultColor ? 1 : 0;
  record->backColor = def.back == DefaultColor ? rgb(255, 255, 255) : def.back;
  std::memset(record->name, 0, sizeof record->name);
  // One less than the array holds, so the last zero from memset survives a longer name.
  constexpr size_t capacity = sizeof record->name / sizeof record->name[0] - 1;
  for (size_t i = 0; i < capacity && def.name[i]; ++i)
    record->name[i] = def.name[i];
  return 1;
}

int32_t Scanner::rescanFile(const char16_t* characters, int32_t count) const noexcept {
  if (!characters || count <= 0)
    return 0;
  return std::any_of(characters, characters + count,
                     [](char16_t c) { return c == u'/' || c == u'*' || c == u'&'; }) ? 1 : 0;
}

int32_t Scanner::scanElement(uint32_t* state, const char16_t* characters, int32_t length, int32_t* position,
                             int32_t* flag) const noexcept {
  if (!state || !position)
    return 0;
  int32_t style = wedit::scanElement(dialect_, *state, characters, length, *position);
  // Tested on the state after the scan, so the element that closes the outermost comment already
  // reports 0.
  if (flag)
    *flag = dialect_.rules().commentFlag && stateMachine(*state) == dialect_.stateOf(Role::BlockComment) ? 1 : 0;
  return style;
}

}  // namespace wedit
