// The Quillon structure sources of the loaded document: one source per structure type,
// "$ZVExportHeader$<name>.srs", "global type <name> from structure", one declaration line per
// member and "end type", every line ended by LF.
#pragma once

#include "DefinitionsHandler.h"
#include "WMGenerationContext.h"

#include <string>
#include <vector>

void CollectStructureSources(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                             std::vector<std::u16string>& sources);

// The source of one structure type under its identifier (WMSourceNames::TypeName).
void WriteStructure(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                    const WMSchemaComplexTypeHandler& type, const std::u16string& fullName, std::u16string& source);
