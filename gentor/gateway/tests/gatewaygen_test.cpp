// gatewaygen.dll driven as the IDE drives it: loaded by file name, its generator made by its
// factory, given a site whose target knows a few stand-in classes.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GatewayHost.h"
#include "GatewayPage.h"
#include "GeneratorModule.h"
#include "IdeStream.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorDef.h"
#include "legacyvmControl.h"
#include "zv/wtext.h"

namespace {

// The answers of SetObjects for a system class and for a set that newly brings in a visual class.
constexpr ZVSTATUS kSystemClass = static_cast<ZVSTATUS>(0x80043C01u);
constexpr ZVSTATUS kVisualClass = static_cast<ZVSTATUS>(0x80043C02u);

// Copies the text and gives up the caller's reference, so a string returned by the generator can
// be passed straight in without upsetting the live count checked in TearDown.
std::u16string text(ZVIString* string) {
  std::u16string value = HostText(string);
  if (string)
    string->Release();
  return value;
}

// Gives each test a fresh generator and a small class model, then checks that nothing is left
// alive. Tests that call SetSite take the site away again with SetSite(nullptr) before they end,
// so the generator no longer has it when it is released.
class GatewayGenerator : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(module.Loaded());
    generator = module.CreateGenerator();
    ASSERT_NE(generator, nullptr);

    // The nonvisual class carries of_total with two arguments, whose names the deploy test expects
    // in the page; the window is there as the visual class.
    orders = model.cls(u"n_orders", model.systemClass(u"nonvisualobject"));
    fake::Script* total = model.function(orders, u"of_total");
    total->arguments = {model.variable(u"as_region", model.simpleType()), model.variable(u"al_year", model.simpleType())};
    window = model.cls(u"w_main", model.systemClass(u"window"));
    window->visual = true;
    target.classes = {{u"n_orders", orders}, {u"w_main", window}};
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the generator may be null
    // here.
    if (generator) {
      EXPECT_EQ(generator->Release(), 0u);
    }
    // Both counters must be back at zero once the generator is gone; a missed Release in a test or
    // in the module shows up here.
    EXPECT_EQ(fake::liveReferences(), 0);
    EXPECT_EQ(ZVLegacyStubLiveValues(), 0);
  }

  ZVSTATUS setObjects(std::vector<fake::Class*> classes) {
    // The range constructor converts each pointer to its interface base, which a cast of the whole
    // array would not do. The array lives only for the duration of the call.
    std::vector<ZVIUnknown*> objects(classes.begin(), classes.end());
    return generator->SetObjects(objects.data(), static_cast<std::int32_t>(objects.size()));
  }
  std::int32_t modified() {
    // Starts at -1 so that a call that writes nothing can't pass for 0 or 1.
    std::int32_t flag = -1;
    generator->GetIsModified(&flag);
    return flag;
  }
  std::u16string report() {
    ZVIString* out = nullptr;
    EXPECT_EQ(generator->GetStatusReport(&out), ZV_OK);
    return text(out);
  }
  // Loads settings through a stream holding the given lines.
  void load(const std::u16string& lines) {
    // The stream holds raw bytes, so the UTF-16 text is handed over as its memory image, two bytes
    // to a character.
    auto* stream = new zvide::IdeStream(u"web", std::string(reinterpret_cast<const char*>(lines.data()),
                                                            lines.size() * sizeof(char16_t)));
    EXPECT_EQ(generator->LoadProperties(stream), ZV_OK);
    stream->Release();
  }

  // Members are destroyed in reverse order, so the module goes last. `site` is built from `target`
  // and must stay declared after it.
  zvide::GeneratorModule module{zvide::BesideProgram(L"gatewaygen.dll")};
  ZVIGenerator* generator = nullptr;
  fake::Model model;
  fake::Class* orders = nullptr;
  fake::Class* window = nullptr;
  gatewayhost::ClassTarget target;
  gatewayhost::Site site{target};
};

TEST_F(GatewayGenerator, IdentityAndInterfaces) {
  ZVIGeneratorDef* def = nullptr;
  ASSERT_EQ(generator->QueryInterface(&zvguid::IID_ZVIGeneratorDef, reinterpret_cast<void**>(&def)), ZV_OK);
  ZVIString* name = nullptr;
  ZVIString* description = nullptr;
  EXPECT_EQ(def->GetName(&name), ZV_OK);
  EXPECT_EQ(def->GetDescription(&description), ZV_OK);
  EXPECT_EQ(text(name), u"Web.ZV");
  EXPECT_EQ(text(description), u"Zolvar C++ Code Generator");
  ZVGUID id{};
  EXPECT_EQ(def->GetClassId(&id), ZV_OK);
  // Only the first field of the class id is compared; it is the same DA7487C2 that begins the
  // registry key in the registration test.
  EXPECT_EQ(id.Data1, 0xDA7487C2u);
  ZVHICON* icon = nullptr;
  EXPECT_EQ(def->GetIcon(&icon), ZV_OK);
  ASSERT_NE(icon, nullptr);
  // GetIcon hands out a pointer to an icon handle, so both the pointer and the handle behind it
  // are checked.
  EXPECT_NE(*icon, nullptr);
  def->Release();
  // The marker value shows that a refused interface leaves the out pointer untouched instead of
  // setting it to null.
  void* ui = reinterpret_cast<void*>(1);
  EXPECT_EQ(generator->QueryInterface(&zvguid::IID_ZVIGeneratorUI, &ui), ZV_FAIL);
  EXPECT_EQ(ui, reinterpret_cast<void*>(1));
}

TEST_F(GatewayGenerator, SettingsRoundTripThroughTheProjectStream) {
  // The title's own text contains "SECTION:", and two values are empty; the saved bytes must match
  // this text exactly. Loading and saving must also leave the modified flag at 0.
  const std::u16string lines =
      u"FUNC:of_total\r\nFILENAME:C:\\web\\t.htm\r\nPAGETITLE:SECTION:not a section\r\nPAGESTYLE:form\r\n"
      u"METHOD:Post\r\nLINKTEXT:\r\nINTERFACE:ISAPI\r\nURLPATH:/scripts\r\nINIFILE:\r\nSECTION:shop\r\n";
  load(lines);
  auto* saved = new zvide::IdeStream(u"web");
  EXPECT_EQ(generator->SaveProperties(saved), ZV_OK);
  EXPECT_EQ(saved->Bytes(), std::string(reinterpret_cast<const char*>(lines.data()), lines.size() * 2));
  saved->Release();
  EXPECT_EQ(modified(), 0);
  EXPECT_EQ(generator->SaveProperties(nullptr), ZV_FAIL);
}

TEST_F(GatewayGenerator, ObjectsMarkTheProjectModifiedOnlyWhenTheSetChanges) {
  ASSERT_EQ(generator->SetSite(&site), ZV_OK);
  fake::Class* other = model.cls(u"n_other", model.systemClass(u"nonvisualobject"));
  EXPECT_EQ(setObjects({orders, other}), ZV_OK);
  EXPECT_EQ(modified(), 0);  // the first assignment
  // The same two classes in reverse order count as the same set.
  EXPECT_EQ(setObjects({other, orders}), ZV_OK);
  EXPECT_EQ(modified(), 0);
  // The visual-class status doesn't reject the set: the flag turns to 1, and the same pair in the
  // other order then answers ZV_OK.
  EXPECT_EQ(setObjects({orders, window}), kVisualClass);
  EXPECT_EQ(modified(), 1);
  EXPECT_EQ(setObjects({window, orders}), ZV_OK);
  EXPECT_EQ(setObjects({model.systemClass(u"datastore")}), kSystemClass);
  EXPECT_EQ(generator->SetObjects(nullptr, 0), ZV_FAIL);
  EXPECT_EQ(generator->SetSite(nullptr), ZV_OK);
}

TEST_F(GatewayGenerator, ReportNamesTheUserObjectAndEverySetting) {
  // The doubled carriage return is part of the report's format. With no objects set, the name
  // after "User object:" is empty.
  const std::u16string start = u"Web.ZV Generator Project Status\r\r\n\r\r\nUser object:  \r\r\n";
  EXPECT_EQ(report().substr(0, start.size()), start);
  ASSERT_EQ(generator->SetSite(&site), ZV_OK);
  setObjects({orders});
  // The percent sign must reach the report unchanged.
  load(u"FUNC:of_total\r\nSECTION:50%\r\n");
  std::u16string text = report();
  // The trailing carriage return in the search makes sure the name ends there and isn't the start
  // of a longer one.
  EXPECT_NE(text.find(u"User object:  n_orders\r"), std::u16string::npos);
  const std::u16string end = u"\r\r\nSection:  50%";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  generator->SetSite(nullptr);
}

TEST_F(GatewayGenerator, DeployWritesTheFormPageWithTheFunctionsArguments) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"gateway-deploy-test.htm";
  // Removes a page left by an earlier run, so the bytes compared below can only come from this
  // Deploy.
  DeleteFileW(path.c_str());
  ASSERT_EQ(generator->SetSite(&site), ZV_OK);
  setObjects({orders});
  // The function is given in capitals while the class has of_total. Its arguments must still be
  // found, and the page must keep the spelling of the setting.
  load(u"FUNC:OF_TOTAL\r\nFILENAME:" + zv::u16string(path) +
       u"\r\nPAGESTYLE:Form\r\nMETHOD:Post\r\nINTERFACE:cgi\r\nURLPATH:/cgi-shl\r\nSECTION:shop\r\nPAGETITLE:T\r\n");
  EXPECT_EQ(generator->Deploy(), ZV_OK);
  EXPECT_EQ(site.begins, 1);
  EXPECT_EQ(site.ends, 1);

  GatewayPageSettings expected;
  expected.Interface = u"cgi";
  expected.PageStyle = u"Form";
  expected.UrlPath = u"/cgi-shl";
  expected.Section = u"shop";
  expected.ObjectName = u"n_orders";
  expected.FunctionName = u"OF_TOTAL";
  expected.PageTitle = u"T";
  expected.FormMethod = u"Post";
  expected.Arguments = {u"as_region", u"al_year"};
  // The file is UTF-16 with a byte-order mark, followed by exactly what GatewayPage returns for
  // the same settings.
  std::u16string page = u"\xFEFF" + GatewayPage(expected);
  std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);  // the temporary folder is ASCII here
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Windows won't delete the file while this stream still holds it open.
  in.close();
  EXPECT_EQ(bytes.str(), std::string(reinterpret_cast<const char*>(page.data()), page.size() * 2));
  DeleteFileW(path.c_str());

  load(u"FUNC:x\r\nFILENAME:Q:\\no\\such\\folder\\page.htm\r\n");
  EXPECT_EQ(generator->Deploy(), ZV_FAIL);  // a page that cannot be created is reported
  EXPECT_EQ(site.lines, 0);                 // and nothing is written to the output
  generator->SetSite(nullptr);
}

// Nothing to write is no failure to write: the page is skipped and the build goes on.
TEST_F(GatewayGenerator, DeployWithoutAFileNameWritesNothingAndAnswersOk) {
  ASSERT_EQ(generator->SetSite(&site), ZV_OK);
  setObjects({orders});
  load(u"FUNC:of_total\r\nPAGESTYLE:link\r\n");
  EXPECT_EQ(generator->Deploy(), ZV_OK);
  load(u"FUNC:of_total\r\nPAGESTYLE:form\r\n");
  EXPECT_EQ(generator->Deploy(), ZV_OK);
  // Each Deploy opens and closes its output block once, even when no page is written.
  EXPECT_EQ(site.begins, 2);
  EXPECT_EQ(site.ends, 2);
  EXPECT_EQ(site.lines, 0);
  generator->SetSite(nullptr);
}

TEST_F(GatewayGenerator, RestoreObjectsFindsTheHeldClassesAgain) {
  ASSERT_EQ(generator->SetSite(&site), ZV_OK);
  setObjects({orders, window});
  using Restore = ZVSTATUS(ZV_STDCALL*)(ZVIGenerator*);
  // Calls the method through slot 23 of the vtable, counted from zero, with the object as the
  // explicit first argument. A virtual method added or removed ahead of it in the interface would
  // make this number call something else.
  auto restore = reinterpret_cast<Restore>((*reinterpret_cast<void***>(generator))[23]);
  EXPECT_EQ(restore(generator), ZV_OK);
  EXPECT_NE(report().find(u"User object:  n_orders\r"), std::u16string::npos);
  generator->SetSite(nullptr);
}

// regsvr32 enters the generator into the previous generation's registry, and /u removes it.
TEST(GatewayRegistration, Regsvr32RegistersWithTheLegacyRuntime) {
  auto run = [](const std::wstring& arguments) {
    // /s keeps regsvr32 from showing message boxes that would hold up the test; the quotes allow
    // for blanks in the path.
    std::wstring command = L"regsvr32.exe /s " + arguments + L" \"" + zvide::BesideProgram(L"gatewaygen.dll") + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets the string's own buffer. A
    // process that can't be started answers -1, which no test takes for success.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      return static_cast<DWORD>(-1);
    // The exit code is final only once the process has ended.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  };
  const wchar_t* key = L"Software\\Quentor\\Zolvar\\17.0\\Generators\\{DA7487C2-3843-11D2-B30F-00600825A521}";
  ASSERT_EQ(run(L""), 0u);
  wchar_t value[64] = {};
  // A size in bytes, which RegGetValueW overwrites with the length it found; that is why it is set
  // again before the second query.
  DWORD size = sizeof(value);
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, L"gatewaygen.dll");
  ASSERT_EQ(run(L"/u"), 0u);
  size = sizeof(value);
  EXPECT_NE(RegGetValueW(HKEY_CURRENT_USER, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size), ERROR_SUCCESS);
}

}  // namespace
