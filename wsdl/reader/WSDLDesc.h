// The root of the description model of one document: the WSDL definitions element, or the
// schema element of a bare schema document (the target of a schema include or import).
#pragma once

#include "DefinitionsHandler.h"

#include <memory>
#include <string>

class WMWSDLDesc : public WMWSDLEventHandler {};

class WMSOAPWSDLDesc : public WMWSDLDesc {
public:
  // Shares the text table of the load being parsed on this thread, or starts one.
  WMSOAPWSDLDesc();
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  // Sets the base location of the description and of its definitions.
  void SetBaseLocation(const std::string& location);

  // The texts the model's handlers point at (ModelText.h): declared first, freed last.
  std::shared_ptr<WMTextTable> texts;
  WMSOAPDefinitionsHandler definitions;
  std::string baseLocation;  // the document's location up to its last "/" or "\"
};
