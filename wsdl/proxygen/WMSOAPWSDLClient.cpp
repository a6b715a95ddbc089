/*
 * Loads WSDL documents and their imports by location. LoadWSDL and LoadImport set the base
 * location and choose by scheme between LoadFromFile and LoadFromURL, which both end in
 * FetchAndParse. Nested loads share the outermost load's WMImportChain through
 * WMImportChain::Current; it supplies the document sources and decides whether an import is
 * loaded. An unknown scheme, a failed fetch or a refused import returns false, while a syntax
 * error is thrown.
 */
#include "WMSOAPWSDLClient.h"

#include "DocumentLocation.h"
#include "TextConversions.h"
#include "WMSOAPWSDLImporter.h"
#include "WebServicesDescFault.h"

#include <vector>

#include <zv/format.h>

// A missing source or a failed fetch returns before any parsing, so the current description is
// left as it was.
bool WMSOAPWSDLClient::FetchAndParse(WMDocumentSource* source, const std::string& location) {
  if (!source)
    return false;
  std::vector<unsigned char> bytes;
  std::string error;
  WMFetchSettings settings{userAgent, extraHeaders, static_cast<uint32_t>(timeout)};
  if (!source->Fetch(location, settings, bytes, error))
    return false;
  ParseIntoNewDescription(bytes.data(), bytes.size());
  return true;
}

bool WMSOAPWSDLClient::LoadBySchemeWithin(const std::string& location) {
  WMLocationScheme scheme = FindLocationScheme(location);
  if (scheme == WMLocationScheme::None)
    return false;
  // A file is opened by its bare path, while a URL keeps its scheme because LoadFromURL picks the
  // source by it.
  if (scheme == WMLocationScheme::File)
    return LoadFromFile(LocationAfterScheme(location, scheme));
  return LoadFromURL(location);
}

bool WMSOAPWSDLClient::LoadWSDL(const std::string& location) {
  baseLocation = BaseLocationOf(location);
  if (FindLocationScheme(location) == WMLocationScheme::None)
    return false;
  // Must exist before the load starts and live until it returns, because the load functions below
  // ask for the current chain.
  WMImportChain chain(*this, files_, httpSource_, location);
  return LoadBySchemeWithin(location);
}

bool WMSOAPWSDLClient::LoadFromFile(const std::string& path) {
  WMImportChain* chain = WMImportChain::Current();
  return FetchAndParse(chain ? chain->SourceFor(WMLocationScheme::File) : &files_, path);
}

bool WMSOAPWSDLClient::LoadFromURL(const std::string& location) {
  WMImportChain* chain = WMImportChain::Current();
  return FetchAndParse(chain ? chain->SourceFor(FindLocationScheme(location)) : httpSource_, location);
}

bool WMSOAPWSDLClient::LoadImport(const std::string& location, const std::string& importingBaseLocation) {
  const std::string resolved = ResolveImportLocation(location, importingBaseLocation);
  baseLocation = BaseLocationOf(resolved);
  if (FindLocationScheme(resolved) == WMLocationScheme::None)
    return false;
  WMImportChain* chain = WMImportChain::Current();
  if (!chain) {  // an importer used on its own starts a chain of its own
    WMImportChain own(*this, files_, httpSource_, resolved);
    return LoadBySchemeWithin(resolved);
  }
  switch (chain->Admit(resolved)) {
    case WMImportChain::Admission::Refused:
      return false;
    case WMImportChain::Admission::Circular:
      // Its definitions are already on their way into the model: an empty document adds nothing.
      description = std::make_unique<WMSOAPWSDLDesc>();
      description->SetBaseLocation(baseLocation);
      return true;
    case WMImportChain::Admission::Load:
      break;
  }
  WMImportChain::Scope scope(*chain, resolved);
  // The parser throws the bare line number. A broken document further down has already become a
  // fault when it gets here and passes through, so the message names the innermost one.
  try {
    return LoadBySchemeWithin(resolved);
  } catch (int32_t line) {
    // The importing document's line would mislead: say which document broke.
    std::u16string where;
    Utf8ToWString(resolved, where);
    throw WMWebServicesDescFault(kSyntaxErrorTitle,
                                 zv::format(u"XML syntax error on line %d of the imported document '%s'.", line, where));
  }
}

std::unique_ptr<WMSOAPWSDLDesc> WMSOAPWSDLClient::LoadImportedDocument(const std::string& location,
                                                                      const std::string& importingBaseLocation) {
  // A separate importer receives the document, so this client's own description is not replaced. A
  // circular import yields an empty description, not null.
  WMSOAPWSDLImporter importer;
  if (!importer.LoadImport(location, importingBaseLocation))
    return nullptr;
  return std::move(importer.description);
}
