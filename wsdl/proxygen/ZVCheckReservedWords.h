// The words a name generated from a WSDL document must not take in Quillon source: keywords,
// data types, system class names and enumerated type names. A clashing name gets "ws_" in front.
#pragma once

#include <set>
#include <string>

class ZVCheckReservedWords {
public:
  ZVCheckReservedWords();
  virtual ~ZVCheckReservedWords() = default;

  // The name itself, or "ws_" + name when its lower-case form (A to Z only) is reserved.
  // The prefix is added once: the result is not checked again.
  std::u16string CheckName(std::u16string name) const;

  // One checker for every writer: read only once built (each structure's member names are
  // mapped anew, and building the list each time cost more than writing the structure).
  static const ZVCheckReservedWords& Shared();

private:
  std::set<std::u16string> words_;
};
