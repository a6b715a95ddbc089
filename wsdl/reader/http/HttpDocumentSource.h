// Fetches http:// and https:// documents with one GET each, directly or through the IDE's
// proxy. https:// runs over TLS with the server's certificate checked for the document's host;
// through a proxy it runs through a CONNECT tunnel, so the proxy sees neither the request nor
// the document, and the proxy's credentials go to the proxy only.
#pragma once

#include "DocumentSource.h"
#include "HttpLimits.h"

class WMHttpDocumentSource : public WMDocumentSource {
  HttpLimits limits_;

public:
  explicit WMHttpDocumentSource(const HttpLimits& limits = HttpLimits()) : limits_(limits) {}

  bool Fetch(const std::string& location, const WMFetchSettings& settings, std::vector<unsigned char>& bytes,
             std::string& error) override;
};
