// Entering a generator module into the IDE's generator registry through the host library, as
// DllRegisterServer and DllUnregisterServer do; the stand-in registry keeps its entries in the
// registry under the IDE's key.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "GeneratorRegistration.h"
#include "host/hostvm.h"

namespace {

constexpr ZVGUID kProxyClass = {0x1B1DCEE2, 0xE514, 0x11D1, {0xB3, 0x0A, 0x00, 0x60, 0x08, 0x92, 0x5B, 0xD4}};
constexpr const wchar_t* kProxyKey =
    L"Software\\Quentor\\Zolvar\\17.0\\Generators\\{1B1DCEE2-E514-11D1-B30A-006008925BD4}";

std::wstring registeredModule() {
  wchar_t text[MAX_PATH] = {};
  DWORD bytes = sizeof(text);
  if (RegGetValueW(HKEY_CURRENT_USER, kProxyKey, nullptr, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
    return L"<none>";
  return text;
}

GeneratorIdentity identity(const char16_t* module, const char16_t* hostLibrary) {
  return {kProxyClass, module, hostLibrary, &CreateZVIString};
}

TEST(GeneratorRegistration, RegistersAndRemovesTheModule) {
  ASSERT_EQ(RegisterGeneratorModule(identity(u"proxywizard.dll", u"hostvm.dll")), ZV_OK);
  EXPECT_EQ(registeredModule(), L"proxywizard.dll");
  // A second module under the same class id takes its place.
  ASSERT_EQ(RegisterGeneratorModule(identity(u"wcfwizard.dll", u"hostvm.dll")), ZV_OK);
  EXPECT_EQ(registeredModule(), L"wcfwizard.dll");
  EXPECT_EQ(UnregisterGeneratorModule(identity(u"wcfwizard.dll", u"hostvm.dll")), ZV_OK);
  EXPECT_EQ(registeredModule(), L"<none>");
}

TEST(GeneratorRegistration, MissingHostLibraryOrExportFailsAndChangesNothing) {
  struct Case {
    const char* name;
    const char16_t* hostLibrary;
  } cases[] = {
      {"no such library", u"nosuchhost.dll"},
      {"library without the registry", u"hostshared.dll"},
      {"path outside the module folder", u"..\\hostvm.dll"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegisterGeneratorModule(identity(u"proxywizard.dll", c.hostLibrary)), ZV_FAIL) << c.name;
    EXPECT_EQ(registeredModule(), L"<none>") << c.name;
    EXPECT_EQ(UnregisterGeneratorModule(identity(u"proxywizard.dll", c.hostLibrary)), ZV_FAIL) << c.name;
  }
  ZVIGeneratorRegistry* registry = reinterpret_cast<ZVIGeneratorRegistry*>(1);
  EXPECT_EQ(GetGeneratorRegistry(u"nosuchhost.dll", &registry), ZV_FAIL);
  EXPECT_EQ(registry, nullptr);
}

}  // namespace
