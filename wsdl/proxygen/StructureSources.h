// The Quillon structure sources of the loaded document: one source per structure type,
// "$ZVExportHeader$<name>.srs", "global type <name> from structure", one declaration line per
// member and "end type", every line ended by LF.
#pragma once

#include "DefinitionsHandler.h"
#include "WMGenerationContext.h"

#include <string>
#include <vector>

// Every structure whose source can be written; one that cannot (a member type without a Quillon
// form, or a member structure that cannot be written) is left out and marked in the context's
// names, so that what uses it faults in turn. Without `sources` the structures are only
// written for those marks: nothing is kept, and nothing counts against the call's bound.
void CollectStructureSources(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                             std::vector<std::u16string>* sources);

// The source of one structure type under its identifier (WMSourceNames::TypeName).
void WriteStructure(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                    const WMSchemaComplexTypeHandler& type, const std::u16string& fullName, std::u16string& source);
