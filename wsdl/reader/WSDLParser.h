// The base of the WSDL engine: the description model of the last loaded document and the
// base location of that document.
#pragma once

#include "WSDLDesc.h"

#include <cstddef>
#include <memory>
#include <string>

class WMWSDLParser {
public:
  virtual ~WMWSDLParser() = default;

  // Replaces the description with a new one for the current base location and parses the
  // bytes into it. A fault or an XML syntax error (its line number) passes to the caller; the
  // new description stays installed with what was read.
  void ParseIntoNewDescription(const unsigned char* bytes, size_t count);

  std::unique_ptr<WMSOAPWSDLDesc> description;
  std::string baseLocation;
};

// Parses a whole document into a description: the XML parser driving the handler tree.
void ParseWSDLDocument(const unsigned char* bytes, size_t count, WMSOAPWSDLDesc& description);
