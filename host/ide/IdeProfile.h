// The IDE's profile in the registry, under HKEY_CURRENT_USER\Software\Quentor\Zolvar\17.0.
#pragma once

#include <windows.h>

#include "IdeObject.h"
#include "host/ZVIProfile.h"

namespace zvide {

// The IDE's own registry key; profile key names are relative to it.
constexpr const wchar_t* kIdeRegistryKey = L"Software\\Quentor\\Zolvar\\17.0";

// One open registry key as a counted object. It owns the handle, so the key stays open exactly as
// long as someone holds a reference, even after the reader or writer that made it is gone.
class IdeProfileKey final : public IdeObject<ZVIProfileKey> {
public:
  // Takes over an already opened handle; the caller must not close it. Which calls succeed depends
  // on the access it was opened with.
  explicit IdeProfileKey(HKEY key) : key_(key) {}
  // The reserved methods fill their places in the interface and answer failure.
  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved4() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved8() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL SetValue(ZVIString* name, ZVIString* value) override;
  ZVSTATUS ZV_STDCALL Reserved10() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved11() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetValue(ZVIString* name, ZVIString** value) override;

private:
  // Private, so the object ends through Release and not by a direct delete.
  ~IdeProfileKey() override { RegCloseKey(key_); }
  HKEY key_;
};

class IdeProfileReader final : public IdeObject<ZVIProfileReader> {
public:
  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL OpenKey(ZVIString* name, std::uint32_t access, ZVIProfileKey** key) override;
};

class IdeProfileWriter final : public IdeObject<ZVIProfileWriter> {
public:
  ZVSTATUS ZV_STDCALL CreateKey(ZVIString* name, std::uint32_t access, ZVIProfileKey** key) override;
};

}  // namespace zvide
