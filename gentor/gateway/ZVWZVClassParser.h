// The class check of the gateway generator: whether a chosen class can be called through the web.
//
// A system class or a visual class is refused. Then the class is visited: its ancestors up to
// the first system class, and every class it uses as a type (public instance variables of its
// own, and the return, argument and listed types of its public, locally scripted functions), and
// theirs in turn; a visual class reached that way refuses the chosen one unless the option
// "AllowVisualTypes" is set. The walk keeps its own list of classes still to visit, so a deep
// chain of classes does not deepen the stack, and the list of visited classes ends cycles.
#pragma once

#include <vector>

#include "ClassNameList.h"
#include "HostStringText.h"
#include "ZVGOptions.h"
#include "host/ZVIClassDef.h"

constexpr ZVSTATUS ZV_SYSTEM_CLASS = static_cast<ZVSTATUS>(0x80043C01u);
constexpr ZVSTATUS ZV_VISUAL_CLASS = static_cast<ZVSTATUS>(0x80043C02u);

class ZVWZVClassParser {
public:
  explicit ZVWZVClassParser(ClassNameList& visited) noexcept : visited_(visited) {}

  // Empties the list of visited classes and drops the options.
  void Reset() noexcept;
  ZVGOptions& Options() noexcept { return options_; }

  // 0 when the class is usable; ZV_SYSTEM_CLASS, ZV_VISUAL_CLASS, or a failing host call's status.
  ZVSTATUS Check(ZVIClassDef* chosen);

private:
  // Visits the class and everything it reaches that is not visited yet.
  ZVSTATUS walk(ZVIClassDef* start);
  // Marks the class visited and queues its ancestor and the classes it uses as types; `skip`
  // when it was visited before.
  ZVSTATUS visit(ZVIClassDef* cls, std::vector<HostReference<ZVIClassDef>>& pending);
  ZVSTATUS queueAncestor(ZVIClassDef* cls, std::vector<HostReference<ZVIClassDef>>& pending);
  ZVSTATUS queueMemberTypes(ZVIClassDef* cls, std::vector<HostReference<ZVIClassDef>>& pending);

  ClassNameList& visited_;
  ZVGOptions options_;
};
