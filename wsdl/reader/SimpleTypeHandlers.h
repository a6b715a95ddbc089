// xsd:simpleType with its restriction and enumeration facets.
#pragma once

#include "WSDLEventHandler.h"

#include <string_view>

// Base types whose enumeration values are texts, and so go between single quotes wherever the
// values are listed. Only the local name counts; its namespace is not looked at.
inline constexpr std::u16string_view kQuotedEnumerationBaseTypes[] = {
    u"string", u"date", u"time", u"dateTime", u"base64", u"base64Binary", u"hexBinary"};

class WMEnumerationHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMText value;  // exactly as written
};

class WMSimpleTypeRestrictionHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  // The base's local name is one of kQuotedEnumerationBaseTypes.
  bool HasQuotedBase() const;
  // The values joined by ","; over a quoted base each value is put in single quotes with a "~"
  // before every double and single quote inside it.
  std::u16string GetEnumerationList() const;

  WMText baseLocalName, baseNamespace;
  WMHandlerList<WMEnumerationHandler> enumerations;
  WMText facetKind;  // "enumeration" once an enumeration facet was seen
};

class WMSchemaSimpleTypeHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  // The simple type's own base when given, otherwise its restriction's.
  void GetBaseQName(std::u16string& localName, std::u16string& ns) const;
  bool IsEnumeration() const { return restriction.facetKind == u"enumeration"; }

  WMSimpleTypeRestrictionHandler restriction;
  WMText baseLocalName, baseNamespace;
  WMText nameAttribute;
};
