/*
 * Reads the attributes of the SOAP elements found inside a WSDL binding or port into plain text
 * fields. Optional attributes go through ReadOptional, while the message, part and use of a header
 * or headerfault, and the location of an address, are required. Keys start with the element's
 * local name, which lets header and headerfault share one OnAttributes. Only the header creates
 * handlers of its own, one for each headerfault child.
 */
#include "SOAPBindingExtensions.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"

namespace {

// Copies an optional attribute of a SOAP element into its field.
void ReadOptional(const WMXMLAttributeMap& attributes, const std::u16string& key, WMText& field) {
  // An absent attribute leaves the field untouched, so it keeps the value it had before the call.
  if (const std::u16string* value = FindAttribute(attributes, kWSDLSOAPNS, key))
    field = *value;
}

}  // namespace

void WMSOAPBindingBindingExt::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  ReadOptional(attributes, u"bindingstyle", style);
  ReadOptional(attributes, u"bindingtransport", transport);
}

void WMSOAPBindingOpExt::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  ReadOptional(attributes, u"operationstyle", style);
  // The quotes become part of the value: urn:Add is stored as "urn:Add". An attribute that is
  // present but empty gives the two quote characters, so it can be told from an absent one, which
  // leaves the field empty.
  if (const std::u16string* action = FindAttribute(attributes, kWSDLSOAPNS, u"operationsoapAction"))
    soapAction = u"\"" + *action + u"\"";
}

void WMSOAPBindingBodyExt::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  ReadOptional(attributes, u"bodyparts", parts);
  ReadOptional(attributes, u"bodyuse", use);
  ReadOptional(attributes, u"bodyencodingStyle", encodingStyle);
  ReadOptional(attributes, u"bodynamespace", namespaceAttr);
}

void WMSOAPBindingFaultExt::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  ReadOptional(attributes, u"faultname", name);
  ReadOptional(attributes, u"faultuse", use);
  ReadOptional(attributes, u"faultencodingStyle", encodingStyle);
  ReadOptional(attributes, u"faultnamespace", namespaceAttr);
}

void WMSOAPBindingHeaderFaultExt::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  // element_ is "header" or "headerfault", so the same code looks up "headermessage" for one and
  // "headerfaultmessage" for the other.
  const std::u16string element = element_;
  const std::u16string& message =
      RequireAttribute(attributes, kWSDLSOAPNS, element + u"message", u"message", shown_, false);
  ResolveQName(message, prefixes, u"message", shown_, messageLocalName, messageNamespace);
  part = RequireAttribute(attributes, kWSDLSOAPNS, element + u"part", u"part", shown_, false);
  use = RequireAttribute(attributes, kWSDLSOAPNS, element + u"use", u"use", shown_, false);
  ReadOptional(attributes, element + u"encodingStyle", encodingStyle);
  ReadOptional(attributes, element + u"namespace", namespaceAttr);
}

WMWSDLEventHandler* WMSOAPBindingHeaderExt::OnChildElement(const std::u16string& namespaceURI,
                                                           const std::u16string& localName, const std::u16string&,
                                                           const WMXMLAttributeMap& attributes,
                                                           const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLSOAPNS || localName != u"headerfault")
    return nullptr;
  // The list owns the new handler and the caller gets a plain pointer to it, valid as long as this
  // header keeps the entry.
  headerfaults.push_back(std::make_unique<WMSOAPBindingHeaderFaultExt>());
  headerfaults.back()->OnAttributes(attributes, prefixes);
  return headerfaults.back().get();
}

void WMSOAPAddressExt::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  const std::u16string* value = FindAttribute(attributes, kWSDLSOAPNS, u"addresslocation");
  // The same handler serves both SOAP versions, so the SOAP 1.2 namespace is tried when the first
  // lookup finds nothing.
  if (!value)
    value = FindAttribute(attributes, kWSDLSOAP12NS, u"addresslocation");
  // ThrowRequired must not return, since value is dereferenced right after it.
  if (!value)
    ThrowRequired(u"location", u"soap:address", false);
  location = *value;
}
