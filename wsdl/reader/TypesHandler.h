// The WSDL types element: the schemas of the document keyed by targetNamespace.
#pragma once

#include "SchemaHandler.h"

#include <string>
#include <utility>
#include <vector>

class WMTypesHandler;

// The type of the global element a reference (element ref) names; false when there is none.
bool ReferencedElementType(const WMTypesHandler& types, const WMQName& reference, std::u16string& name,
                           std::u16string& ns);

class WMTypesHandler : public WMWSDLEventHandler {
public:
  // A second schema of a targetNamespace already held pours its declarations into the first.
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;

  // The schema of that targetNamespace; otherwise the first schema (smallest targetNamespace),
  // so that a reference into an unknown namespace is looked up there; null without schemas.
  WMSchemaHandler* FindSchema(const std::u16string& ns) const;
  // The targetNamespace of the schema FindSchema would answer; empty without schemas.
  std::u16string GetSchemaTargetNamespace(const std::u16string& ns) const;

  // Creates and stores a schema for a schema element (of the types element, or the root of a
  // bare schema document); a targetNamespace already held answers the schema there.
  WMSchemaHandler* AddSchema(const std::u16string& namespaceURI, const WMXMLAttributeMap& attributes,
                             const WMPrefixMap& prefixes, const std::string& baseLocation);

  // Takes a schema of another document of the load: kept as it is under its namespace, or, where
  // a schema of that namespace is held already, its declarations that one lacks join it.
  void AdoptSchema(std::unique_ptr<WMSchemaHandler> schema);

  WMHandlerMap<WMSchemaHandler> schemas;
  std::string baseLocation;
  // Every namespace declaration (URI, prefix) of the documents whose schemas this holds, in
  // document order, wherever it stands: the generated source names a namespace by a prefix its
  // documents gave it, also one declared on an inner element or in an imported schema only.
  std::vector<std::pair<std::u16string, std::u16string>> declarations;
};
