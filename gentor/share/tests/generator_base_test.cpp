// The framework object's own behaviour, on a minimal concrete generator with the stand-in IDE's
// site and target. The Web Forms deliverable's tests drive the same code through its DLL.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "HostObject.h"
#include "HostText.h"
#include "TestGenerator.h"
#include "IdeProfile.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "MessageBoxAnswers.h"
#include "ZVIGeneratorBaseImpl.h"
#include "zv/wtext.h"

namespace {

// Gives each test a fresh generator with one reference, and checks afterwards that every host
// block allocated since then was given back.
class GeneratorBaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    zvide::IdeSetup setup;
    // A marker and not a real window; the RunDeployed test looks for the same value as the owner.
    setup.MainWindow = reinterpret_cast<void*>(0x1234);
    zvide::PrepareSession(setup);
    // Counted after the session is prepared and before the generator exists, so the session's own
    // blocks do not show up as leaks.
    live_ = zvide::LiveHostBlocks();
    generator_ = HostNew<TestGenerator>();
    ASSERT_NE(nullptr, generator_);
    // A new object starts with no reference counted. This is the one that the Release in TearDown
    // brings back to 0.
    generator_->AddRef();
  }
  void TearDown() override {
    // A test that ends the generator itself sets the pointer to null, so it is not released twice.
    // The block count is still checked.
    if (generator_) {
      EXPECT_EQ(0u, generator_->Release());
    }
    EXPECT_EQ(live_, zvide::LiveHostBlocks()) << "the generator gave back every block";
  }

  TestGenerator* generator_ = nullptr;
  std::int32_t live_ = 0;
};

TEST_F(GeneratorBaseTest, FreshObjectAnswers) {
  // The starting values in this test differ from the expected answers, so a method that writes
  // nothing is noticed.
  std::int32_t modified = 7;
  EXPECT_EQ(ZV_OK, generator_->GetIsModified(&modified));
  EXPECT_EQ(0, modified);
  ZVIString* message = reinterpret_cast<ZVIString*>(1);
  EXPECT_EQ(ZV_OK, generator_->GetStatusMessage(&message));
  EXPECT_EQ(nullptr, message);
  EXPECT_EQ(ZV_FAIL, generator_->GetStatusMessage(nullptr));
  std::uint8_t canPublish = 1;
  // The return value and the flag are separate answers: the call returns 1 while the flag says 0.
  EXPECT_EQ(1, generator_->GetCanPublish(&canPublish));
  EXPECT_EQ(0, canPublish);
  EXPECT_EQ(u"", std::u16string(generator_->ProjectName.GetText()));
  // Nothing was called to set the folders, so they were already taken from the session when the
  // object was built.
  EXPECT_EQ(u"C:\\zvprojects\\shop\\", std::u16string(generator_->ProjectFolder));
  EXPECT_EQ(u"C:\\zvprojects\\shop\\", std::u16string(generator_->TargetFolder));
}

TEST_F(GeneratorBaseTest, RunDeployedRunsWithTheMainWindowAndSettings) {
  EXPECT_EQ(1, generator_->RunDeployed());
  EXPECT_EQ(&settings, generator_->ranWith);
  EXPECT_EQ(reinterpret_cast<ZVHWND>(0x1234), generator_->ranOwner);
}

// The IDE calls the framework's own operations by slot of the ZVIGenerator table.
TEST_F(GeneratorBaseTest, OwnOperationsSitInSlots23To34) {
  // The first pointer in the ZVIGenerator part of the object leads to its table of virtual
  // methods. Adding, removing or moving a virtual method shifts the slots and breaks callers that
  // use these numbers.
  void** table = *reinterpret_cast<void***>(static_cast<ZVIGenerator*>(generator_));
  using GetProperties = void*(ZV_STDCALL*)(void*);
  using Validate = std::int32_t(ZV_STDCALL*)(void*);
  EXPECT_EQ(&settings, reinterpret_cast<GetProperties>(table[30])(generator_));
  EXPECT_EQ(1, reinterpret_cast<Validate>(table[28])(generator_));
  using ExpandMacros = ZVMacroPair*(ZV_STDCALL*)(void*, std::int32_t*);
  // Not 0, so the check below shows that the call sets the count itself.
  std::int32_t count = 7;
  EXPECT_EQ(nullptr, reinterpret_cast<ExpandMacros>(table[26])(generator_, &count));
  EXPECT_EQ(0, count) << "the framework's macros: none";
  using Destroy = void(ZV_STDCALL*)(void*, std::uint32_t);
  // Destroys the object directly, whatever its reference count, and gives back its memory. The
  // pointer is cleared next so that TearDown does not release a dead object.
  reinterpret_cast<Destroy>(table[27])(generator_, ZV_DELETE_MEMORY);
  generator_ = nullptr;
}

TEST_F(GeneratorBaseTest, SetSiteHoldsOneReference) {
  // Starts with one reference, which belongs to the test and is given back in the last line.
  auto* site = new zvide::IdeSite();
  generator_->SetSite(site);
  // Setting the same site again must not add a reference: the count stays at 2, one for the test
  // and one for the generator.
  generator_->SetSite(site);
  EXPECT_EQ(2u, site->References()) << "the site already held keeps exactly one reference";
  generator_->SetSite(nullptr);
  EXPECT_EQ(1u, site->References());
  // Without a site there is nowhere to write, so the call reports failure instead of dropping the
  // line silently.
  EXPECT_EQ(ZV_FAIL, generator_->WriteOutput(u"no site"));
  generator_->SetSite(site);
  EXPECT_EQ(ZV_OK, generator_->WriteOutput(u"line"));
  ASSERT_EQ(1u, site->Lines().size());
  EXPECT_EQ(u"line", site->Lines()[0]);
  // Released here and not in TearDown, so that the site's count can be checked while the test
  // still holds the site.
  generator_->Release();
  generator_ = nullptr;
  EXPECT_EQ(1u, site->References()) << "the last release gives the site back";
  site->Release();
}

struct TargetCase {
  const char16_t* fileName;
  const char16_t* baseName;
};

TEST_F(GeneratorBaseTest, InitTargetInfoCutsTheExtensionOnce) {
  const TargetCase cases[] = {
      {u"shop.zvt", u"shop"},    // a dot and three letters
      {u"shop.zv", u"sho"},      // always four characters
      {u"abc", u""},             // shorter than an extension: nothing left
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fileName, c.fileName + std::char_traits<char16_t>::length(c.fileName)));
    auto* target = new zvide::IdeTarget(c.fileName, u"C:\\targets\\shop", u"a.zvl;b.zvl");
    auto* site = new zvide::IdeSite(target);
    // Each row needs its own generator, because InitTargetInfo fills the target data only once per
    // object.
    TestGenerator* g = HostNew<TestGenerator>();
    g->AddRef();
    g->SetSite(site);
    g->InitTargetInfo();
    g->InitTargetInfo();
    EXPECT_EQ(1, site->TargetCalls()) << "the second call finds the library list and does nothing";
    EXPECT_EQ(1, target->LibraryListCalls());
    EXPECT_EQ(u"a.zvl;b.zvl", std::u16string(g->TargetLibraryList.GetText()));
    // The cut is by length and not by the dot: shop.zv has 7 characters, so removing 4 leaves sho.
    EXPECT_EQ(c.baseName, std::u16string(g->TargetBaseName.GetText()));
    EXPECT_EQ(u"C:\\targets\\shop", std::u16string(g->TargetInfoFolder));
    g->Release();
    // Two references are left, the test's own and the one held by the site, so the count less one
    // is 1. The generator must be released before this check.
    EXPECT_EQ(1u, target->References() - 1) << "the generator gave the target back";
    site->Release();
    target->Release();
  }
}

// Covers both ways of having no target, and in each the fields must stay empty.
TEST_F(GeneratorBaseTest, InitTargetInfoWithoutTargetChangesNothing) {
  generator_->InitTargetInfo();  // no site
  auto* site = new zvide::IdeSite();
  generator_->SetSite(site);
  generator_->InitTargetInfo();  // a site without target
  EXPECT_TRUE(generator_->TargetLibraryList.IsEmpty());
  EXPECT_TRUE(generator_->TargetBaseName.IsEmpty());
  EXPECT_EQ(u"", std::u16string(generator_->TargetInfoFolder));
  site->Release();
}

TEST_F(GeneratorBaseTest, LongFoldersAreTruncated) {
  std::u16string longFolder(400, u'x');
  auto* target = new zvide::IdeTarget(u"t.zvt", longFolder, u"a.zvl");
  auto* site = new zvide::IdeSite(target);
  generator_->SetSite(site);
  generator_->InitTargetInfo();
  // 400 characters do not fit, so the folder is cut to ZV_PATH_CHARS - 1, which leaves the last
  // place for the terminating null.
  EXPECT_EQ(longFolder.substr(0, ZV_PATH_CHARS - 1), std::u16string(generator_->TargetInfoFolder));
  site->Release();
  target->Release();
}

// Does not use the fixture, because its SetUp would build a generator while the session is still
// present.
TEST(GeneratorBaseNoSession, NoTargetFolderLeavesTheFoldersEmpty) {
  zvide::IdeSetup setup;
  zvide::PrepareSession(setup);
  // The session and the target folder must be taken away before HostNew, since the object reads
  // both while it is built.
  zvide::SetSessionPresent(false);
  zvide::SetTargetFolder(nullptr);
  TestGenerator* g = HostNew<TestGenerator>();
  g->AddRef();
  EXPECT_EQ(nullptr, g->Session);
  EXPECT_EQ(u"", std::u16string(g->ProjectFolder));
  EXPECT_EQ(u"", std::u16string(g->TargetFolder));
  EXPECT_EQ(1, g->RunDeployed()) << "no session: no main window, still 1";
  EXPECT_EQ(nullptr, g->ranOwner);
  g->Release();
  // The setting is shared by all tests in the process, so it has to be put back for those that
  // follow.
  zvide::SetSessionPresent(true);
}

// The profile's run settings are read in their order up to the first value missing; the start
// folder is then the project's, and what was not read keeps its value.
TEST_F(GeneratorBaseTest, RunSettingsAreReadUpToTheFirstMissingValue) {
  const std::wstring path = std::wstring(zvide::kIdeRegistryKey) + L"\\ProjectRunInfo\\partial";
  const wchar_t* key = path.c_str();
  // Removes what an interrupted earlier run may have left, since a leftover Application value
  // would change the first case.
  RegDeleteTreeW(HKEY_CURRENT_USER, key);
  HKEY created = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr));
  auto setValue = [created](const wchar_t* name, const std::wstring& value) {
    // The size is in bytes and includes the terminating null, as the registry expects for REG_SZ.
    RegSetValueExW(created, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  };
  setValue(L"Arguments", L"-stored");
  setValue(L"StartIn", L"C:\\stored");
  // The stream's name, partial, is also the last part of the registry key above, which is how the
  // settings are found.
  auto* stream = new zvide::IdeStream(u"partial");
  ZVRunInfo& run = *generator_->RunInfo;
  run.Application = u"before.exe";
  run.Arguments = u"-kept";
  run.StartIn = u"C:\\elsewhere";
  // Application is read first and is missing, so reading stops there. The stored arguments and
  // start folder are ignored although they exist, and the call still returns true.
  EXPECT_TRUE(generator_->LoadRunInfo(stream)) << "a key without the application";
  EXPECT_EQ(u"before.exe", std::u16string(TextOf(run.Application)));
  EXPECT_EQ(u"-kept", std::u16string(TextOf(run.Arguments)));
  EXPECT_EQ(u"C:\\zvprojects\\shop\\", std::u16string(TextOf(run.StartIn)));

  setValue(L"Application", L"C:\\Tools\\x.exe");
  // Now the second value is the missing one: Application is taken, Arguments keeps -kept, and the
  // stored StartIn is not reached.
  RegDeleteValueW(created, L"Arguments");
  run.StartIn = u"C:\\elsewhere";
  EXPECT_TRUE(generator_->LoadRunInfo(stream)) << "a key with the application and the start folder";
  EXPECT_EQ(u"C:\\Tools\\x.exe", std::u16string(TextOf(run.Application)));
  EXPECT_EQ(u"-kept", std::u16string(TextOf(run.Arguments)));
  EXPECT_EQ(u"C:\\zvprojects\\shop\\", std::u16string(TextOf(run.StartIn)));
  RegCloseKey(created);
  RegDeleteTreeW(HKEY_CURRENT_USER, key);
  stream->Release();
}

// The run settings' program is started as the IDE's run command does: quoted, then its
// arguments, in its start folder; a missing program or a failed start is shown to the user.
TEST_F(GeneratorBaseTest, StartRunApplication) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"zv-run";
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring marker = folder + L"\\started.txt";
  // A marker left by an earlier run would let the test pass without the program having started.
  DeleteFileW(marker.c_str());

  generator_->RunInfo->Application = u"C:\\windows\\system32\\cmd.exe";
  // The file name is relative, so the marker appears in the expected folder only if the program
  // was started there.
  generator_->RunInfo->Arguments = u"/c echo started> started.txt";
  generator_->RunInfo->StartIn = zv::u16(folder.c_str());
  ASSERT_TRUE(generator_->StartRunApplication());
  // The program runs on its own after the call returns, so the marker is polled for up to 200
  // times 50 ms, about 10 seconds.
  for (int i = 0; i < 200 && GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(50);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(marker.c_str())) << "started in its start folder";

  std::vector<zvide::MessageBoxAnswers::Box> boxes;
  {
    // Answers the message boxes while it is in scope, so the test does not wait for a user. The
    // boxes are copied out before it goes away.
    zvide::MessageBoxAnswers answers;
    // An application of spaces alone counts as not set and gives the first message.
    generator_->RunInfo->Application = u"   ";
    EXPECT_FALSE(generator_->StartRunApplication());
    generator_->RunInfo->Application = u"C:\\no\\such\\program.exe";
    EXPECT_FALSE(generator_->StartRunApplication());
    boxes = answers.Boxes();
  }
  // Two failures must give exactly two boxes. The ASSERT also protects the indexing below.
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(u"Run Application", boxes[0].Caption);
  EXPECT_NE(std::u16string::npos, boxes[0].Text.find(u"No application is set"));
  EXPECT_NE(std::u16string::npos, boxes[1].Text.find(u"C:\\no\\such\\program.exe"));
  DeleteFileW(marker.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
