// The IDE's output window service (zvguid::SID_OutputWindow): named tabs, each with a list of
// messages that may carry object links.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"
#include "host/ZVSession.h"

class ZVIOutputList : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4() = 0;
  // 5: one message with its link (either may be none).
  virtual ZVSTATUS ZV_STDCALL AddMessage(ZVIString* text, ZVIString* link, ZVSession* session) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved8() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved9() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved10() = 0;
  virtual ZVSTATUS ZV_STDCALL SetTitle(ZVIString* title, ZVIString* subtitle) = 0;  // 11
  virtual ZVSTATUS ZV_STDCALL Reserved12() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved13() = 0;
  virtual ZVSTATUS ZV_STDCALL Show() = 0;                                          // 14
  // 15: readies the list for new messages (the generators pass an empty text and 0).
  virtual ZVSTATUS ZV_STDCALL Begin(ZVIString* text, std::int32_t flags) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved16() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved17() = 0;
  virtual ZVSTATUS ZV_STDCALL End() = 0;                                           // 18
};

class ZVIOutputManager : public ZVIUnknown {
public:
  // 3: the message list of a tab, one reference.
  virtual ZVSTATUS ZV_STDCALL GetList(ZVIString* tab, std::int32_t flags, ZVIOutputList** list) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;
  virtual std::int32_t ZV_STDCALL HasTab(ZVIString* tab) = 0;  // 8: nonzero when the tab exists
  virtual ZVSTATUS ZV_STDCALL AddTab(ZVIString* tab) = 0;      // 9
};
