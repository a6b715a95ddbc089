// One-to-one naming of outside names as Quillon identifiers within one generated source.
// IdentifierText alone maps "a.b", "a_b" and "A_B" to one identifier (Quillon compares
// identifiers without regard to case); this layer gives each distinct name its own: the first
// name to need an identifier gets it plain, every later one a suffix "_2", "_3", ... Callers
// ask for the same name under the same key everywhere it is written, so every use agrees.
#pragma once

#include <map>
#include <set>
#include <string>

class QuillonIdentifiers {
public:
  // keepDots: "." stays, as IdentifierText keeps it. avoidReserved: a reserved word gets "ws_"
  // in front (ZVCheckReservedWords) before the collision check.
  explicit QuillonIdentifiers(bool keepDots = false, bool avoidReserved = true);

  // An identifier the source writes itself: no outside name gets it afterwards.
  void Reserve(const std::u16string& identifier);

  // The identifier of the name known by key: the same for the same key every time.
  const std::u16string& Identifier(const std::u16string& key, const std::u16string& name);
  const std::u16string& Identifier(const std::u16string& name) { return Identifier(name, name); }

  // The identifier of one more occurrence of a name that has no key (the members of one
  // structure, in order): a name met again gets the next suffix.
  std::u16string Fresh(const std::u16string& name);

  // Whether an identifier is given or reserved already (compared without regard to case).
  bool Taken(const std::u16string& identifier) const;

private:
  bool Take(const std::u16string& identifier);

  bool keepDots_;
  bool avoidReserved_;
  std::map<std::u16string, std::u16string> byKey_;
  std::set<std::u16string> taken_;  // case-folded (A to Z)
};
