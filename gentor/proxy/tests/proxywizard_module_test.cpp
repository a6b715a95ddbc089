// proxywizard.dll driven as the IDE drives it: loaded by file name, the generator made through
// CreateZVIGeneratorFactory, its three interface tables, the project and state streams, the site's
// message lines, registration and the repository exports.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "GeneratorModule.h"
#include "ProxyModuleTest.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorDef.h"
#include "host/ZVIGeneratorUI.h"
#include "host/hostvm.h"
#include "hostsharedControl.h"
#include "hostvmControl.h"

namespace {

// Loads proxywizard.dll and checks what its generator object and its numbered exports answer to
// streams, sites and calls made by the tests. Most generator tests follow one path: a project text
// is wrapped in a stream, LoadProperties reads it, SetSite attaches a site, Deploy builds, and the
// outcome is read from the site's lines, the status report, the compile log or the files written.
// The build fixtures share a generator, a site and a library path; the .NET fixture overrides the
// project text and can replace the generator. References are counted by hand, so each helper and
// test must release what it was given or made.
std::u16string textOf(ZVIString* text) {
  const char16_t* value = nullptr;
  std::u16string out = text && text->GetValue(&value) >= 0 && value ? value : u"<none>";
  // The caller's reference is given up here, so a pointer passed to textOf must not be used
  // afterwards.
  if (text)
    text->Release();
  return out;
}

std::string fileBytes(const std::u16string& path) {
  std::string bytes;
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened gives the same empty string as an empty file; callers notice it
  // only because their comparison fails.
  if (file == INVALID_HANDLE_VALUE)
    return bytes;
  char chunk[4096];
  DWORD read = 0;
  // At the end of the file ReadFile succeeds with zero bytes, so success alone would loop forever.
  // The last chunk is usually only partly filled, which is why read, not the buffer size, sets how
  // much is appended.
  while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0)
    bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

using ProxyWizardModule = ProxyModuleTest;

TEST_F(ProxyWizardModule, InterfacesAnswerThroughEachTable) {
  ZVIGeneratorUI* ui = nullptr;
  ASSERT_EQ(generator_->QueryInterface(&zvguid::IID_ZVIGeneratorUI, reinterpret_cast<void**>(&ui)), ZV_OK);
  ZVIGeneratorDef* def = nullptr;
  // The definition interface is asked for through the UI interface, not the generator, so the
  // QueryInterface of another table is exercised too.
  ASSERT_EQ(ui->QueryInterface(&zvguid::IID_ZVIGeneratorDef, reinterpret_cast<void**>(&def)), ZV_OK);
  // Casting to void** makes +1 a step of one pointer. The three interface pointers must lie side
  // by side in one object: generator at 0, definition one pointer on, UI two pointers on, which is
  // 8 and 16 bytes in a 64-bit build. Reordering the bases of the generator class would break
  // this.
  EXPECT_EQ(reinterpret_cast<void**>(def), reinterpret_cast<void**>(generator_) + 1);
  EXPECT_EQ(reinterpret_cast<void**>(ui), reinterpret_cast<void**>(generator_) + 2);
  ZVIString* name = nullptr;
  ASSERT_EQ(def->GetName(&name), ZV_OK);
  EXPECT_EQ(textOf(name), u"Web Service Proxy");
  ZVIString* description = nullptr;
  ASSERT_EQ(def->GetDescription(&description), ZV_OK);
  EXPECT_EQ(textOf(description), u"Zolvar Web Service Proxy Generator");
  ZVHICON* first = nullptr;
  ZVHICON* second = nullptr;
  ASSERT_EQ(def->GetIcon(&first), ZV_OK);
  // Asking twice must give the same address, so callers share one icon record, and the test frees
  // neither pointer.
  ASSERT_EQ(def->GetIcon(&second), ZV_OK);
  EXPECT_EQ(first, second);
  EXPECT_NE(*first, nullptr);
  void* other = nullptr;
  const ZVGUID unknownId = {1, 2, 3, {4}};
  EXPECT_EQ(generator_->QueryInterface(&unknownId, &other), ZV_FAIL);
  EXPECT_EQ(other, nullptr);
  def->Release();
  ui->Release();
}

TEST_F(ProxyWizardModule, ProjectStreamRoundTrip) {
  // The text is compared byte for byte with what SaveProperties writes, so the leading empty line,
  // the order of the keys and the tab after the location are all part of the expected format.
  const std::u16string stored =
      u"\r\nWSDLLOCATION:https://127.0.0.1/calc?wsdl\t\r\nCOMPONENT:1\tCalc::CalcSoap::ws_CalcSoap\r\n"
      u"PACKAGE:1\tPoint\r\nCOMMENT:made here\r\nDEPLOYMENT:C:\\lib\\proxies.zvl\t1\t0\r\nPROJECT:calc\r\n"
      u"PREFIX:ws_\r\nASSEMBLY:0\t0\t\r\n";
  auto* in = new zvide::IdeStream(u"calc", utf16Bytes(stored));
  ASSERT_EQ(generator_->LoadProperties(in), ZV_OK);
  in->Release();
  auto* out = new zvide::IdeStream(u"calc");
  ASSERT_EQ(generator_->SaveProperties(out), ZV_OK);
  EXPECT_EQ(out->Bytes(), utf16Bytes(stored));
  out->Release();
  // Starting at -1 shows up a call that returns ZV_OK without writing its answer. Loading and
  // saving must leave the project unmodified.
  std::int32_t modified = -1;
  EXPECT_EQ(generator_->GetIsModified(&modified), ZV_OK);
  EXPECT_EQ(modified, 0);
}

TEST_F(ProxyWizardModule, StateHeaderOnly) {
  ZVIGeneratorUI* ui = nullptr;
  ASSERT_EQ(generator_->QueryInterface(&zvguid::IID_ZVIGeneratorUI, reinterpret_cast<void**>(&ui)), ZV_OK);
  auto* saved = new zvide::IdeStream(u"calc");
  ASSERT_EQ(ui->SaveState(saved), ZV_OK);
  EXPECT_EQ(saved->Bytes(), utf16Bytes(u"GENBC00000000\r\n"));
  // Each case feeds LoadState one stream. "GENUI00000004" passes with another tag, other digits
  // and a bare line feed, "GENXX" has the full length but an unknown tag, and "GENBC00" has a
  // known tag but only two of the eight digits. Text after an accepted header does no harm.
  struct Case {
    const char* name;
    std::u16string bytes;
    ZVSTATUS status;
  } cases[] = {
      {"own header", u"GENBC00000000\r\nbody", ZV_OK},
      {"older header", u"GENUI00000004\nbody", ZV_OK},
      {"other header", u"GENXX00000000\r\n", ZV_FAIL},
      {"short", u"GENBC00", ZV_FAIL},
  };
  for (const Case& c : cases) {
    auto* stream = new zvide::IdeStream(u"calc", utf16Bytes(c.bytes));
    EXPECT_EQ(ui->LoadState(stream), c.status) << c.name;
    stream->Release();
  }
  saved->Release();
  ui->Release();
}

TEST_F(ProxyWizardModule, FixedAnswers) {
  std::int32_t value = -1;
  EXPECT_EQ(generator_->GetFlag16(&value), ZV_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(generator_->Operation14(0, &value), ZV_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(generator_->GetFlag13(&value), ZV_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(generator_->EditProperties(), ZV_FAIL);
  EXPECT_EQ(generator_->SetObjects(nullptr, 0), ZV_FAIL);
  // The pointer starts with a made-up non-null value, so finding null afterwards proves that the
  // call wrote it. It must never be dereferenced.
  ZVIString* message = reinterpret_cast<ZVIString*>(1);
  EXPECT_EQ(generator_->GetStatusMessage(&message), ZV_OK);
  EXPECT_EQ(message, nullptr);
  // A null out pointer must be answered with a failure, not written through.
  EXPECT_EQ(generator_->GetStatusMessage(nullptr), ZV_FAIL);
}

TEST_F(ProxyWizardModule, SiteIsHeldAndReleased) {
  auto* site = new zvide::IdeSite();
  ASSERT_EQ(generator_->SetSite(site), ZV_OK);
  // One reference belongs to the test from creation, the second to the generator. Passing null to
  // SetSite drops the generator's, which brings the count back to 1, and the Release below ends
  // the site.
  EXPECT_EQ(site->References(), 2u);
  ASSERT_EQ(generator_->SetSite(nullptr), ZV_OK);
  EXPECT_EQ(site->References(), 1u);
  site->Release();
}

// A bad deployment library stops the build; the message reaches the site as an error line and the
// status report lists it.
TEST_F(ProxyWizardModule, DeployReportsABadLibraryThroughTheSite) {
  const std::u16string stored = u"\r\nWSDLLOCATION:https://127.0.0.1/calc?wsdl\t\r\nDEPLOYMENT:C:\\lib\\proxies.txt\t0\t0\r\n";
  auto* in = new zvide::IdeStream(u"calc", utf16Bytes(stored));
  ASSERT_EQ(generator_->LoadProperties(in), ZV_OK);
  in->Release();
  auto* site = new zvide::IdeSite();
  ASSERT_EQ(generator_->SetSite(site), ZV_OK);
  EXPECT_EQ(generator_->Deploy(), ZV_FAIL);
  EXPECT_EQ(site->DeployBrackets(), 0);
  bool found = false;
  for (const std::u16string& line : site->Lines())
    found = found || line.find(u"Error: The deployment ZVL must have a '.zvl' extension.") != std::u16string::npos;
  EXPECT_TRUE(found);
  ZVIString* report = nullptr;
  ASSERT_EQ(generator_->GetStatusReport(&report), ZV_OK);
  const std::u16string text = textOf(report);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the report starts with this title.
  EXPECT_EQ(text.rfind(u"Web Service Generator Project Status", 0), 0u);
  // In the report the message stands without the "Error: " prefix it has on the site's line,
  // indented by a tab below its heading.
  EXPECT_NE(text.find(u"\r\n\r\nGeneration Errors:\r\n\tThe deployment ZVL must have a '.zvl' extension."),
            std::u16string::npos);
  // The generator still holds a reference to the site; detaching first lets the Release below drop
  // the last one.
  generator_->SetSite(nullptr);
  site->Release();
}

// A build over a real document: a proxy named after a Quillon keyword is renamed with a warning
// that reaches the site.
TEST_F(ProxyWizardModule, DeployGeneratesAndWarnsAboutKeywords) {
  // The last part of the COMPONENT entry is the proxy's name, here the keyword "end". The location
  // is joined from adjacent literals at compile time, so the source directory macro has to expand
  // to a string literal.
  const std::u16string stored = u"\r\nWSDLLOCATION:file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc.wsdl\t\r\n"
                                u"COMPONENT:1\tCalc::CalcSoap::end\r\nDEPLOYMENT:C:\\lib\\proxies.zvl\t0\t0\r\n";
  auto* in = new zvide::IdeStream(u"calc", utf16Bytes(stored));
  ASSERT_EQ(generator_->LoadProperties(in), ZV_OK);
  in->Release();
  auto* site = new zvide::IdeSite();
  ASSERT_EQ(generator_->SetSite(site), ZV_OK);
  // The status is deliberately left unread: this test is about the warning alone, whatever the
  // build as a whole returns.
  generator_->Deploy();
  bool warned = false;
  for (const std::u16string& line : site->Lines())
    warned = warned || line.find(u"'end' is a Zolvar keyword") != std::u16string::npos;
  EXPECT_TRUE(warned);
  generator_->SetSite(nullptr);
  site->Release();
}

// A whole build into a fresh library through the stand-in library, virtual machine and compiler:
// the entries land in the library, are imported and compiled; a short write fails the build.
class ProxyWizardBuild : public ProxyWizardModule {
protected:
  // The order matters. library_ must be set before Project() is called, because the project text
  // contains it, and the site needs both paths for its target. Project() is virtual and reaches
  // the derived override here; called from a constructor it would not.
  void SetUp() override {
    ProxyWizardModule::SetUp();
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW ends its path with a backslash, so the folder name is appended directly. The
    // cast works because wchar_t and char16_t are both 16 bits wide on Windows.
    folder_ = reinterpret_cast<const char16_t*>(temp) + std::u16string(u"proxybuild\\");
    // The result is ignored because the folder may be left from an earlier test or run. Nothing
    // here deletes it, so a test that checks for a new file must remove the old one first.
    CreateDirectoryW(reinterpret_cast<const wchar_t*>(folder_.c_str()), nullptr);
    library_ = folder_ + u"proxies.zvl";
    zvide::SetTargetFolder(folder_.c_str());
    // A failed ASSERT leaves only the function it stands in. The wrapper makes a failure inside
    // LoadProject stop SetUp as well.
    ASSERT_NO_FATAL_FAILURE(LoadProject(Project()));
    site_ = new zvide::IdeSite(new zvide::IdeTarget(u"calc.zvt", folder_, library_));
    ASSERT_EQ(generator_->SetSite(site_), ZV_OK);
    // The result is dropped. The tests make the same call after Deploy and expect the text to
    // begin with "open", which requires that nothing older is left in the log.
    ZVStubCompileEvents(1);
  }
  void TearDown() override {
    // The short-write setting and the target folder belong to no fixture object, so they would
    // carry over into the next test if they were not reset here.
    ZVStubShortLibraryWrites(0);
    zvide::SetTargetFolder(nullptr);
    // The generator comes from the base fixture, so the site is detached and released before the
    // base TearDown runs.
    generator_->SetSite(nullptr);
    site_->Release();
    ProxyWizardModule::TearDown();
  }
  // The project each build of the fixture starts from.
  virtual std::u16string Project() const {
    return u"\r\nWSDLLOCATION:file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc.wsdl\t\r\nPACKAGE:1\tCalc\r\nDEPLOYMENT:" +
           library_ + u"\t1\t0\r\n";
  }
  // GoogleTest allows ASSERT only in functions returning void, so callers that depend on the load
  // wrap this call in ASSERT_NO_FATAL_FAILURE.
  void LoadProject(const std::u16string& stored) {
    auto* in = new zvide::IdeStream(u"calc", utf16Bytes(stored));
    ASSERT_EQ(generator_->LoadProperties(in), ZV_OK);
    in->Release();
  }
  // EXPECT is used because the function returns a value. The bytes are copied before the stream is
  // released, then read as UTF-16, two bytes to a unit: 12 bytes become 6 characters.
  std::u16string Saved() {
    auto* out = new zvide::IdeStream(u"calc");
    EXPECT_EQ(generator_->SaveProperties(out), ZV_OK);
    const std::string bytes = out->Bytes();
    out->Release();
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t));
  }
  std::u16string Report() {
    ZVIString* report = nullptr;
    EXPECT_EQ(generator_->GetStatusReport(&report), ZV_OK);
    return textOf(report);
  }
  // Looks for the text inside any line the site holds. Nothing in the fixture clears the lines
  // between builds, so in a test with several builds a negative answer speaks for all of them so
  // far.
  bool siteSaid(std::u16string_view text) const {
    for (const std::u16string& line : site_->Lines())
      if (line.find(text) != std::u16string::npos)
        return true;
    return false;
  }
  std::u16string folder_, library_;
  zvide::IdeSite* site_ = nullptr;
};

TEST_F(ProxyWizardBuild, EntriesAreWrittenImportedAndCompiled) {
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  EXPECT_NE(GetFileAttributesW(reinterpret_cast<const wchar_t*>(library_.c_str())), INVALID_FILE_ATTRIBUTES);
  const std::u16string events = ZVStubCompileEvents(1);
  // The log must begin with these three events in this order. It is narrowed to char only to make
  // a failure message printable.
  EXPECT_EQ(events.rfind(u"open\nstart\nattach\n", 0), 0u) << std::string(events.begin(), events.end());
  EXPECT_NE(events.find(u"import "), std::u16string::npos);
  EXPECT_NE(events.find(u" ok\n"), std::u16string::npos);
  // One " ok" only proves that some entry compiled; the absence of " failed" is what covers the
  // rest.
  EXPECT_EQ(events.find(u" failed\n"), std::u16string::npos);
  EXPECT_NE(events.find(u"detach\nclose\n"), std::u16string::npos);
}

TEST_F(ProxyWizardBuild, AShortWriteFailsTheEntry) {
  ZVStubShortLibraryWrites(2);
  // The status is not read; the test looks for the failure message on the site. The setting made
  // above lasts for the whole build, until TearDown puts it back to 0.
  generator_->Deploy();
  EXPECT_TRUE(siteSaid(u"failed. Return code ="));
}

// A whole service whose port name holds a character no identifier has: the proxy is named by
// the identifier rule, the structure its operation names comes along, and every entry compiles
// (the compiler refuses a declared name that is not an identifier).
TEST_F(ProxyWizardBuild, WholeServiceBuildsWithItsStructuresUnderIdentifierNames) {
  // SetUp has already loaded calc.wsdl into this generator. Loading again must put this project in
  // its place, since the checks below look for names from the second document.
  const std::u16string stored = u"\r\nWSDLLOCATION:file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc_odd_port.wsdl\t\r\n"
                                u"PACKAGE:1\tCalc\r\nDEPLOYMENT:" + library_ + u"\t1\t0\r\n";
  auto* in = new zvide::IdeStream(u"calc", utf16Bytes(stored));
  ASSERT_EQ(generator_->LoadProperties(in), ZV_OK);
  in->Release();
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  const std::u16string events = ZVStubCompileEvents(1);
  EXPECT_NE(events.find(u"Point"), std::u16string::npos) << "the structure comes along: " << std::string(events.begin(), events.end());
  EXPECT_NE(events.find(u"Calc-Port_1"), std::u16string::npos) << std::string(events.begin(), events.end());
  EXPECT_EQ(events.find(u" failed\n"), std::u16string::npos) << std::string(events.begin(), events.end());
}

// The .NET branch of the same build, over the stand-in engine: the engine reads the document and
// builds the assembly under the project's name for it; the service's proxy class, named with the
// prefix, and the structure chosen beside it are written, both imported before either compiles,
// and compiled.
class ProxyWizardNetBuild : public ProxyWizardBuild {
protected:
  // The number after PACKAGE counts the names that follow it, separated by tabs: 2 for Calc and
  // tns__Point. It must be changed together with the list.
  std::u16string Project() const override { return NetProject(u"Calc.dll", u"PACKAGE:2\tCalc\ttns__Point"); }
  // The selection is passed without a line end, because the next literal supplies it. An empty
  // assembly name is allowed and leaves the last field of the ASSEMBLY line empty.
  std::u16string NetProject(const std::u16string& assembly, const std::u16string& selection,
                            const std::u16string& fixture = u"calc.wsdl") const {
    return u"\r\nWSDLLOCATION:file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/" + fixture + u"\t\r\n" + selection +
           u"\r\nDEPLOYMENT:" + library_ + u"\t1\t0\r\nPREFIX:px_\r\nASSEMBLY:0\t1\t" + assembly + u"\r\n";
  }
  // A new generator for another project, with the same site.
  void Renew() {
    generator_->SetSite(nullptr);
    // A count of 0 shows that the fixture held the last reference, so the old generator is really
    // gone and no build has kept one.
    EXPECT_EQ(generator_->Release(), 0u);
    // The new generator is stored in the base fixture's member, so later calls and TearDown use
    // it. It has no project yet; callers must run LoadProject before Deploy.
    generator_ = module_->CreateGenerator();
    ASSERT_NE(generator_, nullptr);
    ASSERT_EQ(generator_->SetSite(site_), ZV_OK);
  }
};

TEST_F(ProxyWizardNetBuild, EntriesAreWrittenImportedAndCompiled) {
  // The folder outlives the tests, so an old Calc.dll would satisfy the file check at the end
  // without this build having written anything. A missing file is fine, hence the ignored result.
  DeleteFileW(reinterpret_cast<const wchar_t*>((folder_ + u"Calc.dll").c_str()));
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  const std::u16string events = ZVStubCompileEvents(1);
  const std::string shown(events.begin(), events.end());
  const std::size_t structure = events.find(u"import tns__Point");
  const std::size_t proxy = events.find(u"import px_Calc");
  ASSERT_NE(structure, std::u16string::npos) << shown;
  ASSERT_NE(proxy, std::u16string::npos) << shown;
  const std::size_t compiled = events.find(u"compile px_Calc");
  ASSERT_NE(compiled, std::u16string::npos) << shown;
  // Positions in the log stand for time: a smaller index happened earlier. The ASSERTs above rule
  // out npos, the largest size_t, which would make the comparison meaningless.
  EXPECT_LT(structure, compiled) << "the proxy compiles with its structure imported: " << shown;
  EXPECT_EQ(events.find(u" failed\n"), std::u16string::npos) << shown;
  EXPECT_FALSE(siteSaid(u"No files returned"));
  EXPECT_NE(GetFileAttributesW(reinterpret_cast<const wchar_t*>((folder_ + u"Calc.dll").c_str())),
            INVALID_FILE_ATTRIBUTES);
}

// A proxy class chosen alone brings the structure its operation names, as a whole service does
// with the SOAP engine: the proxy compiles only with it.
TEST_F(ProxyWizardNetBuild, AProxyClassBringsItsStructures) {
  // SetUp loaded a project that selects the structure by name. A new generator makes sure that
  // tns__Point can come only from the proxy class that needs it.
  ASSERT_NO_FATAL_FAILURE(Renew());
  ASSERT_NO_FATAL_FAILURE(LoadProject(NetProject(u"Calc.dll", u"PACKAGE:1\tCalc")));
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  const std::u16string events = ZVStubCompileEvents(1);
  const std::string shown(events.begin(), events.end());
  EXPECT_NE(events.find(u"compile tns__Point"), std::u16string::npos) << shown;
  EXPECT_NE(events.find(u"compile px_Calc"), std::u16string::npos) << shown;
  EXPECT_EQ(events.find(u" failed\n"), std::u16string::npos) << shown;
}

// The assembly the project keeps after a build: the one the engine built for the name it was
// given, marked as a change only when it differs from a name the project had; none given, the
// engine's own in its working folder.
TEST_F(ProxyWizardNetBuild, TheAssemblyTheEngineBuiltIsStored) {
  const std::wstring ownFolder = zvide::BesideProgram(L"TmpWebService\\Calc.dll");
  // "Calc.dll" comes back unchanged, so the project stays unmodified. "Calc" comes back as
  // "Calc.dll", a different name, so modified is 1. With an empty name the full path in the
  // engine's folder is stored, but there was no name to differ from, so modified stays 0.
  const struct Case {
    std::u16string stored;
    std::u16string kept;
    std::int32_t modified;
  } cases[] = {
      {u"Calc.dll", u"Calc.dll", 0},
      {u"Calc", u"Calc.dll", 1},
      {u"", std::u16string(ownFolder.begin(), ownFolder.end()), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored.begin(), c.stored.end()));
    // Each case needs its own generator, or the modified flag and assembly name of the case before
    // could show through.
    ASSERT_NO_FATAL_FAILURE(Renew());
    ASSERT_NO_FATAL_FAILURE(LoadProject(NetProject(c.stored, u"PACKAGE:1\tCalc")));
    EXPECT_EQ(generator_->Deploy(), ZV_OK);
    EXPECT_FALSE(siteSaid(u"No files returned"));
    std::int32_t modified = -1;
    EXPECT_EQ(generator_->GetIsModified(&modified), ZV_OK);
    EXPECT_EQ(modified, c.modified);
    const std::u16string saved = Saved();
    EXPECT_NE(saved.find(u"\r\nASSEMBLY:0\t1\t" + c.kept + u"\r\n"), std::u16string::npos)
        << std::string(saved.begin(), saved.end());
    // The report shows the bare file name even in the last case, where the project stores a full
    // path.
    EXPECT_NE(Report().find(u"Assembly name:  Calc.dll"), std::u16string::npos);
  }
}

// Services whose names are no identifiers, share one identifier or are Quillon words: each proxy
// class has an identifier of its own, keeps its own service's endpoint, and compiles.
TEST_F(ProxyWizardNetBuild, ProxyClassesHaveIdentifiersOfTheirOwn) {
  ASSERT_NO_FATAL_FAILURE(Renew());
  ASSERT_NO_FATAL_FAILURE(
      LoadProject(NetProject(u"Names.dll", u"PACKAGE:3\tPing_Main\tPing_Main_2\tws_end", u"net_names.wsdl")));
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  const std::u16string events = ZVStubCompileEvents(1);
  const std::string shown(events.begin(), events.end());
  // The dot at the end of each name matters: without it "px_Ping_Main" would also be found inside
  // "px_Ping_Main_2", and a missing first entry would go unnoticed.
  for (const char16_t* entry : {u"px_Ping_Main.", u"px_Ping_Main_2.", u"px_ws_end."})
    EXPECT_NE(events.find(u"compile " + std::u16string(entry)), std::u16string::npos) << shown;
  EXPECT_EQ(events.find(u" failed\n"), std::u16string::npos) << shown;
  const auto endpointOf = [&](const std::u16string& entry) {
    // Each entry's source is a file of its own in the folder named after the library with
    // ".entries" added, and it is read as UTF-16 text.
    const std::string bytes = fileBytes(library_ + u".entries\\" + entry + u".SRX");
    const std::u16string text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t));
    const std::size_t at = text.find(u"string endpoint = \"");
    // 19 is the length of the searched text including its opening quote. If it is found at 100,
    // the value starts at 119; with the closing quote at 144 the length is 144 - 100 - 19 = 25. If
    // the text is missing the result is empty and the comparison fails.
    return at == std::u16string::npos ? std::u16string() : text.substr(at + 19, text.find(u'"', at + 19) - at - 19);
  };
  // The two addresses differ only in their last part, so this catches proxies that were given each
  // other's endpoint.
  EXPECT_EQ(endpointOf(u"px_Ping_Main"), u"http://127.0.0.1:8080/one");
  EXPECT_EQ(endpointOf(u"px_Ping_Main_2"), u"http://127.0.0.1:8080/two");
}

// With "Clear ZVL on build" on, a build that generates nothing leaves the library as it was and
// says so in its report.
TEST_F(ProxyWizardNetBuild, ABuildThatGeneratesNothingSaysTheLibraryWasNotCleared) {
  // The first build fills the library, so that there is something the second one could wrongly
  // clear.
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  ASSERT_NO_FATAL_FAILURE(Renew());
  ASSERT_NO_FATAL_FAILURE(LoadProject(NetProject(u"Calc.dll", u"PACKAGE:1\tSum")));
  // Choosing only "Sum" yields no files, yet the build still counts as successful; the message and
  // the report carry the news.
  EXPECT_EQ(generator_->Deploy(), ZV_OK);
  EXPECT_TRUE(siteSaid(u"No files returned"));
  WIN32_FIND_DATAW found = {};
  HANDLE entries = FindFirstFileW(reinterpret_cast<const wchar_t*>((library_ + u".entries\\px_Calc*").c_str()), &found);
  // FindFirstFileW reports no match with INVALID_HANDLE_VALUE, not null, and only a real handle
  // may be passed to FindClose.
  EXPECT_NE(entries, INVALID_HANDLE_VALUE) << "the library keeps what it held";
  if (entries != INVALID_HANDLE_VALUE)
    FindClose(entries);
  const std::u16string report = Report();
  EXPECT_NE(report.find(u"Clear ZVL on build:  Yes"), std::u16string::npos);
  EXPECT_NE(report.find(u"so the library '" + library_ + u"' was not cleared"), std::u16string::npos)
      << std::string(report.begin(), report.end());
}

// The JSP engine's operations read from the document: name, signature, output and port.
TEST(ProxyWizardExports, JspOperationsOfAService) {
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"proxywizard.dll").c_str());
  ASSERT_NE(module, nullptr);
  using Export = std::int32_t(WINAPI*)(ZVVMCall*, std::int32_t);
  auto exportAt = [&](int ordinal) {
    // MAKEINTRESOURCEA packs the ordinal into the name argument, so these exports are found by
    // number and their ordinals must not change.
    return reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
  };
  const std::u16string location = u"file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc.wsdl";
  ZVVMCall* init = ZVStubNewCall();
  EXPECT_EQ(exportAt(313)(init, 0), 1);
  ZVStubEndCall(init);
  // The list calls below pass only a service name, never the location. They rely on the document
  // this call has the module read, so it must come first and the module must stay loaded.
  ZVVMCall* services = ZVStubNewCall();
  ZVStubCallAddString(services, location.c_str());
  ZVStubCallAddRef(services, nullptr);
  EXPECT_EQ(exportAt(317)(services, 2), 1);
  ZVStubEndCall(services);

  // (ordinal, expected first element) over the service "Calc" and its first operation.
  const std::pair<int, std::u16string> lists[] = {{318, u"Add"}, {319, u"Add(a, b)"}, {320, u"sum"}, {321, u"CalcSoap"}};
  for (const auto& [ordinal, first] : lists) {
    ZVVMCall* call = ZVStubNewCall();
    ZVStubCallAddString(call, u"Calc");
    // From 320 on the exports take an operation index between the service and the result
    // reference, so they get three arguments instead of two. Index 0 is the first operation.
    if (ordinal >= 320)
      ZVStubCallAddLong(call, 0);
    ZVVMValue* names = ZVStubCallAddRef(call, nullptr);
    EXPECT_EQ(exportAt(ordinal)(call, ordinal >= 320 ? 3 : 2), 1);
    std::int32_t result = -1;
    // Two results are checked: the export's own return value, and the value it hands back to the
    // script, which here is the number of elements.
    EXPECT_EQ(ZVStubCallReturn(call, &result), 1);
    EXPECT_EQ(result, 1) << ordinal;
    ASSERT_EQ(ZVStubArrayCount(names->Data.Array), 1) << ordinal;
    // Script arrays count from 1, so the first element is at 1, unlike the operation index passed
    // above.
    EXPECT_EQ(std::u16string(ZVStubArrayText(names->Data.Array, 1)), first) << ordinal;
    ZVStubEndCall(call);
  }
  FreeLibrary(module);
}

// zvwpg_get_ws_service_list called as the virtual machine calls it.
TEST(ProxyWizardExports, ServiceListThroughTheVirtualMachine) {
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"proxywizard.dll").c_str());
  ASSERT_NE(module, nullptr);
  using Export = std::int32_t(WINAPI*)(ZVVMCall*, std::int32_t);
  auto serviceList = reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(310))));
  ASSERT_NE(serviceList, nullptr);
  const std::u16string location = u"file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc.wsdl";
  ZVVMCall* call = ZVStubNewCall();
  ZVStubCallAddString(call, location.c_str());
  ZVVMValue* services = ZVStubCallAddRef(call, nullptr);
  EXPECT_EQ(serviceList(call, 2), 1);
  std::int32_t result = -1;
  EXPECT_EQ(ZVStubCallReturn(call, &result), 1);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(ZVStubArrayCount(services->Data.Array), 1);
  EXPECT_EQ(std::u16string(ZVStubArrayText(services->Data.Array, 1)), u"Calc");
  ZVStubEndCall(call);

  // With a null location the call itself still completes with 1, but the script gets 0 and the
  // reference is left without an array, which the count of -1 shows.
  ZVVMCall* nullCall = ZVStubNewCall();
  ZVStubCallAddString(nullCall, nullptr);
  ZVVMValue* untouched = ZVStubCallAddRef(nullCall, nullptr);
  EXPECT_EQ(serviceList(nullCall, 2), 1);
  EXPECT_EQ(ZVStubCallReturn(nullCall, &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ZVStubArrayCount(untouched->Data.Array), -1);
  ZVStubEndCall(nullCall);
  FreeLibrary(module);
}

// The repository exports answer their empty results whatever they are given.
TEST(ProxyWizardExports, RepositoryExportsAnswerEmpty) {
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"proxywizard.dll").c_str());
  ASSERT_NE(module, nullptr);
  using Text0 = const wchar_t*(WINAPI*)();
  using Text1 = const wchar_t*(WINAPI*)(const wchar_t*);
  using Count2 = int(WINAPI*)(const wchar_t*, const wchar_t*);
  using Index = const wchar_t*(WINAPI*)(int);
  // The function types carry WINAPI because a 32-bit build would unbalance the stack if caller and
  // export disagreed on the calling convention.
  for (int ordinal : {301, 306, 308}) {
    auto f = reinterpret_cast<Text0>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
    ASSERT_NE(f, nullptr) << ordinal;
    EXPECT_EQ(f(), nullptr) << ordinal;
  }
  for (int ordinal : {302, 309}) {
    auto f = reinterpret_cast<Text1>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
    ASSERT_NE(f, nullptr) << ordinal;
    EXPECT_EQ(f(nullptr), nullptr) << ordinal;
    EXPECT_EQ(f(L"pkg"), nullptr) << ordinal;
  }
  auto cache = reinterpret_cast<Count2>(reinterpret_cast<void*>(GetProcAddress(module, "CachePropertyList")));
  auto value = reinterpret_cast<Index>(reinterpret_cast<void*>(GetProcAddress(module, "GetPropertyNameValue")));
  ASSERT_NE(cache, nullptr);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(cache(nullptr, L"x"), 0);
  // A negative index must be answered with null, not used to reach into a table.
  EXPECT_EQ(value(-5), nullptr);
  // Ordinal 307 lies between two that exist and must stay unassigned.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(307)), nullptr);
  FreeLibrary(module);
}

// regsvr32 enters the module into the stand-in host's generator registry.
TEST(ProxyWizardExports, Regsvr32RegistersTheGenerator) {
  const std::wstring module = zvide::BesideProgram(L"proxywizard.dll");
  // The quotes keep a path with spaces in one piece. The /s switch suppresses message boxes, which
  // would otherwise leave the endless wait below hanging.
  const std::wstring command = L"regsvr32 /s \"" + module + L"\"";
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into its command line buffer, so it gets a modifiable copy.
  std::wstring line = command;
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  // Starting at 1 makes the test fail if the exit code cannot be read.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, 0u);
  wchar_t text[MAX_PATH] = {};
  // RegGetValueW takes the size in bytes, not characters: 260 characters of two bytes make 520.
  DWORD bytes = sizeof(text);
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER,
                         L"Software\\Quentor\\Zolvar\\17.0\\Generators\\{1B1DCEE2-E514-11D1-B30A-006008925BD4}",
                         nullptr, RRF_RT_REG_SZ, nullptr, text, &bytes),
            ERROR_SUCCESS);
  // The key's default value holds the bare file name, although regsvr32 was given the full path.
  EXPECT_STREQ(text, L"proxywizard.dll");
}

}  // namespace
