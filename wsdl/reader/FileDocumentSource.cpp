/*
 * Reads a local document whole into memory, in blocks, and refuses http and https locations. A
 * location without a scheme is taken as a plain path.
 */
#include "FileDocumentSource.h"

#include "DocumentLocation.h"

#include <cstdio>
#include <memory>

bool WMFileDocumentSource::Fetch(const std::string& location, const WMFetchSettings&,
                                 std::vector<unsigned char>& bytes, std::string& error) {
  WMLocationScheme scheme = FindLocationScheme(location);
  if (scheme == WMLocationScheme::Http || scheme == WMLocationScheme::Https) {
    error = "not a file location";
    return false;
  }
  std::string path = scheme == WMLocationScheme::File ? LocationAfterScheme(location, scheme) : location;
  // The path is in the code page the C run time expects (ANSI on Windows).
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  bytes.clear();
  unsigned char block[65536];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    // Tested before the block is appended, so bytes never grows past the limit; a document of
    // exactly the limit is accepted.
    if (bytes.size() + got > kMaxDocumentBytes) {
      error = "document too large: " + path;
      return false;
    }
    bytes.insert(bytes.end(), block, block + got);
  }
  // A read of 0 bytes ends the loop both at the end of the file and on an error, so the stream has
  // to be asked which it was.
  if (std::ferror(file.get())) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}
