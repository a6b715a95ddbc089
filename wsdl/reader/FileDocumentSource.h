// Reads documents named by file:// locations (the path is the text after the scheme) or by
// plain paths, whole and as bytes.
#pragma once

#include "DocumentSource.h"

class WMFileDocumentSource : public WMDocumentSource {
public:
  // Documents larger than this are refused rather than read into memory.
  static constexpr size_t kMaxDocumentBytes = 64u * 1024u * 1024u;

  bool Fetch(const std::string& location, const WMFetchSettings& settings,
             std::vector<unsigned char>& bytes, std::string& error) override;
};
