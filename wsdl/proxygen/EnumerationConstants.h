// The enumeration constants of the proxy object, one per named enumeration simple type:
//   string __SP__Name = "kind=enumeration,base=BP:BT,value=('a','b')"
#pragma once

#include "DefinitionsHandler.h"
#include "WMGenerationContext.h"

#include <string>
#include <vector>

void CollectEnumerationConstants(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                                 std::vector<std::u16string>& constants);

// The values joined by ","; over a textual base each value in single quotes. Every value is
// escaped for the double-quoted constant it goes into.
std::u16string EnumerationValueList(const WMSimpleTypeRestrictionHandler& restriction);
