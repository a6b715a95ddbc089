// The record a painter hands the host when it asks for its window: 42 bytes, little-endian,
// 32-bit fields unless stated. The host reads it; the fixed values are what it expects.
//
//   offset 0   title text (address of an empty buffer of 260 wide characters)
//   offset 4   menu identifier
//   offset 8, 12   0
//   offset 16  5
//   offset 20  0
//   offset 24  window procedure (address)
//   offset 28  module instance (address)
//   offset 32  document kind code (16 bits)
//   offset 34  0 (4 bytes)
//   offset 38  0
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kWindowCreationRecordBytes = 42;

struct WindowCreationFields {
  std::uint32_t TitleText = 0;
  std::uint32_t MenuId = 0;
  std::uint32_t WindowProc = 0;
  std::uint32_t Instance = 0;
  std::uint16_t KindCode = 0;
};

void WriteWindowCreationRecord(void* record, const WindowCreationFields& fields) noexcept;
