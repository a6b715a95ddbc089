#include "WSDLParser.h"

#include "WSDLParseEventHandler.h"
#include "XMLParser.h"

void ParseWSDLDocument(const unsigned char* bytes, size_t count, WMSOAPWSDLDesc& description) {
  WMXMLParser parser;
  WMWSDLParseEventHandler dispatcher(&description);
  parser.Parse(bytes, count, &dispatcher);
}

void WMWSDLParser::ParseIntoNewDescription(const unsigned char* bytes, size_t count) {
  description.reset();
  description = std::make_unique<WMSOAPWSDLDesc>();
  description->SetBaseLocation(baseLocation);
  ParseWSDLDocument(bytes, count, *description);
}
