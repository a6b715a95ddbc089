/*
 * Reads the ports of a service, each with the binding it names and the SOAP address inside it. The
 * service handler creates a port for every WSDL port element and stores it under its name
 * attribute, and the port then takes its address child. The address namespace also settles which
 * SOAP version the port is marked with.
 */
#include "ServiceHandlers.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"

// Defined here, where WMSOAPPortHandler is complete, because the header only declares that class
// ahead of the map that owns the ports.
WMServiceHandler::~WMServiceHandler() = default;

WMSOAPPortHandler* WMServiceHandler::FindPort(const std::u16string& name) const { return FindHandler(ports, name); }

void WMPortHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  const std::u16string& binding = RequireAttribute(attributes, kWSDLNS, u"portbinding", u"binding", u"port", false);
  ResolveQName(binding, prefixes, u"binding", u"port", bindingLocalName, bindingNamespace);
}

WMWSDLEventHandler* WMSOAPPortHandler::OnChildElement(const std::u16string& namespaceURI,
                                                      const std::u16string& localName, const std::u16string&,
                                                      const WMXMLAttributeMap& attributes,
                                                      const WMPrefixMap& prefixes) {
  if (localName != u"address" || (namespaceURI != kWSDLSOAPNS && namespaceURI != kWSDLSOAP12NS))
    return nullptr;
  // There is one address member, so a further address element overwrites both the flag and the
  // location.
  soap12 = namespaceURI == kWSDLSOAP12NS;
  address.OnAttributes(attributes, prefixes);
  return &address;
}

WMWSDLEventHandler* WMSOAPServiceHandler::OnChildElement(const std::u16string& namespaceURI,
                                                         const std::u16string& localName, const std::u16string&,
                                                         const WMXMLAttributeMap& attributes,
                                                         const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLNS || localName != u"port")
    return nullptr;
  const std::u16string& name = RequireAttribute(attributes, namespaceURI, u"portname", u"name", u"port", true);
  WMSOAPPortHandler* port = StoreNamed(ports, name, std::make_unique<WMSOAPPortHandler>(), discards_);
  // The port takes over the service's handler name; its own name is the key in ports.
  port->SetName(name_);
  port->OnAttributes(attributes, prefixes);
  return port;
}
