// Finding where a run of text ends: the first of a few stop bytes, looked for eight bytes at a
// time, while noting whether the run holds anything beyond ASCII (so that its decoding can take
// the plain widening path).
#pragma once

#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "FindStop reads the first byte as the lowest");

namespace byte_runs {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// The high bit of each zero byte of word is set, and possibly of bytes above a zero byte (a
// borrow runs upwards), never below the first: the lowest bit set marks the first zero byte.
inline uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// The first byte in [from, end) that is one of a, b, c, d, or end. The bytes passed over are
// or-ed into seen.
inline const unsigned char* FindStop(const unsigned char* from, const unsigned char* end, unsigned char a,
                                     unsigned char b, unsigned char c, unsigned char d, uint64_t& seen) {
  const uint64_t wa = kOnes * a, wb = kOnes * b, wc = kOnes * c, wd = kOnes * d;
  while (end - from >= 8) {
    uint64_t word;
    std::memcpy(&word, from, sizeof word);  // the first byte is the lowest (little-endian)
    const uint64_t hits = ZeroBytes(word ^ wa) | ZeroBytes(word ^ wb) | ZeroBytes(word ^ wc) | ZeroBytes(word ^ wd);
    if (hits) {
      const unsigned before = static_cast<unsigned>(__builtin_ctzll(hits)) / 8;
      seen |= word & ((uint64_t{1} << (8 * before)) - 1);
      return from + before;
    }
    seen |= word;
    from += 8;
  }
  for (; from < end; ++from) {
    const unsigned char x = *from;
    if (x == a || x == b || x == c || x == d)
      return from;
    seen |= x;
  }
  return end;
}

// Whether the bytes or-ed into seen were all ASCII.
inline bool AllAscii(uint64_t seen) { return (seen & kHighBits) == 0; }

}  // namespace byte_runs
