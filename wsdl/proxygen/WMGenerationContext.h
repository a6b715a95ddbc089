// The scratch state of one source-generation call (GetDescription or GetStructDefinition),
// passed by reference to every writer of that call. Nothing of it outlives the call, and
// nothing of it is written into the description model, which stays as it was loaded.
#pragma once

#include "WMSourceNames.h"

#include <cstddef>
#include <string>

struct WMGenerationContext {
  // What one call may generate, in UTF-16 units: far beyond any real service, and short of
  // what would exhaust a 32-bit host (long inheritance chains repeat their members per type).
  static constexpr size_t kMaxGeneratedUnits = 16u * 1024u * 1024u;

  explicit WMGenerationContext(const WMDefinitionsHandler& definitions) : names(definitions) {}

  // The prefixes and type identifiers every writer of the call uses.
  const WMSourceNames names;
  // The unprefixed name of the type being written, put with "__" before the names of its
  // anonymous nested member types; empty between types.
  std::u16string typeNamePrefix;
  // The descriptor text as it stood when its member list was opened: a member is the first
  // (no comma before it) while the descriptor still equals it.
  std::u16string openedDescriptor;

  // Counts text the call has written; a schema fault once the total passes the bound.
  void CountGenerated(size_t units);

private:
  size_t generated_ = 0;
};
