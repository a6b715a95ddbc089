// Texts of a document location: its scheme, its base (what relative imports are joined to)
// and the parts of an http:// or https:// location.
#pragma once

#include <string>

enum class WMLocationScheme { None, Http, Https, File };

// The scheme of a location, found anywhere in a lower-case copy of it, in the order
// "http://", "https://", "file://".
WMLocationScheme FindLocationScheme(const std::string& location);

// Whether the location begins with "http://" or "https://", in any case. Unlike the scheme
// search above, text further on (a query naming another location) does not count.
bool IsRemoteLocation(const std::string& location);

// The scheme and authority of an http:// or https:// location, lower-case, with the scheme's
// port when none is given ("https://host:443"); empty for any other location. Two locations
// with the same origin reach the same server the same way.
std::string LocationOrigin(const std::string& location);

// The text after the scheme's "://" (taken from the location as given); empty for None.
std::string LocationAfterScheme(const std::string& location, WMLocationScheme scheme);

// The location up to and including its last "/" or "\"; the whole location without either.
std::string BaseLocationOf(const std::string& location);

// A location with ":" is used as it stands; any other is appended to the base location.
std::string ResolveImportLocation(const std::string& location, const std::string& baseLocation);

// The parts of an http:// or https:// location: the text after the scheme split at the first
// "/" into host part and path (the path keeps its "/", empty without one), the host part at
// the first ":" into host and decimal port (80 for http, 443 for https when none is given).
struct WMHttpLocation {
  std::string host;
  int port = 80;
  std::string path;
  bool secure = false;

  // False when the location is neither http:// nor https://.
  bool Parse(const std::string& location);
};
