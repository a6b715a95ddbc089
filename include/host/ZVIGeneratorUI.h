// Property pages inside the project painter and the painter's state.
//
// Every slot but 3 and 5 comes with a default body in the IDE's own declaration. CreatePages
// comes before LoadState and SaveState. What the IDE means by slots 5 to 9 and 12 to 14 is not
// used by this system; only the answers count.
#pragma once

#include <cstdint>

#include "host/ZVIGeneratorStream.h"

class ZVIGeneratorUI : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL CreatePages(std::int32_t flag, ZVHWND parent) = 0;            // 3
  virtual ZVSTATUS ZV_STDCALL ResizePages() { return ZV_OK; }                               // 4
  virtual ZVSTATUS ZV_STDCALL Operation5(std::intptr_t a, std::intptr_t b) = 0;             // 5
  virtual ZVSTATUS ZV_STDCALL Operation6() { return ZV_OK; }                                // 6
  virtual ZVSTATUS ZV_STDCALL Operation7(std::intptr_t) { return ZV_OK; }                   // 7
  virtual ZVSTATUS ZV_STDCALL GetFlag8(std::int32_t* flag) { *flag = 0; return ZV_OK; }     // 8
  virtual ZVSTATUS ZV_STDCALL Operation9() { return ZV_OK; }                                // 9
  virtual ZVSTATUS ZV_STDCALL SaveState(ZVIGeneratorStream*) { return ZV_OK; }              // 10
  virtual ZVSTATUS ZV_STDCALL LoadState(ZVIGeneratorStream*) { return ZV_OK; }              // 11
  virtual ZVSTATUS ZV_STDCALL Operation12(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                          std::int32_t* out, std::intptr_t) {               // 12
    *out = 0;
    return ZV_OK;
  }
  virtual ZVSTATUS ZV_STDCALL GetFlag13(std::int32_t* flag) { *flag = 0; return ZV_OK; }    // 13
  virtual ZVSTATUS ZV_STDCALL Operation14() { return ZV_OK; }                               // 14
  virtual ZVSTATUS ZV_STDCALL SetPageSite(ZVIUnknown*) { return ZV_OK; }                    // 15
  virtual ZVSTATUS ZV_STDCALL ApplyPages() { return ZV_OK; }                                // 16
};
