/*
 * Lays out the window request record byte by byte, so its 42 bytes need no packed structure.
 */
#include "WindowCreationRecord.h"

#include <cstring>

namespace {

// Stores the low byte first: 0x01020304 becomes 04 03 02 01.
void put32(unsigned char* at, std::uint32_t value) noexcept {
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

void WriteWindowCreationRecord(void* record, const WindowCreationFields& fields) noexcept {
  auto* bytes = static_cast<unsigned char*>(record);
  // Supplies the zero fields; only the others are written below.
  std::memset(bytes, 0, kWindowCreationRecordBytes);
  put32(bytes + 0, fields.TitleText);
  put32(bytes + 4, fields.MenuId);
  put32(bytes + 16, 5);
  put32(bytes + 24, fields.WindowProc);
  put32(bytes + 28, fields.Instance);
  bytes[32] = static_cast<unsigned char>(fields.KindCode);
  bytes[33] = static_cast<unsigned char>(fields.KindCode >> 8);
}
