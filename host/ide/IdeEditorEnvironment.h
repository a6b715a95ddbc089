// The stand-in IDE's editor environment for the web painters: the editor service that hands it
// out, the environment with its document loader and type description, and the idle manager that
// calls the painters' idle requests when the frame's message queue runs empty.
#pragma once

#include <string>
#include <vector>

#include "IdeObject.h"
#include "host/ZVEditorObjects.h"

namespace zvide {

class IdeEditorEnvironment final : public IdeObject<IZV_EditorEnvironment>, public IZV_DocumentLoader, public IZV_EditorDescription {
public:
  // The folder Save As starts in when the frame remembers none.
  explicit IdeEditorEnvironment(std::u16string defaultFolder) : defaultFolder_(std::move(defaultFolder)) {}

  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override { return IdeObject<IZV_EditorEnvironment>::AddRef(); }
  std::uint32_t ZV_STDCALL Release() override { return IdeObject<IZV_EditorEnvironment>::Release(); }

  ZVSTATUS ZV_STDCALL GetDefaultFolder(ZVIString** out) override;
  ZVSTATUS ZV_STDCALL CreateDocument(ZVIString* path, IZV_EditorDocument** out) override;
  ZVSTATUS ZV_STDCALL GetTypeDescription(ZVIString** out) override;

private:
  std::u16string defaultFolder_;
};

class IdeEditorService final : public IdeObject<IZV_EditorEnvironmentService> {
public:
  explicit IdeEditorService(IdeEditorEnvironment* environment);

  ZVSTATUS ZV_STDCALL GetEnvironment(IZV_EditorEnvironment** out) override;
  // The generators' operations: this editor service serves the painters only.
  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved4() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved8() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetTargetObject(ZVIString*, ZVIUnknown**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved10() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Prepare11(ZVIUnknown*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved12() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved13() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Prepare14(ZVIUnknown*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved15() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved16() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved17() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved18() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved19() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved20() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved21() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved22() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved23() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved24() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Prepare25(ZVIUnknown*) override { return ZV_FAIL; }

private:
  ~IdeEditorService() override;
  IdeEditorEnvironment* environment_;
};

class IdeIdleManager final : public IdeObject<IZV_IdleManager> {
public:
  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL AddRequest(IZV_IdleRequest* request) override;
  ZVSTATUS ZV_STDCALL RemoveRequest(IZV_IdleRequest* request) override;

  // Calls every request once; the number called.
  std::size_t RunIdle();
  std::size_t Requests() const noexcept { return requests_.size(); }

private:
  std::vector<IZV_IdleRequest*> requests_;  // not held: a request removes itself before it goes
};

}  // namespace zvide
