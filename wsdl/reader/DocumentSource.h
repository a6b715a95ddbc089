// Where the bytes of a WSDL or schema document come from.
//
// The importer decides which location to load (resolving relative imports, skipping circular
// ones, enforcing its caps and which schemes a document may import) and then asks a source
// for the bytes of that one location. A source only fetches: it applies no import rule.
// The engine holds one source for local files and one for http:// and https:// locations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The engine's request settings that travel with every fetch.
struct WMFetchSettings {
  std::string userAgent = "ZV Proxy generator for WSDL";  // UTF-8
  std::string extraHeaders;                               // complete header lines, each ended by CR LF
  uint32_t timeoutMs = 100000;                            // limit of each network wait
  uint32_t totalLimitMs = UINT32_MAX;                     // limit of the whole fetch (the load's time left)
};

class WMDocumentSource {
public:
  virtual ~WMDocumentSource() = default;

  // Fetches the document at location (the full location, scheme included, as the importer
  // resolved it) into bytes. Answers false, with a short reason in error, when there is no
  // document to parse: not found, refused, a failed exchange, an HTTP status other than 200.
  virtual bool Fetch(const std::string& location, const WMFetchSettings& settings,
                     std::vector<unsigned char>& bytes, std::string& error) = 0;
};
