/*
 * Accepts the root element of a document and answers the handler that reads on: the definitions
 * member, or a schema stored in its types. Another root answers null, so its subtree is skipped.
 */
#include "WSDLDesc.h"

#include "Namespaces.h"

WMWSDLEventHandler* WMSOAPWSDLDesc::OnChildElement(const std::u16string& namespaceURI,
                                                   const std::u16string& localName, const std::u16string&,
                                                   const WMXMLAttributeMap& attributes,
                                                   const WMPrefixMap& prefixes) {
  if (namespaceURI == kWSDLNS && localName == u"definitions") {
    definitions.OnAttributes(attributes, prefixes);
    return &definitions;
  }
  if (IsXMLSchemaNamespace(namespaceURI) && localName == u"schema")
    return definitions.types.AddSchema(namespaceURI, attributes, prefixes, baseLocation);
  return nullptr;
}

WMSOAPWSDLDesc::WMSOAPWSDLDesc()
    : texts(WMTextTable::Current() ? WMTextTable::Current()->shared_from_this() : std::make_shared<WMTextTable>()) {}

// Must run before the parse: AddSchema copies the base into each schema it creates.
void WMSOAPWSDLDesc::SetBaseLocation(const std::string& location) {
  baseLocation = location;
  definitions.baseLocation = location;
}
