// The IDE's editor service (zvguid::SID_EditorService) and the objects reached through it and
// the target service, as far as the generators call them. Slots without a name have no caller
// in this system; what the named ones do inside the IDE is the IDE's.
#pragma once

#include "host/ZVIServiceProvider.h"
#include "host/ZVIString.h"

namespace zvguid {

// Asked of the target service: the object whose slot 6 leads to the current project.
constexpr ZVGUID IID_ZVIProjectHolder = {0x4D291CC4, 0x070B, 0x11D3, {0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59}};
// Asked of the project's services: the target's application object.
constexpr ZVGUID IID_ZVIApplicationObject = {0x00E541B0, 0xAF00, 0x11D1, {0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA}};

}  // namespace zvguid

class ZVIEditorService : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved8() = 0;
  // 9: the IDE's object for a target file, one reference.
  virtual ZVSTATUS ZV_STDCALL GetTargetObject(ZVIString* targetPath, ZVIUnknown** target) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved10() = 0;
  // 11, 14 and 25: called in the order 14, 11, 25 with the target service before a build or run
  // is allowed; their answers are not used.
  virtual ZVSTATUS ZV_STDCALL Prepare11(ZVIUnknown* targetService) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved12() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved13() = 0;
  virtual ZVSTATUS ZV_STDCALL Prepare14(ZVIUnknown* targetService) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved15() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved16() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved17() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved18() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved19() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved20() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved21() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved22() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved23() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved24() = 0;
  virtual ZVSTATUS ZV_STDCALL Prepare25(ZVIUnknown* targetService) = 0;
};

// The target object of the editor service and the zvguid::IID_ZVIProjectHolder object: slot 6
// answers an object (one reference) whose slot 3 hands out interfaces by identifier, in the
// shape of IZV_ServiceProvider::QueryService.
class ZVIObjectHolder : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;
  virtual ZVSTATUS ZV_STDCALL GetObject(IZV_ServiceProvider** out) = 0;  // 6
};

// The target's application object (zvguid::IID_ZVIApplicationObject).
class ZVIApplicationObject : public ZVIUnknown {
public:
  // 3: the virtual-machine session that holds the application's library list; valid while the
  // object lives.
  virtual void* ZV_STDCALL GetSession() = 0;
};
