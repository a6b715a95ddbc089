// wcfwizard.dll as the IDE and the virtual machine use it: the generator of the shared project
// kind over the reduced engine facade, and the qz_wcf_ exports over the stand-in WCF engine.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "GeneratorModule.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "host/hostvm.h"
#include "hostvmControl.h"

namespace {

using Export = std::int32_t(WINAPI*)(ZVVMCall*, std::int32_t);

Export exportOf(HMODULE module, int ordinal) {
  return reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

std::int32_t resultOf(ZVVMCall* call) {
  std::int32_t result = -99;
  EXPECT_EQ(ZVStubCallReturn(call, &result), 1);
  return result;
}

std::u16string tempFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  return reinterpret_cast<const char16_t*>(temp);
}

// Runs an export on a call: it always answers 1 to the machine; the export's result.
std::int32_t run(HMODULE module, int ordinal, ZVVMCall* call, std::int32_t arguments) {
  EXPECT_EQ(exportOf(module, ordinal)(call, arguments), 1);
  return resultOf(call);
}

// Generate an assembly from a real description, load it and list its services.
TEST(WcfWizardExports, GenerateLoadAndList) {
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"wcfwizard.dll").c_str());
  ASSERT_NE(module, nullptr);
  const std::u16string description = u"file://" ZV_TEST_SOURCE_DIR_U16 u"/../../proxy/tests/fixtures/calc.wsdl";
  const std::u16string folder = tempFolder();

  ZVVMCall* generate = ZVStubNewCall();
  for (const char16_t* text : {description.c_str(), folder.c_str(), u"wcfcalc"})
    ZVStubCallAddString(generate, text);
  ZVStubCallAddLong(generate, 1);
  EXPECT_EQ(run(module, 310, generate, 4), 0);
  ZVStubEndCall(generate);

  ZVVMCall* name = ZVStubNewCall();
  ZVVMValue* assembly = ZVStubCallAddRef(name, nullptr);
  EXPECT_EQ(run(module, 311, name, 1), 0);
  const std::u16string path = assembly->Data.Text ? assembly->Data.Text : u"";
  EXPECT_EQ(path, folder + u"wcfcalc.dll");
  ZVStubEndCall(name);

  ZVVMCall* load = ZVStubNewCall();
  ZVStubCallAddString(load, path.c_str());
  EXPECT_EQ(run(module, 312, load, 1), 0);
  ZVStubEndCall(load);

  ZVVMCall* list = ZVStubNewCall();
  ZVVMValue* services = ZVStubCallAddRef(list, nullptr);
  EXPECT_EQ(run(module, 313, list, 1), 1);
  ASSERT_EQ(ZVStubArrayCount(services->Data.Array), 1);
  EXPECT_EQ(std::u16string(ZVStubArrayText(services->Data.Array, 1)), u"Calc");
  ZVStubEndCall(list);

  ZVVMCall* unload = ZVStubNewCall();
  EXPECT_EQ(run(module, 317, unload, 0), 0);
  ZVStubEndCall(unload);
  FreeLibrary(module);
}

// With the .NET engine chosen the build fails with the reduced facade's text.
TEST(WcfWizardGenerator, DotNetWithoutRuntimeFails) {
  zvide::GeneratorModule module(zvide::BesideProgram(L"wcfwizard.dll"));
  ASSERT_TRUE(module.Loaded());
  ZVIGenerator* generator = module.CreateGenerator();
  ASSERT_NE(generator, nullptr);
  const std::u16string stored = u"\r\nWSDLLOCATION:file://C:\\calc.wsdl\t\r\nPACKAGE:1\tCalc\r\n"
                                u"DEPLOYMENT:C:\\lib\\proxies.zvl\t0\t0\r\nASSEMBLY:0\t1\tC:\\bin\\calc.dll\r\n";
  auto* in = new zvide::IdeStream(u"calc", std::string(reinterpret_cast<const char*>(stored.data()),
                                                       stored.size() * sizeof(char16_t)));
  ASSERT_EQ(generator->LoadProperties(in), ZV_OK);
  in->Release();
  auto* site = new zvide::IdeSite();
  ASSERT_EQ(generator->SetSite(site), ZV_OK);
  EXPECT_EQ(generator->Deploy(), ZV_FAIL);
  const auto& lines = site->Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::u16string& line) {
    return line.find(u".NET runtime cannot be loaded") != std::u16string::npos;
  }));
  generator->SetSite(nullptr);
  site->Release();
  EXPECT_EQ(generator->Release(), 0u);
}

}  // namespace
