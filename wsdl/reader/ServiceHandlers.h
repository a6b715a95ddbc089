// Services and their ports: each SOAP port names a binding and carries its soap:address.
#pragma once

#include "SOAPBindingExtensions.h"

// Declared ahead because WMServiceHandler holds a map of ports, while the port class itself is
// defined further down.
class WMSOAPPortHandler;

// Holds the ports and the lookup but declines every child, so the map stays empty unless a derived
// class fills it.
class WMServiceHandler : public WMWSDLEventHandler {
public:
  ~WMServiceHandler() override;
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  WMSOAPPortHandler* FindPort(const std::u16string& name) const;

  WMHandlerMap<WMSOAPPortHandler> ports;

protected:
  WMDiscardedHandlers discards_;
};

// Knows only the binding reference, which is required. The address is left to the SOAP port class.
class WMPortHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  // The binding's QName split in two, with the prefix already resolved to its namespace.
  WMText bindingLocalName, bindingNamespace;
};

class WMSOAPPortHandler : public WMPortHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  WMSOAPAddressExt address;
  // Stays false until an address in the SOAP 1.2 namespace is met, so false alone does not prove
  // that the port has an address.
  bool soap12 = false;
};

class WMSOAPServiceHandler : public WMServiceHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
};
