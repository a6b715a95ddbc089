// xsd:complexType and its content: particles grouped by sequence, all and choice (elements and
// wildcards), attributes, and derivation through complexContent or simpleContent by restriction
// or extension, with the SOAP-encoded array declaration (wsdl:arrayType).
//
// The type resolution operations (item names, resolved types, array and structure
// classification) are defined in TypeResolution.cpp.
#pragma once

#include "SimpleTypeHandlers.h"
#include "WSDLEventHandler.h"

#include <vector>

class WMSchemaComplexTypeHandler;
class WMSchemaElemHandler;
class WMSchemaAnyHandler;

// Base of the schema content handlers: children outside the XML Schema namespaces are skipped.
class WMSchemaContentHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) final;

protected:
  virtual WMWSDLEventHandler* OnSchemaChild(const std::u16string&, const WMXMLAttributeMap&, const WMPrefixMap&) {
    return nullptr;
  }
};

// A (name, namespace) pair written by the resolution queries.
struct WMQName {
  std::u16string name;
  std::u16string ns;
  bool operator==(const WMQName& other) const { return name == other.name && ns == other.ns; }
};

// Inline xsd:complexType and xsd:simpleType children of an element or attribute. Most elements
// have none: the lists are made with the first.
class WMInlineTypes {
public:
  WMWSDLEventHandler* Add(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                          const WMPrefixMap& prefixes);
  const WMHandlerList<WMSchemaComplexTypeHandler>& ComplexTypes() const noexcept;
  const WMHandlerList<WMSchemaSimpleTypeHandler>& SimpleTypes() const noexcept;
  ~WMInlineTypes();

private:
  struct Lists {
    WMHandlerList<WMSchemaComplexTypeHandler> complexTypes;
    WMHandlerList<WMSchemaSimpleTypeHandler> simpleTypes;
  };
  static const Lists& None() noexcept;
  std::unique_ptr<Lists> lists_;
};

// The content of xsd:sequence, xsd:all and xsd:choice alike. A nested sequence, choice or all
// contributes its particles where it stands: the members of a choice are members like the
// others, and the members of a group that repeats (maxOccurs other than 0 or 1) are arrays. A
// model group reference (xsd:group ref) is a nested handler that stands for the named group's
// particles once the load binds it (ModelGroups.h); the handler of a named xsd:group is a
// sequence handler too.
class WMSequenceHandler : public WMSchemaContentHandler {
public:
  ~WMSequenceHandler() override;
  // The named group this handler refers to; null when it is no reference.
  const WMQName* GetReference() const { return reference_.get(); }
  // Makes a reference stand for the group's particles: the group's own, or copies that are
  // arrays where the reference repeats. Both the group and this handler hold no stale lists after.
  void Bind(const WMSequenceHandler& group);
  // Drops the particle lists built so far; the next query builds them again.
  void ForgetParticles() const;
  // Takes the repetition of the group element (its maxOccurs) that this handler stands for.
  void TakeRepetition(const std::u16string& localName, const WMXMLAttributeMap& attributes);
  // A model group reference (xsd:group ref) among the particles: the whole content of a type,
  // an extension or a restriction, as much as one inside a sequence.
  void AddGroupReference(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes);
  // The particles of the content and of its nested groups, in document order; built once and kept.
  const std::vector<WMSchemaElemHandler*>& GetElements() const;
  const std::vector<WMSchemaAnyHandler*>& GetAnys() const;

  WMHandlerList<WMSchemaElemHandler> elements;
  WMHandlerList<WMSchemaAnyHandler> wildcards;
  WMHandlerList<WMSequenceHandler> groups;

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override;

private:
  // Where each nested group stands: the number of own elements and wildcards before it.
  struct GroupPlace {
    size_t elementsBefore, wildcardsBefore;
  };
  std::vector<GroupPlace> groupPlaces_;
  std::unique_ptr<WMQName> reference_;  // held apart: few sequences are references
  const WMSequenceHandler* bound_ = nullptr;  // the group a plain reference stands for
  bool repeated_ = false;  // the group or one around it repeats: every particle is an array
  mutable std::vector<WMSchemaElemHandler*> flatElements_;
  mutable std::vector<WMSchemaAnyHandler*> flatAnys_;
};

class WMSchemaElemHandler : public WMSchemaContentHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMQName GetQName() const { return {name, name_}; }
  WMQName GetTypeQName() const { return byReference ? WMQName{name, name_} : WMQName{typeLocalName, typeNamespace}; }
  WMQName GetItemQName() const;
  WMQName ResolveAnonymousType(bool& isArray, bool& nested) const;
  WMQName ResolveType(const std::u16string& prefix) const;
  bool IsUnbounded() const { return maxOccurs == u"unbounded"; }

  WMText name;
  WMText typeLocalName, typeNamespace;
  bool byReference = false;  // then the handler's name holds the referenced element's namespace
  WMText minOccurs = u"1", maxOccurs = u"1";
  WMInlineTypes inlineTypes;

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override {
    return inlineTypes.Add(localName, attributes, prefixes);
  }
};

class WMSchemaAnyHandler : public WMSchemaContentHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  const std::u16string& GetMaxOccurs() const { return maxOccurs; }
  // (id, or "any"; the namespace attribute, or the handler's name)
  WMQName GetTypeQName() const;
  static WMQName GetContentType();
  bool IsUnbounded() const { return maxOccurs == u"unbounded"; }

  WMText id, namespaceAttr, maxOccurs = u"1", minOccurs = u"1", processContents;
};

class WMAttributeHandler : public WMSchemaContentHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMQName GetTypeQName() const;
  WMQName ResolveAnonymousType(bool& isArray, bool& nested) const;
  WMQName ResolveType(const std::u16string& prefix) const;

  WMText refLocalName, refNamespace;
  bool byReference = false;
  WMText name, nameNamespace;
  WMText typeLocalName, typeNamespace;
  WMInlineTypes inlineTypes;

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override {
    return inlineTypes.Add(localName, attributes, prefixes);
  }
};

// An xsd:attribute that refers to the SOAP encoding arrayType attribute.
class WMArrayTypeAttrHandler : public WMAttributeHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMQName GetItemQName() const { return {itemLocalName, itemNamespace}; }

  WMText dimensionText;  // between the brackets; one blank for []
  WMText itemLocalName, itemNamespace;
  WMText bracketSuffix;  // from the last "[" to the end, e.g. "[,]"
};

// Shared by restriction and extension inside complex or simple content.
class WMDerivationHandler : public WMSchemaContentHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMQName GetBaseQName() const { return {baseLocalName, baseNamespace}; }

  WMSequenceHandler particles;
  WMText baseLocalName, baseNamespace;
  WMHandlerList<WMAttributeHandler> attributes;
  std::vector<WMQName> attributeGroupRefs;  // xsd:attributeGroup ref, in document order
  WMArrayTypeAttrHandler arrayAttribute;
  bool referencedAttribute = false;  // the last attribute child was given by ref

protected:
  explicit WMDerivationHandler(const char16_t* element) : element_(element) {}
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override;

private:
  const char16_t* element_;
};

class WMRestrictionHandler : public WMDerivationHandler {
public:
  WMRestrictionHandler() : WMDerivationHandler(u"restriction") {}
  // The item of an encoded or literal array restriction; ns is left as passed when nothing names it.
  bool GetItemQName(std::u16string& name, std::u16string& ns) const;
  WMQName GetArrayItemQName() const { return arrayAttribute.GetItemQName(); }

private:
  mutable std::u16string itemName_, itemNamespace_;  // scratch of GetItemQName
};

class WMExtensionHandler : public WMDerivationHandler {
public:
  WMExtensionHandler() : WMDerivationHandler(u"extension") {}
};

// xsd:complexContent and xsd:simpleContent.
class WMComplexContentHandler : public WMSchemaContentHandler {
public:
  bool IsExtension() const { return derivationKind == u"ext"; }

  WMRestrictionHandler restriction;
  WMExtensionHandler extension;
  WMText derivationKind;  // "res", "ext", or empty before either

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override;
};

// The complex or simple content of a complex type, made when the type has one. Most types have
// none, and the content handler is large; a type without one reads an empty content (one per
// thread, since its queries keep scratch text).
class WMDerivationSlot {
public:
  const WMComplexContentHandler* operator->() const { return content_ ? content_.get() : &Empty(); }
  WMComplexContentHandler* get() const { return content_.get(); }
  WMComplexContentHandler& Make();

private:
  static const WMComplexContentHandler& Empty();
  std::unique_ptr<WMComplexContentHandler> content_;
};

// A named xsd:attributeGroup: its attributes and the groups it refers to; a type that refers to
// it has those attributes as members like its own.
class WMAttributeGroupHandler : public WMSchemaContentHandler {
public:
  WMHandlerList<WMAttributeHandler> attributes;
  std::vector<WMQName> attributeGroupRefs;

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override;
};

class WMSchemaComplexTypeHandler : public WMSchemaContentHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  // Particle elements + particle wildcards + own attributes.
  size_t MemberCount() const;
  // At most one member and not derived by extension.
  bool IsWrapper() const { return MemberCount() <= 1 && !derivation->IsExtension(); }

  WMQName GetBaseType() const;
  // The particles a structure of this type holds: those of a restriction of another structure,
  // which replace the base's, else the type's own.
  const WMSequenceHandler& ContentParticles() const;
  bool GetFirstParticleQName(WMQName& result, bool& byReference) const;
  bool GetFirstParticleType(WMQName& result, bool& byReference) const;
  bool FindMemberType(const std::u16string& memberName, const std::u16string& memberNamespace, WMQName& result,
                      bool& byReference) const;

  WMSequenceHandler particles;
  bool derivedContent = false;
  WMText baseLocalName, baseNamespace;
  WMText nameAttribute;
  WMDerivationSlot derivation;
  bool generatorMark = false;  // the proxy generator's, while it writes structures
  WMHandlerList<WMAttributeHandler> attributes;
  std::vector<WMQName> attributeGroupRefs;  // xsd:attributeGroup ref, in document order

protected:
  WMWSDLEventHandler* OnSchemaChild(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                    const WMPrefixMap& prefixes) override;
};

// Resolves a nested type name built with "__" down through the inline complex types of the
// element particles of type (restriction, else extension, else its own).
const WMSchemaComplexTypeHandler* FindNestedComplexType(const WMSchemaComplexTypeHandler* type,
                                                        const std::u16string& nestedName);
