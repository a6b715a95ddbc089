// The IDE's profile services (zvguid::SID_ProfileReader, zvguid::SID_ProfileWriter): keys of the
// IDE's profile with named text values. Key names are relative to the IDE's own profile key;
// access masks are the registry's (0x20019 read, 0x20006 write). Failures are negative.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"

class ZVIProfileKey : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved8() = 0;
  // 9: stores a text value (keys from the writer).
  virtual ZVSTATUS ZV_STDCALL SetValue(ZVIString* name, ZVIString* value) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved10() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved11() = 0;
  // 12: a text value with one reference (keys from the reader); negative when there is none.
  virtual ZVSTATUS ZV_STDCALL GetValue(ZVIString* name, ZVIString** value) = 0;
};

class ZVIProfileWriter : public ZVIUnknown {
public:
  // 3: creates or opens a key, one reference.
  virtual ZVSTATUS ZV_STDCALL CreateKey(ZVIString* name, std::uint32_t access, ZVIProfileKey** key) = 0;
};

class ZVIProfileReader : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  // 4: opens an existing key, one reference; negative when there is none.
  virtual ZVSTATUS ZV_STDCALL OpenKey(ZVIString* name, std::uint32_t access, ZVIProfileKey** key) = 0;
};
