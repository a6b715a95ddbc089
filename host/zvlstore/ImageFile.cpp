/*
 * Saves a finished image and accesses its 16- and 32-bit fields low byte first, whatever the
 * host's byte order. The 32-bit functions are built on the 16-bit ones, which index through at().
 */
#include "ImageFile.h"

#include <fstream>

namespace zvlstore {

bool SaveImage(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error still reaches the returned stream state.
  out.close();
  return static_cast<bool>(out);
}

void PutUint16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void PutUint32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  // 0x12345678 is stored as 78 56 34 12.
  PutUint16(bytes, at, static_cast<std::uint16_t>(value));
  PutUint16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t GetUint16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

std::uint32_t GetUint32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The high half is widened before the shift; as a promoted int, a value from 0x8000 up would
  // reach the sign bit.
  return GetUint16(bytes, at) | (static_cast<std::uint32_t>(GetUint16(bytes, at + 2)) << 16);
}

}  // namespace zvlstore
