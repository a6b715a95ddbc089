// An open record comes from the IDE: any 1052 bytes must read without running past a field.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "WebOpenRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char record[kOpenRecordBytes] = {};
  std::memcpy(record, data, size < kOpenRecordBytes ? size : kOpenRecordBytes);
  WebOpenRecordView view = ReadOpenRecord(record);
  WriteDocumentInfo(record, view.DocumentPath + view.FirstText, view.Kind);
  return 0;
}
