// WebOpenRecord: the IDE's 1052-byte record naming a web document, passed to Web_Create and with
// the painter's document messages. Little-endian, texts UTF-16 of 260 units with a terminator.
//
//   offset 0     first text (260 units)     a painter that fills the record clears it
//   offset 520   document path (260 units)  empty for a new document
//   offset 1046  document kind (16 bits)
//
// Reading never runs past a field: a text without its terminator ends at the field's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kOpenRecordBytes = 1052;
constexpr std::size_t kOpenRecordTextUnits = 260;

struct WebOpenRecordView {
  std::u16string FirstText;
  std::u16string DocumentPath;
  std::uint16_t Kind = 0;
};

WebOpenRecordView ReadOpenRecord(const void* record);

// What a painter reports about its document: the path (cut to 259 units) with its terminator,
// the first text cleared, the kind set. Other bytes stay as they were.
void WriteDocumentInfo(void* record, std::u16string_view documentPath, std::uint16_t kind);

// A whole record, for building one (a test's, or the copy a painter hands the frame).
void WriteOpenRecord(void* record, const WebOpenRecordView& view);
