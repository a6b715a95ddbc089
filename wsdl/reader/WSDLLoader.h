// Loading of a WSDL or schema document, with every document it imports, into a description.
//
// LoadWSDL takes the location given to the component (file://, http:// or https://), opens the
// import chain of the load and fetches the document through the source of its scheme. The
// handlers that meet a wsdl:import, xsd:import or xsd:include ask the chain, and the chain has
// a fresh WMSOAPWSDLImporter load that document (LoadImport) with the settings of this load.
//
// Every load parses into a fresh description and installs it, with its base location, only
// when the whole load succeeded: a load that answers false or raises a fault (or an XML syntax
// error, its line number) keeps the description the loader had. The installed description is
// read-only; only the next successful load replaces it.
#pragma once

#include "DocumentImport.h"
#include "DocumentSource.h"
#include "FileDocumentSource.h"
#include "WSDLDesc.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class WMWSDLLoader : private WMImportLoader {
public:
  WMWSDLLoader() = default;
  ~WMWSDLLoader() override = default;
  WMWSDLLoader(const WMWSDLLoader&) = delete;
  WMWSDLLoader& operator=(const WMWSDLLoader&) = delete;

  // The source of http:// and https:// documents (not owned); without one such locations do
  // not load. Imports made during a load use the sources of that load.
  void SetHttpSource(WMDocumentSource* source) noexcept { httpSource_ = source; }

  // A file location in the ANSI code page, an http:// or https:// one in UTF-8. False when the
  // location has no known scheme or the document cannot be fetched; faults and XML syntax
  // errors of the document pass to the caller.
  bool LoadWSDL(const std::string& location);
  // Parses bytes as a document of no location (its imports cannot be resolved).
  void LoadBytes(const unsigned char* bytes, size_t count);

  // The description of the last successful load; null before the first one.
  const WMSOAPWSDLDesc* Description() const noexcept { return description_.get(); }
  // The location of that document as given to LoadWSDL (empty for LoadBytes), and that
  // location up to its last "/" or "\".
  const std::string& Location() const noexcept { return location_; }
  const std::string& BaseLocation() const noexcept { return baseLocation_; }

  // The request settings of every fetch of a load, imports included.
  std::string userAgent = "ZV Proxy generator for WSDL";  // UTF-8
  std::string extraHeaders;                               // complete header lines, UTF-8
  int32_t timeout = 100000;                               // milliseconds, each network wait

protected:
  // The location as written in the importing document (UTF-8), relative to its base location.
  std::unique_ptr<WMSOAPWSDLDesc> LoadImport(const std::string& location, const std::string& importingBaseLocation);

private:
  friend class WMSOAPWSDLImporter;

  std::unique_ptr<WMSOAPWSDLDesc> LoadImportedDocument(const std::string& location,
                                                       const std::string& baseLocation) override;
  std::unique_ptr<WMSOAPWSDLDesc> LoadBySchemeWithin(const std::string& location, const std::string& base);
  WMFetchSettings Settings() const;
  void Install(std::unique_ptr<WMSOAPWSDLDesc> description, std::string location, std::string base) noexcept;

  std::unique_ptr<WMSOAPWSDLDesc> description_;
  std::string location_;
  std::string baseLocation_;
  WMFileDocumentSource files_;
  WMDocumentSource* httpSource_ = nullptr;
};
