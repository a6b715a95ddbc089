/*
 * Encodes three bytes at a time as four six-bit alphabet indexes, then pads a remainder of one or
 * two bytes.
 */
#include "Base64.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

void Base64Encode(const unsigned char* bytes, size_t count, std::string& out) {
  out.clear();
  // Rounds up to whole groups: 4 bytes reserve 8 characters.
  out.reserve((count + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    unsigned group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kAlphabet[group & 63];
  }
  size_t left = count - i;
  if (left == 0)
    return;
  // One byte 77 ("M") gives indexes 19 and 16, hence "TQ==".
  unsigned group = bytes[i] << 16;
  if (left == 2)
    group |= bytes[i + 1] << 8;
  out += kAlphabet[(group >> 18) & 63];
  out += kAlphabet[(group >> 12) & 63];
  out += left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  out += '=';
}
