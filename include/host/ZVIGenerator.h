// The IDE's main generator interface: project settings, build and status (23 operations).
//
// Slots 18 to 22 come with default bodies in the IDE's own declaration; a generator keeps them
// unless it has reason not to. Results are ZV_OK or ZV_FAIL unless a line says otherwise. What
// the IDE means by slots 12 to 16 and 18 to 22 is not used by this system; only the answers count.
#pragma once

#include <cstdint>

#include "host/ZVIGeneratorSite.h"
#include "host/ZVIGeneratorStream.h"

class ZVIGenerator : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL InitNew() = 0;                                     // 3
  virtual ZVSTATUS ZV_STDCALL LoadProperties(ZVIGeneratorStream* stream) = 0;    // 4
  virtual ZVSTATUS ZV_STDCALL SaveProperties(ZVIGeneratorStream* stream) = 0;    // 5
  virtual ZVSTATUS ZV_STDCALL GetIsModified(std::int32_t* modified) = 0;         // 6
  virtual ZVSTATUS ZV_STDCALL SetObjects(ZVIUnknown** objects, std::int32_t count) = 0;  // 7
  virtual ZVSTATUS ZV_STDCALL Deploy() = 0;                                      // 8: returns when the build ended
  virtual ZVSTATUS ZV_STDCALL GetStatusMessage(ZVIString** message) = 0;         // 9: one reference or none
  virtual ZVSTATUS ZV_STDCALL GetStatusReport(ZVIString** report) = 0;           // 10
  virtual ZVSTATUS ZV_STDCALL EditProperties() = 0;                              // 11: modal property sheet
  virtual ZVSTATUS ZV_STDCALL Operation12(std::intptr_t value) = 0;              // 12
  virtual ZVSTATUS ZV_STDCALL GetFlag13(std::int32_t* flag) = 0;                 // 13
  virtual ZVSTATUS ZV_STDCALL Operation14(std::intptr_t value, std::int32_t* out) = 0;  // 14
  virtual ZVSTATUS ZV_STDCALL Operation15(std::int32_t* out) = 0;                // 15
  virtual ZVSTATUS ZV_STDCALL GetFlag16(std::int32_t* flag) = 0;                 // 16
  virtual ZVSTATUS ZV_STDCALL SetSite(ZVIGeneratorSite* site) = 0;               // 17: none clears it
  virtual ZVSTATUS ZV_STDCALL GetFlag18(std::int32_t* flag) { *flag = 0; return ZV_OK; }  // 18
  virtual ZVSTATUS ZV_STDCALL GetFlag19(std::int32_t* flag) { *flag = 0; return ZV_OK; }  // 19
  virtual ZVSTATUS ZV_STDCALL Operation20(std::intptr_t) { return ZV_OK; }                // 20
  virtual ZVSTATUS ZV_STDCALL GetFlag21(std::int32_t* flag) { *flag = 0; return ZV_OK; }  // 21
  virtual ZVSTATUS ZV_STDCALL GetFlag22(std::int32_t* flag) { *flag = 0; return ZV_OK; }  // 22
};
