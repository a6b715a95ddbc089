// The IDE's generator registry: one registry key per generator class under the IDE's key, its
// default value the module's file name. Kept in the registry so that a registration made by
// regsvr32 in another process is seen by the tests.
#include <windows.h>
#include <objbase.h>

#include <new>
#include <string>

#include "host/ZVIGeneratorRegistry.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

constexpr const wchar_t* kGeneratorsKey = L"Software\\Quentor\\Zolvar\\17.0\\Generators\\";

std::wstring classKey(const ZVGUID& id) {
  wchar_t text[40] = {};
  StringFromGUID2(reinterpret_cast<const GUID&>(id), text, 40);
  return std::wstring(kGeneratorsKey) + text;
}

class GeneratorRegistry final : public ZVIGeneratorRegistry {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    std::uint32_t left = --refs_;
    if (left == 0) {
      this->~GeneratorRegistry();
      ZVMemFree(this);
    }
    return left;
  }

  ZVSTATUS ZV_STDCALL Register(const ZVGUID* classId, void*, ZVIString* module) override {
    const char16_t* name = nullptr;
    if (!classId || !module || module->GetText(&name) < 0 || !name)
      return ZV_FAIL;
    const std::wstring text = zv::wide(name);
    LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, classKey(*classId).c_str(), nullptr, REG_SZ, text.c_str(),
                                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    return status == ERROR_SUCCESS ? ZV_OK : ZV_FAIL;
  }

  ZVSTATUS ZV_STDCALL Unregister(const ZVGUID* classId) override {
    if (!classId)
      return ZV_FAIL;
    LSTATUS status = RegDeleteKeyW(HKEY_CURRENT_USER, classKey(*classId).c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? ZV_OK : ZV_FAIL;
  }

private:
  std::uint32_t refs_ = 1;
};

}  // namespace

extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorRegistry(ZVIGeneratorRegistry** registry) {
  if (!registry)
    return ZV_FAIL;
  void* block = ZVMemAlloc(sizeof(GeneratorRegistry));
  *registry = block ? new (block) GeneratorRegistry : nullptr;
  return block ? ZV_OK : ZV_FAIL;
}
