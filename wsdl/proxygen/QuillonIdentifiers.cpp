/*
 * Turns names into identifiers that stay distinct when case is ignored. Identifier looks up its
 * key first and calls Fresh only on a miss; Fresh cleans the name, then tries candidates through
 * Take, which records the folded form. Reserve fills the same set, so it has to run before the
 * names it must keep out.
 */
#include "QuillonIdentifiers.h"

#include "QuillonText.h"
#include "ZVCheckReservedWords.h"

#include <zv/format.h>

namespace {

std::u16string Folded(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

}  // namespace

QuillonIdentifiers::QuillonIdentifiers(bool keepDots, bool avoidReserved)
    : keepDots_(keepDots), avoidReserved_(avoidReserved) {}

void QuillonIdentifiers::Reserve(const std::u16string& identifier) { taken_.insert(Folded(identifier)); }

bool QuillonIdentifiers::Taken(const std::u16string& identifier) const {
  return taken_.count(Folded(identifier)) != 0;
}

bool QuillonIdentifiers::Take(const std::u16string& identifier) { return taken_.insert(Folded(identifier)).second; }

const std::u16string& QuillonIdentifiers::Identifier(const std::u16string& key, const std::u16string& name) {
  auto found = byKey_.find(key);
  if (found != byKey_.end())
    return found->second;
  return byKey_.emplace(key, Fresh(name)).first->second;
}

std::u16string QuillonIdentifiers::Fresh(const std::u16string& name) {
  std::u16string plain = IdentifierStart(IdentifierText(name, keepDots_));
  if (avoidReserved_)
    plain = ZVCheckReservedWords::Shared().CheckName(plain);
  // With dots not kept, "a.b", "A_B" and "a_b_2" asked for in turn give a_b, A_B_2 and a_b_2_2:
  // suffixed results are recorded too.
  std::u16string identifier = plain;
  // Bounded: each try takes a new number, and at most size() identifiers are taken.
  for (size_t number = 2; !Take(identifier); ++number)
    identifier = plain + zv::format(u"_%u", static_cast<unsigned>(number));
  return identifier;
}
