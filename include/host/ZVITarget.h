// The IDE's target object (from ZVIGeneratorSite::GetTarget) and its information record.
#pragma once

#include <cstddef>

#include "host/ZVIString.h"

// The target-information record (ZVITarget::GetInfo), owned by the IDE and not reference counted.
// The generators read two text pointers at fixed byte offsets; the proxy wizard calls the same
// record its "target session" and hands LibraryContext to the host's library and compiler
// functions. Everything else in it is the host's.
#pragma pack(push, 1)
struct ZVTargetInfo {
  void* LibraryContext;            // host library context of the target
  std::uint8_t HostPrivate[222];   // the host's own fields
  const char16_t* FileName;        // byte 226: the target's file name, e.g. "shop.zvt"
  const char16_t* Folder;          // byte 230: the target's folder
};
#pragma pack(pop)
#if ZV_I686
static_assert(offsetof(ZVTargetInfo, FileName) == 226, "target file name at byte 226");
static_assert(offsetof(ZVTargetInfo, Folder) == 230, "target folder at byte 230");
#endif

// Slots 3, 5 to 7 have no caller in this system. Slot 9 is the operation after the one that
// answers the target's names (slot 8); the proxy wizard takes its record as the target session.
class ZVITarget : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;  // 3
  // 4: an object of the target by name, one reference; none when not found.
  virtual ZVSTATUS ZV_STDCALL FindObject(ZVIString* name, ZVIUnknown** out) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;  // 5
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;  // 6
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;  // 7
  // 8: the target's library paths separated by ";", one reference.
  virtual ZVSTATUS ZV_STDCALL GetLibraryList(ZVIString** out) = 0;
  // 9: the target-information record; none when the target has none.
  virtual ZVSTATUS ZV_STDCALL GetInfo(ZVTargetInfo** out) = 0;
};
