/*
 * Runs the XML parser over the bytes with a dispatcher feeding the description, then completes the
 * model once the outermost document is read.
 */
#include "WSDLParser.h"

#include "DocumentImport.h"
#include "ModelGroups.h"
#include "WSDLParseEventHandler.h"
#include "XMLParser.h"

void ParseWSDLDocument(const unsigned char* bytes, size_t count, WMSOAPWSDLDesc& description) {
  // Makes the description's text table current while its handlers are filled.
  WMTextTable::Scope texts(*description.texts);
  WMXMLParser parser;
  WMWSDLParseEventHandler dispatcher(&description);
  parser.Parse(bytes, count, &dispatcher);
  auto& declarations = description.definitions.types.declarations;
  // Goes in front, so the document's own declarations precede those already there.
  declarations.insert(declarations.begin(), dispatcher.Declarations().begin(), dispatcher.Declarations().end());
  const WMImportChain* chain = WMImportChain::Current();
  // If A imports B, B's parse skips this step and A's performs it.
  if (!chain || !chain->Importing()) {
    BindModelGroups(description.definitions.types);
    description.definitions.ResolveMessages();
  }
}

std::unique_ptr<WMSOAPWSDLDesc> ParseWSDLDocument(const unsigned char* bytes, size_t count,
                                                  const std::string& baseLocation) {
  auto description = std::make_unique<WMSOAPWSDLDesc>();
  description->SetBaseLocation(baseLocation);
  ParseWSDLDocument(bytes, count, *description);
  return description;
}
