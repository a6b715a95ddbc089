/*
 * Reads a schema element and its top-level declarations, and pulls in the schema documents it
 * refers to. OnAttributes has to run before OnChildElement, because the target namespace it stores
 * becomes the handler name of the children and decides how included schemas are merged. Named
 * declarations go into one map for each kind, which the Find methods search later. An include or
 * import is loaded at the point where it is met, and its schemas are either merged into these maps
 * or handed to the owning types element.
 */
#include "SchemaHandler.h"

#include "TypesHandler.h"

#include "DocumentImport.h"
#include "HandlerAttributes.h"
#include "Namespaces.h"
#include "TextConversions.h"
#include "WSDLDesc.h"
#include "WebServicesDescFault.h"

namespace {

// Moves every entry the target lacks out of the loaded map; entries of names the target
// already holds stay behind and are freed with the loaded document.
template <class T>
void MergeMissing(WMHandlerMap<T>& target, WMHandlerMap<T>& loaded) {
  // Moving leaves a null pointer behind in the loaded map, and null entries are skipped. If the
  // target has A and the loaded map has A and B, the target keeps its own A and gains B.
  for (auto& [name, handler] : loaded)
    if (handler && target.find(name) == target.end())
      target.emplace(name, std::move(handler));
}

}  // namespace

void WMTypeElementHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  const std::u16string* nameValue = FindSchemaAttribute(u"elementname", attributes);
  if (!nameValue)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"no 'name' on element: 'element'");
  name = *nameValue;
  // Without a type attribute the local name stays empty, which is how ResolveType recognises an
  // anonymous type. The namespace then falls back to the handler name, so SetName must have been
  // called before this method.
  if (const std::u16string* type = FindSchemaAttribute(u"elementtype", attributes))
    ResolveQName(*type, prefixes, u"type", u"element", typeLocalName, typeNamespace);
  else
    typeNamespace = name_;
}

// A type attribute settles the answer at once. Otherwise the inline complex types are walked in
// order, and each wrapper with content replaces the result of the one before. With no usable
// content the result has an empty local name and the element's fallback namespace.
WMQName WMTypeElementHandler::ResolveType(bool& isArray, bool& nested) const {
  WMQName result{typeLocalName, typeNamespace};
  isArray = false;
  nested = false;
  if (!typeLocalName.empty())
    return result;
  for (const auto& type : inlineTypes.ComplexTypes()) {
    // A type that is no wrapper ends the search: the element's own name is returned in place of a
    // type name, under kArrayMarkerNS, with nested set to tell the caller so.
    if (!type->IsWrapper()) {
      nested = true;
      return {name, kArrayMarkerNS};
    }
    const auto& elements = type->particles.GetElements();
    const auto& anys = type->particles.GetAnys();
    // Only the first particle counts, with elements before wildcards and attributes last. A
    // wrapper whose first element is unbounded gives isArray true and that element's type; the
    // attribute branch does not touch isArray.
    if (!elements.empty()) {
      isArray = elements.front()->IsUnbounded();
      result = elements.front()->ResolveType(std::u16string());
    } else if (!anys.empty()) {
      isArray = anys.front()->IsUnbounded();
      result = WMSchemaAnyHandler::GetContentType();
    } else if (!type->attributes.empty()) {
      result = type->attributes.front()->ResolveType(std::u16string());
    }
  }
  return result;
}

void WMSchemaHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  const std::u16string* tns = FindSchemaAttribute(u"schematargetNamespace", attributes);
  // ThrowRequired must not return, since tns is dereferenced next.
  if (!tns)
    ThrowRequired(u"targetNamespace", u"schema", false);
  targetNamespace = *tns;
  // A copy of the prefixes in force at the schema element, kept for use after reading has moved
  // on.
  namespaceDeclarations = prefixes;
  if (const std::u16string* form = FindSchemaAttribute(u"schemaelementFormDefault", attributes))
    elementFormDefault = *form;
}

WMWSDLEventHandler* WMSchemaHandler::OnChildElement(const std::u16string& namespaceURI,
                                                    const std::u16string& localName, const std::u16string&,
                                                    const WMXMLAttributeMap& attributes,
                                                    const WMPrefixMap& prefixes) {
  if (!IsXMLSchemaNamespace(namespaceURI))
    return nullptr;
  // Nothing below an include or import is read, so nullptr is returned once the referenced
  // document has been merged.
  if (localName == u"include" || localName == u"import") {
    MergeReferencedDocument(localName, attributes, namespaceURI);
    return nullptr;
  }
  WMWSDLEventHandler* child;
  if (localName == u"element") {
    const std::u16string& name = RequireAttribute(attributes, namespaceURI, u"elementname", u"name", u"element", true);
    child = StoreNamed(elements, name, std::make_unique<WMTypeElementHandler>(), discards_);
  } else if (localName == u"complexType") {
    const std::u16string& name =
        RequireAttribute(attributes, namespaceURI, u"complexTypename", u"name", u"complexType", true);
    child = StoreNamed(complexTypes, name, std::make_unique<WMSchemaComplexTypeHandler>(), discards_);
  } else if (localName == u"attributeGroup") {
    // Attribute groups and model groups are returned directly, without the SetName and
    // OnAttributes calls that the other kinds get at the end.
    const std::u16string& name =
        RequireAttribute(attributes, namespaceURI, u"attributeGroupname", u"name", u"attributeGroup", true);
    return StoreNamed(attributeGroups, name, std::make_unique<WMAttributeGroupHandler>(), discards_);
  } else if (localName == u"group") {
    const std::u16string& name = RequireAttribute(attributes, namespaceURI, u"groupname", u"name", u"group", true);
    return StoreNamed(modelGroups, name, std::make_unique<WMSequenceHandler>(), discards_);
  } else if (localName == u"simpleType") {
    const std::u16string& name =
        RequireAttribute(attributes, namespaceURI, u"simpleTypename", u"name", u"simpleType", true);
    child = StoreNamed(simpleTypes, name, std::make_unique<WMSchemaSimpleTypeHandler>(), discards_);
  } else {
    return nullptr;
  }
  // The order matters for elements: their OnAttributes copies the handler name into typeNamespace
  // when there is no type attribute.
  child->SetName(targetNamespace);
  child->OnAttributes(attributes, prefixes);
  return child;
}

void WMSchemaHandler::MergeReferencedDocument(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                              const std::u16string& namespaceURI) {
  const std::u16string* location = FindAttribute(attributes, namespaceURI, localName + u"schemaLocation");
  if (!location)
    return;  // an import without a schema location names nothing to load
  std::string narrow;
  WStringToLenientUtf8(*location, narrow);
  // A relative location depends on baseLocation, which has to be set before the children of this
  // schema are read.
  std::unique_ptr<WMSOAPWSDLDesc> loaded = ImportDocument(narrow, baseLocation);
  if (!loaded)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"Unable to process document referenced in 'include' element.");
  const bool include = localName == u"include";
  // These entries are copied because the loaded document is freed when this method returns.
  if (owner) {
    const auto& declared = loaded->definitions.types.declarations;
    owner->declarations.insert(owner->declarations.end(), declared.begin(), declared.end());
  }
  // Suppose this schema is urn:a and the document holds urn:a and urn:b. An include merges the
  // first and gives the second to the owner; an import gives both to the owner. Without an owner
  // everything is merged here, whatever its namespace.
  for (auto& [tns, schema] : loaded->definitions.types.schemas) {
    if (!schema)
      continue;
    // An included schema has this namespace (or none, and takes this one).
    if (!owner || (include && (tns == targetNamespace || tns.empty())))
      MergeDeclarations(*schema);
    else
      owner->AdoptSchema(std::move(schema));
  }
}

// Declarations already held win over those of other. The moved handlers leave null entries in
// other's maps, so other should not be searched afterwards.
void WMSchemaHandler::MergeDeclarations(WMSchemaHandler& other) {
  MergeMissing(complexTypes, other.complexTypes);
  MergeMissing(simpleTypes, other.simpleTypes);
  MergeMissing(elements, other.elements);
  MergeMissing(attributeGroups, other.attributeGroups);
  MergeMissing(modelGroups, other.modelGroups);
}

WMSchemaComplexTypeHandler* WMSchemaHandler::FindComplexType(const std::u16string& name,
                                                             const std::u16string&) const {
  return FindHandler(complexTypes, name);
}

WMSchemaSimpleTypeHandler* WMSchemaHandler::FindSimpleType(const std::u16string& name, const std::u16string&) const {
  return FindHandler(simpleTypes, name);
}

WMTypeElementHandler* WMSchemaHandler::FindElement(const std::u16string& name, const std::u16string& ns) const {
  WMTypeElementHandler* element = FindHandler(elements, name);
  // The handler name of an element is the target namespace it was read under, so a matching local
  // name from another namespace yields nullptr.
  return element && element->GetName() == ns ? element : nullptr;
}

WMTypeElementHandler* WMSchemaHandler::FindTopLevelElement(const std::u16string& name) const {
  return FindHandler(elements, name);
}
