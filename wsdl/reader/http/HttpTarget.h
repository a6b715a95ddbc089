// An http:// or https:// location, checked before any part of it reaches a request: the scheme
// stands at the start (in any case), the host is a DNS name or an IPv4 literal and the port a
// number from 1 to 65535. A location without a path requests "/".
#pragma once

#include <string>

struct HttpTarget {
  bool secure = false;
  std::string host;
  int port = 80;
  std::string path;   // begins with "/"
  std::string query;  // the text after the first "?", without it

  // False when the location is not a well-formed http:// or https:// location.
  bool Parse(const std::string& location);
};

// A DNS name (labels of letters, digits and inner hyphens, at most 253 characters) or an IPv4
// literal in dotted form.
bool IsValidHostName(const std::string& host);

// A decimal port number from 1 to 65535.
bool ParsePort(const std::string& text, int& port);
