// Which schema types become Quillon structures, under which names. The structure sources and
// the proxy's type descriptors walk the same list, so every structure has exactly one source
// and one descriptor under the same name.
#pragma once

#include "DefinitionsHandler.h"

#include <string>
#include <vector>

struct WMStructureType {
  std::u16string name;  // local name; a nested type keeps its "__" joints (Person__address)
  const WMSchemaComplexTypeHandler* type;
};

// Complex type names, then top-level elements whose anonymous type is a structure (more than
// one member, or derived by extension), then the anonymous structures nested in members,
// each in name order; duplicates possible.
void ListStructureNames(const WMSchemaHandler& schema, std::vector<std::u16string>& names);

// The complex type a nested name ("Person__address") stands for in the schema of ns, or null.
const WMSchemaComplexTypeHandler* FindNestedStructureType(const WMDefinitionsHandler& definitions,
                                                          const std::u16string& name, const std::u16string& ns);

// The structures of one schema: each listed name once (a complex type and an element of the
// same name give one structure), complex types classified as arrays and elements that stand for
// arrays left out.
std::vector<WMStructureType> ListStructureTypes(const WMDefinitionsHandler& definitions, const WMSchemaHandler& schema);

// The targetNamespace of the first schema in key order; empty without schemas.
std::u16string FirstSchemaNamespace(const WMDefinitionsHandler& definitions);
