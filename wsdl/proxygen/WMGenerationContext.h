// The scratch state of one source-generation call (GetDescription or GetStructDefinition),
// passed by reference to every writer of that call. Nothing of it outlives the call, and
// nothing of it is written into the description model, which stays as it was loaded.
#pragma once

#include "MemberTypes.h"
#include "QuillonIdentifiers.h"
#include "WMSourceNames.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

struct WMGenerationContext {
  // What one call may generate, in UTF-16 units: far beyond any real service, and short of
  // what would exhaust a 32-bit host (long inheritance chains repeat their members per type).
  static constexpr size_t kMaxGeneratedUnits = 16u * 1024u * 1024u;

  // what: the text the call returns ("proxy source", "structure sources"); document: where the
  // document was loaded from. Both name the bound's fault.
  WMGenerationContext(const WMDefinitionsHandler& definitions, size_t maxGeneratedUnits, std::u16string what,
                      std::u16string document)
      : names(definitions),
        extensionChains(definitions),
        maxGeneratedUnits_(maxGeneratedUnits),
        what_(std::move(what)),
        document_(std::move(document)) {}

  // The prefixes and type identifiers every writer of the call uses.
  const WMSourceNames names;
  // The unprefixed name of the type being written, put with "__" before the names of its
  // anonymous nested member types; empty between types.
  std::u16string typeNamePrefix;
  // The descriptor text as it stood when its member list was opened: a member is the first
  // (no comma before it) while the descriptor still equals it.
  std::u16string openedDescriptor;
  // The extension chains of the types written, each found once for the whole call.
  WMExtensionChains extensionChains;
  // The member lines a structure inherits down to a level of its chain, and the member
  // identifiers they took: written once per round of structures for each level that another
  // structure extends, when those lines name nothing after the structure being written.
  struct InheritedLines {
    std::u16string text;
    QuillonIdentifiers fields;
  };
  std::unordered_map<const WMExtensionLevel*, InheritedLines> inheritedLines;

  // Counts units of the text the call returns; a schema fault naming the bound and the document
  // once the total passes the bound. A text that reaches the bound exactly is still written.
  void CountGenerated(size_t units);
  // The same without the fault: false, counting nothing, when the units no longer fit.
  bool CountIfFits(size_t units) noexcept;
  [[noreturn]] void ThrowTooLarge() const;
  // The text is begun again (a round of structures written anew): nothing counted so far stays.
  void RestartCount() noexcept { generated_ = 0; }

private:
  size_t generated_ = 0;
  size_t maxGeneratedUnits_;
  std::u16string what_;
  std::u16string document_;
};
