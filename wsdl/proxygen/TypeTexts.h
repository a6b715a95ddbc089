// The texts the source writers derive from an XML Schema type of the loaded document: the
// Quillon declaration of a part or member (MapType), the alias text of a prototype part
// (GetAliasType) and the type name and bracketed suffix of a type descriptor member
// (GetDescriptorType, GetDescriptorSuffix). They read the definitions and change nothing, except
// CollectSchemaNamespaces, which completes the namespace-prefix map the structure names use.
#pragma once

#include "DefinitionsHandler.h"

#include <map>
#include <string>

using WMNamespacePrefixes = std::map<std::u16string, std::u16string>;

// The prefix the map holds for a namespace URI; empty when it holds none.
std::u16string PrefixOf(const WMNamespacePrefixes& prefixes, const std::u16string& uri);

// Adds the namespace declarations of every schema (schemas in targetNamespace order, prefixes in
// prefix order) for URIs the map lacks; an entry already present is never replaced.
void CollectSchemaNamespaces(WMDefinitionsHandler& definitions);

// The Quillon declaration of a variable of the type: "T N", "T N[]" with arrayFlag, or
// "D N[ ]" for an encoded array of item declaration D. The variable name passes the reserved
// word check. Raises WMWebServicesDescFault for a type it cannot map.
void MapType(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
             const std::u16string& typeNamespace, const std::u16string& variableName, std::u16string& result,
             bool arrayFlag);

// The structure type text of a local name: prefix + "__" + name.
std::u16string StructureTypeText(const WMDefinitionsHandler& definitions, const std::u16string& name,
                                 const std::u16string& ns);

void GetAliasType(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
                  const std::u16string& typeNamespace, std::u16string& aliasText, std::u16string& aliasNamespace,
                  bool arrayFlag);
void GetDescriptorType(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
                       const std::u16string& typeNamespace, std::u16string& descriptorName,
                       std::u16string& descriptorNamespace);
void GetDescriptorSuffix(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
                         const std::u16string& typeNamespace, std::u16string& suffix,
                         const WMSchemaElemHandler* element, const WMSchemaAnyHandler* any, bool flag);
