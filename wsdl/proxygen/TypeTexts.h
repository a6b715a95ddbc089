// The texts the source writers derive from an XML Schema type of the loaded document: the
// Quillon declaration of a part or member (MapType), the alias text of a prototype part
// (GetAliasType) and the type name and bracketed suffix of a type descriptor member
// (GetDescriptorType, GetDescriptorSuffix). They read the definitions and change nothing; the
// namespace prefixes they write come from the generation call (WMGenerationContext::prefixes).
#pragma once

#include "DefinitionsHandler.h"
#include "WMGenerationContext.h"

#include <string>

// The prefix the map holds for a namespace URI; empty when it holds none.
std::u16string PrefixOf(const WMNamespacePrefixes& prefixes, const std::u16string& uri);

// The document's prefixes with the namespace declarations of every schema (schemas in
// targetNamespace order, prefixes in prefix order) for URIs the document lacks.
WMNamespacePrefixes SchemaNamespacePrefixes(const WMDefinitionsHandler& definitions);

// The Quillon declaration of a variable of the type: "T N", "T N[]" with arrayFlag, or
// "D N[ ]" for an encoded array of item declaration D. The variable name passes the reserved
// word check. Raises WMWebServicesDescFault for a type it cannot map.
void MapType(const WMDefinitionsHandler& definitions, const WMNamespacePrefixes& prefixes, const std::u16string& typeName,
             const std::u16string& typeNamespace, const std::u16string& variableName, std::u16string& result,
             bool arrayFlag);

// The structure type text of a local name: prefix + "__" + name.
std::u16string StructureTypeText(const WMNamespacePrefixes& prefixes, const std::u16string& name,
                                 const std::u16string& ns);

void GetAliasType(const WMDefinitionsHandler& definitions, const WMNamespacePrefixes& prefixes,
                  const std::u16string& typeName,
                  const std::u16string& typeNamespace, std::u16string& aliasText, std::u16string& aliasNamespace,
                  bool arrayFlag);
void GetDescriptorType(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
                       const std::u16string& typeNamespace, std::u16string& descriptorName,
                       std::u16string& descriptorNamespace);
void GetDescriptorSuffix(const WMDefinitionsHandler& definitions, const WMNamespacePrefixes& prefixes,
                         const std::u16string& typeName,
                         const std::u16string& typeNamespace, std::u16string& suffix,
                         const WMSchemaElemHandler* element, const WMSchemaAnyHandler* any, bool flag);
