// The SOAP 1.1 binding elements of WSDL 1.1: soap:binding, soap:operation, soap:body,
// soap:fault, soap:header with its soap:headerfault, and soap:address. Leaf handlers: each
// reads its attributes and accepts no children (soap:header accepts its headerfaults).
#pragma once

#include "WSDLEventHandler.h"

// Common base that declines every child element, leaving a derived class only its attributes to
// read. A class that does take children overrides OnChildElement again, as the header handler
// does.
class WMSOAPLeafHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
};

class WMSOAPBindingBindingExt : public WMSOAPLeafHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMText style, transport;
};

class WMSOAPBindingOpExt : public WMSOAPLeafHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  // Holds the quotes as characters of the text, so a comparison with the bare attribute value
  // fails.
  WMText soapAction;  // stored between double quotes; empty when absent
  WMText style;
};

class WMSOAPBindingBodyExt : public WMSOAPLeafHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMText parts, use, encodingStyle, namespaceAttr;
};

// The name attribute is optional when this element is read, unlike that of a WSDL fault, which is
// required.
class WMSOAPBindingFaultExt : public WMSOAPLeafHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  // The handler name answered here is the namespace attribute; the element's name attribute is
  // reached through the field name. It is empty until OnAttributes has found a namespace.
  const std::u16string& GetName() const override { return namespaceAttr; }
  WMText name, use, encodingStyle, namespaceAttr;
};

// Serves soap:headerfault directly and soap:header as a base class, because both carry the same
// attributes. The two constructor texts are all that differs when the attributes are read.
class WMSOAPBindingHeaderFaultExt : public WMSOAPLeafHandler {
public:
  WMSOAPBindingHeaderFaultExt() : WMSOAPBindingHeaderFaultExt(u"headerfault", u"soap:headerfault") {}
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  const std::u16string& GetName() const override { return namespaceAttr; }
  WMText messageLocalName, messageNamespace, part, use, encodingStyle, namespaceAttr;

protected:
  WMSOAPBindingHeaderFaultExt(const char16_t* element, const char16_t* shown) : element_(element), shown_(shown) {}

private:
  // Both pointers are kept without copying the text, so they must point to storage that outlives
  // the handler, as the string literals passed by the constructors do.
  const char16_t* element_;  // local name, the start of the attribute keys
  const char16_t* shown_;    // the name the fault texts give
};

// Inherits the attribute reading and adds the nested headerfaults. Those are plain
// WMSOAPBindingHeaderFaultExt objects, so they accept no children and the nesting stops at one
// level.
class WMSOAPBindingHeaderExt : public WMSOAPBindingHeaderFaultExt {
public:
  WMSOAPBindingHeaderExt() : WMSOAPBindingHeaderFaultExt(u"header", u"soap:header") {}
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  WMHandlerList<WMSOAPBindingHeaderFaultExt> headerfaults;
};

class WMSOAPAddressExt : public WMSOAPLeafHandler {
public:
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMText location;
};
