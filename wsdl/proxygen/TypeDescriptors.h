// The type descriptors of the proxy object: per structure type a string constant that spells
// out its members with their XML types, and a variable of the structure type.
//   string __SP__N = "N(DP:DT[suffix] member,...)@SP#YES_QUALIFIED"
//      SP__N i__SP__N
#pragma once

#include "DefinitionsHandler.h"
#include "WMGenerationContext.h"

#include <string>
#include <vector>

void CollectTypeDescriptors(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                            std::vector<std::u16string>& descriptors);

void WriteTypeDescriptor(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                         const WMSchemaComplexTypeHandler& type, const std::u16string& ns,
                         const std::u16string& name, bool qualified, std::u16string& descriptor);
