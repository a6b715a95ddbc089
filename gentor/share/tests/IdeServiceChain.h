// The IDE's objects behind its editor and target services, as far as the generators walk them:
// editor service -> target object -> project services -> application object (with a VM session).
#pragma once

#include <string>

#include "IdeObject.h"
#include "host/ZVGuids.h"
#include "host/ZVIEditorService.h"

namespace {

// The application object at the end of the IDE's chain, over a session of the stand-in VM.
class Application final : public zvide::IdeObject<ZVIApplicationObject> {
public:
  explicit Application(void* session) : session_(session) {}
  void* ZV_STDCALL GetSession() override { return session_; }

private:
  void* session_;
};

class ProjectServices final : public zvide::IdeObject<IZV_ServiceProvider> {
public:
  explicit ProjectServices(void* session) : session_(session) {}
  ZVSTATUS ZV_STDCALL QueryService(const ZVGUID* sid, void** out) override {
    if (!ZVSameGUID(*sid, zvguid::IID_ZVIApplicationObject))
      return ZV_FAIL;
    *out = static_cast<ZVIApplicationObject*>(new Application(session_));
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL RegisterService(const ZVGUID*, ZVIUnknown*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL RevokeService(const ZVGUID*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Detach() override { return ZV_OK; }

private:
  void* session_;
};

class TargetObject final : public zvide::IdeObject<ZVIObjectHolder> {
public:
  explicit TargetObject(void* session) : session_(session) {}
  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved4() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetObject(IZV_ServiceProvider** out) override {
    *out = new ProjectServices(session_);
    return ZV_OK;
  }

private:
  void* session_;
};

#define ZV_UNUSED_SLOT(n) \
  ZVSTATUS ZV_STDCALL Reserved##n() override { return ZV_FAIL; }
class EditorService final : public zvide::IdeObject<ZVIEditorService> {
public:
  explicit EditorService(void* session) : session_(session) {}
  ZV_UNUSED_SLOT(3) ZV_UNUSED_SLOT(4) ZV_UNUSED_SLOT(5) ZV_UNUSED_SLOT(6) ZV_UNUSED_SLOT(7) ZV_UNUSED_SLOT(8)
  ZV_UNUSED_SLOT(10) ZV_UNUSED_SLOT(12) ZV_UNUSED_SLOT(13) ZV_UNUSED_SLOT(15) ZV_UNUSED_SLOT(16) ZV_UNUSED_SLOT(17)
  ZV_UNUSED_SLOT(18) ZV_UNUSED_SLOT(19) ZV_UNUSED_SLOT(20) ZV_UNUSED_SLOT(21) ZV_UNUSED_SLOT(22) ZV_UNUSED_SLOT(23)
  ZV_UNUSED_SLOT(24)
  ZVSTATUS ZV_STDCALL GetTargetObject(ZVIString*, ZVIUnknown** target) override {
    *target = new TargetObject(session_);
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL Prepare11(ZVIUnknown*) override { return Prepared += u"11", ZV_OK; }
  ZVSTATUS ZV_STDCALL Prepare14(ZVIUnknown*) override { return Prepared += u"14", ZV_OK; }
  ZVSTATUS ZV_STDCALL Prepare25(ZVIUnknown*) override { return Prepared += u"25", ZV_OK; }

  std::u16string Prepared;  // the preparing slots in the order they were called

private:
  void* session_;
};
#undef ZV_UNUSED_SLOT

// The target service: asked for the project holder, it answers the target object.
class TargetService final : public zvide::IdeObject<ZVIUnknown> {
public:
  explicit TargetService(void* session) : session_(session) {}
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override {
    if (!ZVSameGUID(*iid, zvguid::IID_ZVIProjectHolder))
      return zvide::IdeObject<ZVIUnknown>::QueryInterface(iid, out);
    *out = static_cast<ZVIObjectHolder*>(new TargetObject(session_));
    return ZV_OK;
  }

private:
  void* session_;
};

}  // namespace
