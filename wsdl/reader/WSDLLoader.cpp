/*
 * Loads a document and its imports. LoadWSDL opens an import chain, fetches and parses under it,
 * and installs the result last. An import met during the parse comes back through
 * LoadImportedDocument, whose temporary importer runs LoadImport on the same chain, so control
 * recurses once per nested document. The current chain supplies the sources and settings to every
 * fetch, and must exist before LoadBySchemeWithin is called.
 */
#include "WSDLLoader.h"

#include "DocumentLocation.h"
#include "TextConversions.h"
#include "WSDLImporter.h"
#include "WSDLParser.h"
#include "WebServicesDescFault.h"

#include <vector>

#include <zv/format.h>

namespace {

// Fetches the document at location through the source and parses it into a fresh description;
// null when there is no source or no document.
std::unique_ptr<WMSOAPWSDLDesc> FetchAndParse(WMDocumentSource* source, const std::string& location,
                                              const WMFetchSettings& settings, const std::string& base) {
  if (!source)
    return nullptr;
  std::vector<unsigned char> bytes;
  std::string error;
  if (!source->Fetch(location, settings, bytes, error))
    return nullptr;
  return ParseWSDLDocument(bytes.data(), bytes.size(), base);
}

}  // namespace

WMFetchSettings WMWSDLLoader::Settings() const {
  WMFetchSettings settings;
  settings.userAgent = userAgent;
  settings.extraHeaders = extraHeaders;
  settings.timeoutMs = static_cast<uint32_t>(timeout);
  return settings;
}

// The arguments come by value, so copies that can throw are made in the caller; the moves here
// then change all three members together.
void WMWSDLLoader::Install(std::unique_ptr<WMSOAPWSDLDesc> description, std::string location,
                           std::string base) noexcept {
  description_ = std::move(description);
  location_ = std::move(location);
  baseLocation_ = std::move(base);
}

std::unique_ptr<WMSOAPWSDLDesc> WMWSDLLoader::LoadBySchemeWithin(const std::string& location,
                                                                 const std::string& base) {
  const WMImportChain* chain = WMImportChain::Current();
  const WMLocationScheme scheme = FindLocationScheme(location);
  if (!chain || scheme == WMLocationScheme::None)
    return nullptr;
  // The file source gets a bare path, while the HTTP source needs the location with its scheme.
  const std::string fetched = scheme == WMLocationScheme::File ? LocationAfterScheme(location, scheme) : location;
  return FetchAndParse(chain->SourceFor(scheme), fetched, chain->FetchSettings(location), base);
}

bool WMWSDLLoader::LoadWSDL(const std::string& location) {
  if (FindLocationScheme(location) == WMLocationScheme::None)
    return false;
  const std::string base = BaseLocationOf(location);
  // Stays in scope for the whole fetch and parse, since LoadBySchemeWithin and nested imports find
  // it through Current().
  WMImportChain chain(*this, files_, httpSource_, location, Settings());
  std::unique_ptr<WMSOAPWSDLDesc> loaded = LoadBySchemeWithin(location, base);
  if (!loaded)
    return false;
  Install(std::move(loaded), location, base);
  return true;
}

void WMWSDLLoader::LoadBytes(const unsigned char* bytes, size_t count) {
  // Parsing finishes before Install is entered, so a throw leaves the previous description in
  // place.
  Install(ParseWSDLDocument(bytes, count, std::string()), std::string(), std::string());
}

std::unique_ptr<WMSOAPWSDLDesc> WMWSDLLoader::LoadImport(const std::string& location,
                                                         const std::string& importingBaseLocation) {
  const std::string resolved = ResolveImportLocation(location, importingBaseLocation);
  // Taken from the resolved location, so that the document's own relative imports start at its
  // folder: w/a/b.xsd gives w/a/.
  const std::string base = BaseLocationOf(resolved);
  if (FindLocationScheme(resolved) == WMLocationScheme::None)
    return nullptr;
  WMImportChain* chain = WMImportChain::Current();
  if (!chain) {  // an importer used on its own starts a chain of its own
    WMImportChain own(*this, files_, httpSource_, resolved, Settings());
    return LoadBySchemeWithin(resolved, base);
  }
  // Null means failure to the importer, so a circular import answers an empty description instead:
  // it counts as loaded and ends the recursion.
  switch (chain->Admit(resolved)) {
    case WMImportChain::Admission::Refused:
      return nullptr;
    case WMImportChain::Admission::Circular: {
      // Its definitions are already on their way into the model: an empty document adds nothing.
      auto empty = std::make_unique<WMSOAPWSDLDesc>();
      empty->SetBaseLocation(base);
      return empty;
    }
    case WMImportChain::Admission::Load:
      break;
  }
  WMImportChain::Scope scope(*chain, resolved);
  try {
    return LoadBySchemeWithin(resolved, base);
  } catch (int32_t line) {
    // The importing document's line would mislead: say which document broke.
    std::u16string where;
    LenientUtf8ToWString(resolved, where);
    throw WMWebServicesDescFault(kSyntaxErrorTitle,
                                 zv::format(u"XML syntax error on line %d of the imported document '%s'.", line, where));
  }
}

std::unique_ptr<WMSOAPWSDLDesc> WMWSDLLoader::LoadImportedDocument(const std::string& location,
                                                                   const std::string& importingBaseLocation) {
  const WMImportChain* chain = WMImportChain::Current();
  // The importer dies on return, but the description is handed out by unique_ptr and outlives it.
  // Its own sources are not consulted while a chain is current.
  WMSOAPWSDLImporter importer(chain ? chain->LoadSettings() : Settings());
  return importer.Import(location, importingBaseLocation);
}

WMSOAPWSDLImporter::WMSOAPWSDLImporter(const WMFetchSettings& settings) {
  userAgent = settings.userAgent;
  extraHeaders = settings.extraHeaders;
  timeout = static_cast<int32_t>(settings.timeoutMs);
}
