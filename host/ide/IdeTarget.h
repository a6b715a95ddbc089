// The stand-in IDE's target object: a target file, its folder and its library list.
#pragma once

#include <string>

#include "IdeObject.h"
#include "host/ZVITarget.h"

namespace zvide {

class IdeTarget final : public IdeObject<ZVITarget> {
public:
  IdeTarget(std::u16string fileName, std::u16string folder, std::u16string libraryList);

  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL FindObject(ZVIString* name, ZVIUnknown** out) override;
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetLibraryList(ZVIString** out) override;
  ZVSTATUS ZV_STDCALL GetInfo(ZVTargetInfo** out) override;

  int LibraryListCalls() const noexcept { return libraryListCalls_; }

private:
  std::u16string fileName_;
  std::u16string folder_;
  std::u16string libraryList_;
  ZVTargetInfo info_{};
  int libraryListCalls_ = 0;
};

}  // namespace zvide
