// The texts the source writers derive from an XML Schema type of the loaded document: the
// Quillon declaration of a part or member (MapType), the alias text of a prototype part
// (GetAliasType) and the type name and bracketed suffix of a type descriptor member
// (GetDescriptorType, GetDescriptorSuffix). They read the definitions and change nothing; the
// namespace prefixes they write come from the generation call (WMGenerationContext::names).
#pragma once

#include "DefinitionsHandler.h"
#include "WMGenerationContext.h"

#include <string>

// The title of the faults of a type that has no Quillon form: they leave out the structure or
// operation that uses the type, not the whole source.
inline constexpr char16_t kUnsupportedTypeTitle[] = u"Unsupported data type";

// The Quillon declaration of a variable of the type: "T N", "T N[]" with arrayFlag, or
// "D N[ ]" for an encoded array of item declaration D. The variable name passes the reserved
// word check. Raises WMWebServicesDescFault for a type it cannot map.
void MapType(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes, const std::u16string& typeName,
             const std::u16string& typeNamespace, const std::u16string& variableName, std::u16string& result,
             bool arrayFlag);

void GetAliasType(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                  const std::u16string& typeName,
                  const std::u16string& typeNamespace, std::u16string& aliasText, std::u16string& aliasNamespace,
                  bool arrayFlag);
void GetDescriptorType(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
                       const std::u16string& typeNamespace, std::u16string& descriptorName,
                       std::u16string& descriptorNamespace);
void GetDescriptorSuffix(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                         const std::u16string& typeName,
                         const std::u16string& typeNamespace, std::u16string& suffix,
                         const WMSchemaElemHandler* element, const WMSchemaAnyHandler* any, bool flag);
