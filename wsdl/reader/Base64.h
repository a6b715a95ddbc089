// Base64 of RFC 4648 (alphabet A-Z a-z 0-9 + /, pad "="), without line breaks; used for the
// Basic authentication header of the proxy.
#pragma once

#include <cstddef>
#include <string>

// Replaces out with the Base64 form of the bytes.
void Base64Encode(const unsigned char* bytes, size_t count, std::string& out);

// The alphabet is a constant table; kept for callers that initialise before encoding.
inline void InitBase64Tables() {}
