// One xsd:schema element with its top-level declarations (complex types, simple types,
// elements), and the handler of a top-level xsd:element. Included and imported schema
// documents are loaded through the importer. An included schema's declarations join the
// including schema; a schema of another namespace (imported, or imported by an included one)
// joins the types element as a schema of its own, with its namespace, prefixes and form.
#pragma once

#include "ComplexTypeHandlers.h"
#include "SimpleTypeHandlers.h"
#include "WSDLEventHandler.h"

// A top-level xsd:element. Its handler name is the targetNamespace of its schema.
class WMTypeElementHandler : public WMSchemaContentHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMQName GetTypeQName() const { return {typeLocalName, typeNamespace}; }
  // The element's type: its type attribute, or what its anonymous type stands for.
  WMQName ResolveType(bool& isArray, bool& nested) const;

  WMText typeNamespace;
  WMText name;
  WMText typeLocalName;  // empty for an anonymous type
  WMInlineTypes inlineTypes;

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override {
    return inlineTypes.Add(localName, attributes, prefixes);
  }
};

class WMTypesHandler;

class WMSchemaHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  // Takes the declarations of another schema of the same namespace that this one lacks.
  void MergeDeclarations(WMSchemaHandler& other);

  // Lookups by local name; the namespace is not compared, except by FindElement, which answers
  // an element only when it was declared in exactly that namespace.
  WMSchemaComplexTypeHandler* FindComplexType(const std::u16string& name, const std::u16string& ns = {}) const;
  WMSchemaSimpleTypeHandler* FindSimpleType(const std::u16string& name, const std::u16string& ns = {}) const;
  WMTypeElementHandler* FindElement(const std::u16string& name, const std::u16string& ns) const;
  WMTypeElementHandler* FindTopLevelElement(const std::u16string& name) const;
  bool IsElementFormQualified() const { return elementFormDefault == u"qualified"; }

  WMText targetNamespace;
  WMHandlerMap<WMSchemaComplexTypeHandler> complexTypes;
  WMHandlerMap<WMTypeElementHandler> elements;
  WMHandlerMap<WMSchemaSimpleTypeHandler> simpleTypes;
  WMHandlerMap<WMAttributeGroupHandler> attributeGroups;
  WMHandlerMap<WMSequenceHandler> modelGroups;  // xsd:group by name; references bound by ModelGroups.h
  std::string baseLocation;  // what include and import locations are resolved against
  WMPrefixMap namespaceDeclarations;
  WMText elementFormDefault;
  WMTypesHandler* owner = nullptr;  // the types element the schema belongs to

private:
  void MergeReferencedDocument(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                               const std::u16string& namespaceURI);
  WMDiscardedHandlers discards_;
};
