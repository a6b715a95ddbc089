// Parsing of one document's bytes into a description: the XML parser driving the handler tree.
#pragma once

#include "WSDLDesc.h"

#include <cstddef>
#include <memory>
#include <string>

// Parses into a fresh description for the document's base location. A fault or an XML syntax
// error (its line number) passes to the caller, and nothing of the document is kept.
std::unique_ptr<WMSOAPWSDLDesc> ParseWSDLDocument(const unsigned char* bytes, size_t count,
                                                  const std::string& baseLocation);

// Parses into the given description; on a fault it holds what was read up to it. The messages
// are resolved at the end of the outermost document of a load, when every document it imports
// is in; an imported document's are resolved with the importer's.
void ParseWSDLDocument(const unsigned char* bytes, size_t count, WMSOAPWSDLDesc& description);
