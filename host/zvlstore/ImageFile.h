// Saving written images and patching little-endian fields of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zvlstore {

// Replaces an existing file; false when opening, writing or closing failed. Missing folders are
// not created.
bool SaveImage(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// For all four, `at` is a byte offset that needs no alignment; a field reaching past the end
// throws std::out_of_range, and the vector never grows.
void PutUint16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void PutUint32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
std::uint16_t GetUint16(const std::vector<std::uint8_t>& bytes, std::size_t at);
std::uint32_t GetUint32(const std::vector<std::uint8_t>& bytes, std::size_t at);

}  // namespace zvlstore
