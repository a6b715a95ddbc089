/*
 * Reads and writes the IDE's open record byte by byte at fixed offsets, so neither the buffer's
 * alignment nor the compiler's structure padding matters. The callers' buffers are not checked:
 * they must be non-null and hold the whole record. Both writers share the same text and kind
 * helpers, but only WriteOpenRecord clears the record first.
 */
#include "WebOpenRecord.h"

#include <cstring>

namespace {

constexpr std::size_t kFirstTextOffset = 0;
constexpr std::size_t kPathOffset = 520;
constexpr std::size_t kKindOffset = 1046;

std::u16string readText(const unsigned char* bytes, std::size_t offset) {
  std::u16string text;
  for (std::size_t i = 0; i < kOpenRecordTextUnits; ++i) {
    // The low byte comes first: 0x41 0x00 gives U+0041.
    char16_t unit = static_cast<char16_t>(bytes[offset + 2 * i] | (bytes[offset + 2 * i + 1] << 8));
    if (unit == 0)
      break;
    text += unit;
  }
  return text;
}

void writeText(unsigned char* bytes, std::size_t offset, std::u16string_view text) {
  // One unit stays free for the terminator, so a text of 260 units is cut to 259.
  std::size_t count = text.size() < kOpenRecordTextUnits ? text.size() : kOpenRecordTextUnits - 1;
  for (std::size_t i = 0; i < count; ++i) {
    bytes[offset + 2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
    bytes[offset + 2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
  }
  // Bytes behind the terminator keep their old content.
  bytes[offset + 2 * count] = 0;
  bytes[offset + 2 * count + 1] = 0;
}

void writeKind(unsigned char* bytes, std::uint16_t kind) {
  bytes[kKindOffset] = static_cast<unsigned char>(kind & 0xFF);
  bytes[kKindOffset + 1] = static_cast<unsigned char>(kind >> 8);
}

}  // namespace

WebOpenRecordView ReadOpenRecord(const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  WebOpenRecordView view;
  view.FirstText = readText(bytes, kFirstTextOffset);
  view.DocumentPath = readText(bytes, kPathOffset);
  view.Kind = static_cast<std::uint16_t>(bytes[kKindOffset] | (bytes[kKindOffset + 1] << 8));
  return view;
}

void WriteDocumentInfo(void* record, std::u16string_view documentPath, std::uint16_t kind) {
  auto* bytes = static_cast<unsigned char*>(record);
  writeText(bytes, kPathOffset, documentPath);
  // Clearing the first unit is enough, since readText stops there and returns an empty text.
  bytes[kFirstTextOffset] = 0;
  bytes[kFirstTextOffset + 1] = 0;
  writeKind(bytes, kind);
}

void WriteOpenRecord(void* record, const WebOpenRecordView& view) {
  auto* bytes = static_cast<unsigned char*>(record);
  // Zeroes the bytes that belong to no field and those behind each text's terminator.
  std::memset(bytes, 0, kOpenRecordBytes);
  writeText(bytes, kFirstTextOffset, view.FirstText);
  writeText(bytes, kPathOffset, view.DocumentPath);
  writeKind(bytes, view.Kind);
}
