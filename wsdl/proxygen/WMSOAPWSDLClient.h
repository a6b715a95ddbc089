// The engine of the WSDL component: owns the description model of one loaded document, the
// HTTP settings documents are fetched with, and the selection of a service and port.
//
// Loading: LoadWSDL takes the location given to the component (file://, http:// or https://),
// opens the import chain of the load and fetches the document through the source of its
// scheme; LoadImport is called on a fresh WMSOAPWSDLImporter for every document that a
// wsdl:import, xsd:import or xsd:include names.
#pragma once

#include "DocumentImport.h"
#include "DocumentSource.h"
#include "FileDocumentSource.h"
#include "WSDLParser.h"

#include <cstdint>
#include <string>

class WMSOAPWSDLClient : public WMWSDLParser, private WMImportLoader {
public:
  WMSOAPWSDLClient() = default;
  WMSOAPWSDLClient(const WMSOAPWSDLClient&) = delete;
  WMSOAPWSDLClient& operator=(const WMSOAPWSDLClient&) = delete;

  // The source of http:// and https:// documents (not owned); without one such locations do
  // not load. Imports made during a load use the source of that load.
  void SetHttpSource(WMDocumentSource* source) noexcept { httpSource_ = source; }

  // The location in the ANSI code page. False, with the previous model kept, when the location
  // has no known scheme or the document cannot be fetched; faults and XML syntax errors of the
  // document pass to the caller.
  bool LoadWSDL(const std::string& location);
  // The location as written in the importing document (UTF-8), relative to baseLocation.
  bool LoadImport(const std::string& location, const std::string& importingBaseLocation);
  bool LoadFromFile(const std::string& path);
  bool LoadFromURL(const std::string& location);

  std::string userAgent = "ZV Proxy generator for WSDL";  // UTF-8
  std::string extraHeaders;                               // complete header lines, UTF-8
  int32_t timeout = 100000;                               // milliseconds, each network wait

  std::u16string selectedService;
  std::u16string selectedPort;
  std::u16string portAddress;
  std::u16string host;
  std::u16string uri;
  int32_t portNumber = 0;

private:
  std::unique_ptr<WMSOAPWSDLDesc> LoadImportedDocument(const std::string& location,
                                                       const std::string& baseLocation) override;
  bool LoadBySchemeWithin(const std::string& location);
  bool FetchAndParse(WMDocumentSource* source, const std::string& location);

  WMFileDocumentSource files_;
  WMDocumentSource* httpSource_ = nullptr;
};
