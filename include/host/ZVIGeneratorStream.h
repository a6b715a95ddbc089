// The IDE's storage of one project's generator settings and painter state. Byte counts are bytes
// of UTF-16 text; a negative result is a failure.
#pragma once

#include "host/ZVIString.h"

class ZVIGeneratorStream : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Read(void* buffer, std::uint32_t bytes, std::uint32_t* read) = 0;            // 3
  virtual ZVSTATUS ZV_STDCALL Write(const void* buffer, std::uint32_t bytes, std::uint32_t* written) = 0;  // 4
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;                                                             // 5
  virtual ZVSTATUS ZV_STDCALL GetSize(std::uint32_t* bytes) = 0;  // 6: bytes of stored data
  virtual ZVSTATUS ZV_STDCALL GetName(ZVIString** name) = 0;      // 7: the project's name, one reference
};
