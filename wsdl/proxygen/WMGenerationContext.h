// The scratch state of one source-generation call (GetDescription or GetStructDefinition),
// passed by reference to every writer of that call. Nothing of it outlives the call.
#pragma once

#include <string>

struct WMGenerationContext {
  // The unprefixed name of the type being written, put with "__" before the names of its
  // anonymous nested member types; empty between types.
  std::u16string typeNamePrefix;
  // The descriptor text as it stood when its member list was opened: a member is the first
  // (no comma before it) while the descriptor still equals it.
  std::u16string openedDescriptor;
};
