// Host strings: reference-counted UTF-16 texts made by the host libraries.
//
// Two kinds exist. Strings made by hostvm's CreateZVIString (settings fields, interface results)
// answer ZVIString::GetValue at slot 3; strings made by hostshared's ZVCreateString (the kind that
// CZV_String holds) answer a comparison there instead (ZVISharedString). Every other slot is the
// same for both kinds, so code that does not use slot 3 treats either as a ZVIString.
// Operations answer a negative status on failure.
#pragma once

#include "host/ZVIUnknown.h"

class ZVIString : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetValue(const char16_t** text) = 0;  // 3: valid while the string lives
  virtual ZVSTATUS ZV_STDCALL GetLength(std::int32_t* count) = 0;   // 4: characters
  virtual ZVSTATUS ZV_STDCALL GetText(const char16_t** text) = 0;   // 5: valid while the string lives
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;                      // 6: no caller in this system
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;                      // 7: no caller in this system
  // 8: a new string (one reference) of `length` characters from `start`.
  virtual ZVSTATUS ZV_STDCALL Substring(std::int32_t start, std::int32_t length, ZVIString** out) = 0;
  // 9: a new string (one reference): this text followed by the other's.
  virtual ZVSTATUS ZV_STDCALL Concat(ZVIString* other, ZVIString** out) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved10() = 0;  // 10: no caller in this system
  // 11: 0 in *result when both texts are equal.
  virtual ZVSTATUS ZV_STDCALL CompareTo(ZVIString* other, std::int32_t* result) = 0;
};

// The same table as hostshared's strings see it: slot 3 compares with another host string
// (0 in *result when equal). Only the slot-3 caller needs this view.
class ZVISharedString : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Compare(ZVIString* other, std::int32_t* result) = 0;  // 3
  virtual ZVSTATUS ZV_STDCALL GetLength(std::int32_t* count) = 0;                   // 4
  virtual ZVSTATUS ZV_STDCALL GetText(const char16_t** text) = 0;                   // 5
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;
  virtual ZVSTATUS ZV_STDCALL Substring(std::int32_t start, std::int32_t length, ZVIString** out) = 0;
  virtual ZVSTATUS ZV_STDCALL Concat(ZVIString* other, ZVIString** out) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved10() = 0;
  virtual ZVSTATUS ZV_STDCALL CompareTo(ZVIString* other, std::int32_t* result) = 0;
};
