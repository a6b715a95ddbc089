/*
 * Turns a language's rules into lookup tables at construction: a gapless numbering of the roles it
 * uses, kept in both directions, and class bits for each ASCII character. The header's inline
 * class tests read those bits, while special starts are searched in the rule list.
 */
#include "dialect.h"

namespace wedit {

namespace {
bool usesRole(const DialectRules& rules, Role role) {
  if (role != Role::AfterDash)
    return true;
  for (const SpecialStart& start : rules.specialStarts)
    if (start.role == role)
      return true;
  return false;
}
}  // namespace

Dialect::Dialect(DialectRules rules)
    : rules_(std::move(rules)), automaton_(rules_.keywords, rules_.dataTypes) {
  for (size_t i = 0; i < static_cast<size_t>(Role::Count); ++i) {
    Role role = static_cast<Role>(i);
    // Skipping a role shifts the later ones down: without AfterDash, StarInComment gets state 7
    // instead of 8, and AfterDash keeps the initial 0.
    if (!usesRole(rules_, role))
      continue;
    stateOf_[i] = static_cast<uint8_t>(roleOf_.size());
    roleOf_.push_back(role);
  }
  for (char16_t c = 0; c < 128; ++c) {
    uint8_t bits = 0;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
      bits |= Letter | WordStart | WordCharacter;
    if (isDigit(c))
      bits |= Digit | WordCharacter;
    ascii_[c] = bits;
  }
  for (const char16_t* s = rules_.symbols; *s; ++s)
    ascii_[*s & 0x7F] |= Symbol;
  for (const char16_t* s = rules_.wordStarts; *s; ++s)
    ascii_[*s & 0x7F] |= WordStart;
  for (const char16_t* s = rules_.wordCharacters; *s; ++s)
    ascii_[*s & 0x7F] |= WordCharacter;
}

const SpecialStart* Dialect::specialStart(char16_t c) const noexcept {
  for (const SpecialStart& start : rules_.specialStarts)
    if (start.character == c)
      return &start;
  return nullptr;
}

}  // namespace wedit
