/*
 * Collects schemas in one map keyed by targetNamespace. They enter from a schema element, through
 * OnChildElement and AddSchema, or ready-made from another document, through AdoptSchema; both
 * look the namespace up first, so that one handler stands for it. The two lookups at the end share
 * a fallback and must keep it the same, or a schema and its reported namespace would no longer
 * match.
 */
#include "TypesHandler.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"

WMWSDLEventHandler* WMTypesHandler::OnChildElement(const std::u16string& namespaceURI,
                                                   const std::u16string& localName, const std::u16string&,
                                                   const WMXMLAttributeMap& attributes,
                                                   const WMPrefixMap& prefixes) {
  if (!IsXMLSchemaNamespace(namespaceURI) || localName != u"schema")
    return nullptr;
  return AddSchema(namespaceURI, attributes, prefixes, baseLocation);
}

WMSchemaHandler* WMTypesHandler::AddSchema(const std::u16string& namespaceURI, const WMXMLAttributeMap& attributes,
                                           const WMPrefixMap& prefixes, const std::string& base) {
  const std::u16string* tns = FindSchemaAttribute(u"schematargetNamespace", attributes);
  if (!tns)
    ThrowRequired(u"targetNamespace", u"schema", false);
  if (WMSchemaHandler* existing = FindHandler(schemas, *tns))
    return existing;  // its attributes are not read again
  auto schema = std::make_unique<WMSchemaHandler>();
  schema->SetName(namespaceURI);
  schema->baseLocation = base;
  // Attributes are read before the schema enters the map: if this throws, the unique_ptr frees the
  // schema and the map is unchanged.
  schema->OnAttributes(attributes, prefixes);
  schema->owner = this;
  WMSchemaHandler* raw = schema.get();
  schemas.emplace(*tns, std::move(schema));
  return raw;
}

void WMTypesHandler::AdoptSchema(std::unique_ptr<WMSchemaHandler> schema) {
  if (WMSchemaHandler* held = FindHandler(schemas, schema->targetNamespace)) {
    if (held != schema.get())
      held->MergeDeclarations(*schema);
    return;
  }
  schema->owner = this;
  const std::u16string tns = schema->targetNamespace;
  schemas.emplace(tns, std::move(schema));
}

WMSchemaHandler* WMTypesHandler::FindSchema(const std::u16string& ns) const {
  auto it = schemas.find(ns);
  if (it != schemas.end())
    return it->second.get();
  // With urn:a and urn:b held, urn:x answers the schema of urn:a, the first key in map order.
  return schemas.empty() ? nullptr : schemas.begin()->second.get();
}

std::u16string WMTypesHandler::GetSchemaTargetNamespace(const std::u16string& ns) const {
  auto it = schemas.find(ns);
  if (it != schemas.end())
    return it->first;
  return schemas.empty() ? std::u16string() : schemas.begin()->first;
}
