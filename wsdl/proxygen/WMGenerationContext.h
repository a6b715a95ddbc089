// The scratch state of one source-generation call (GetDescription or GetStructDefinition),
// passed by reference to every writer of that call. Nothing of it outlives the call, and
// nothing of it is written into the description model, which stays as it was loaded.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class WMDefinitionsHandler;

// Namespace URI -> the prefix the generated source writes for it.
using WMNamespacePrefixes = std::map<std::u16string, std::u16string>;

struct WMGenerationContext {
  // What one call may generate, in UTF-16 units: far beyond any real service, and short of
  // what would exhaust a 32-bit host (long inheritance chains repeat their members per type).
  static constexpr size_t kMaxGeneratedUnits = 16u * 1024u * 1024u;

  // The document's prefixes completed with the declarations of every schema (schemas in
  // targetNamespace order, prefixes in prefix order) for URIs the document does not declare.
  explicit WMGenerationContext(const WMDefinitionsHandler& definitions);

  const WMNamespacePrefixes prefixes;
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
