// The Web Forms status report, the record of the last deployment, the out-of-date check and the
// run commands, driven through aspxtarget.dll and the stand-in IDE as the IDE drives them. The
// record is written by the deliverable's own writer, as a deployment leaves it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "IdeFrame.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeTarget.h"
#include "LibraryImage.h"
#include "MacroPair.h"
#include "RedeployDialogDriver.h"
#include "record/DeployRecordFile.h"
#include "settings/WebFormProjectSettings.h"
#include "WebFormModule.h"
#include "TestFiles.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/hostsys.h"
#include "hostsys/hostsysControl.h"
#include "zv/wtext.h"

namespace {

// The folder ends in a backslash, so names are appended to it directly. The record's path repeats
// the layout DeployedInfoPath builds: target folder, then "_build\Deploy\", then "shop.xml".
const std::u16string kFolder = u"C:\\zvtests\\webrun\\";
const std::u16string kLibrary = kFolder + u"shop.zvl";
const std::u16string kDll = kFolder + u"native.dll";
const std::u16string kRecord = kFolder + u"_build\\Deploy\\shop.xml";
constexpr std::int32_t kSavedLongAgo = 1600000000;  // seconds since 1970

// Moves a file's last-write time by whole hours, as a later save of the file would.
void touch(const std::u16string& path, int hours) {
  // Only the attributes are opened, as the contents are not touched, and OPEN_EXISTING makes a
  // missing file fail instead of creating an empty one.
  HANDLE file = CreateFileW(zv::wide(path.c_str()), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  // A fatal assertion in a helper ends only the helper; the calling test goes on.
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  FILETIME time{};
  GetFileTime(file, nullptr, nullptr, &time);
  // A FILETIME holds its 64-bit count in two halves. They are joined for the sum so that a carry
  // reaches the upper half.
  ULARGE_INTEGER t{{time.dwLowDateTime, time.dwHighDateTime}};
  // File times count units of 100 ns, so an hour is 3600 * 10,000,000 = 36,000,000,000 of them.
  // Negative hours wrap in the unsigned type and still subtract correctly: touch(path, -1) exactly
  // undoes touch(path, 1).
  t.QuadPart += static_cast<ULONGLONG>(hours) * 36000000000ull;
  time = {t.LowPart, t.HighPart};
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

// Replaces the project's library with one holding just these entries. Each entry's number is its
// object's save time in seconds, which the out-of-date check weighs separately from the file's own
// time.
void writeLibrary(std::vector<zvlstore::LibraryEntry> entries) {
  const zvlstore::LibraryImage image = zvlstore::WriteLibrary(std::move(entries));
  writeFile(kLibrary, std::string(image.bytes.begin(), image.bytes.end()));
}

// Starts each test from the same state: a library with old objects, one DLL, no deployment record
// and the question enabled. Tests edit the settings text in stream_ and load it into the
// generator; the edits pile up within a test until a key is set again.
class WebformRunTest : public WebFormModuleTest {
protected:
  static void SetUpTestSuite() {
    // The tree must exist before SetUp writes the library and the DLL into it.
    makeFolder(kFolder + u"_build\\Deploy\\");
    // The test framework calls only the most derived suite set-up, so the base class's has to be
    // called by hand.
    WebFormModuleTest::SetUpTestSuite();
  }

  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    zvide::IdeSetup setup;
    setup.TargetFolder = kFolder;
    setup.LibraryList = kLibrary;
    zvide::PrepareSession(setup);
    // The option outlives a test because it sits in the profile. As the tests below show, 0 asks,
    // 1 redeploys without asking and another value such as 5 runs the last deployment.
    ZVSetProfileString(ZVGetSession(), u"zv", u"ProjectOutOfDate", u"0");
    // While this state is active RunProject starts nothing, so it must be off for the other tests.
    ZVStubSetStateActive(0x43B, 0);
    // Without a record the project counts as never deployed; tests that need one call
    // recordDeployment.
    DeleteFileW(zv::wide(kRecord.c_str()));
    writeLibrary({{u"w_main.srw", kSavedLongAgo}, {u"w_main.win", kSavedLongAgo}});
    writeFile(kDll, "MZ");
    // Counted before the generator is attached, so that whatever it allocates from here on must be
    // gone again in TearDown.
    live_ = zvide::LiveHostBlocks();

    attachGenerator(kFolder, kLibrary + u";;");
    // A list setting is its count followed by one path per line. The relative name is resolved
    // against the target folder, as the status report shows.
    setLine(stream_, u"Win32DllFiles", u"1\r\nnative.dll");
    load(stream_);
  }

  void TearDown() override {
    if (generator_) {
      // The generator lets go of its site first, and its last reference must then bring the count
      // to zero. The heap is compared only after the site and the target are released too, since
      // blocks they hold would count as left behind.
      generator_->SetSite(nullptr);
      EXPECT_EQ(0u, generator_->Release());
    }
    site_->Release();
    target_->Release();
    EXPECT_EQ(live_, zvide::LiveHostBlocks()) << "blocks of the host heap left behind";
    ZVSetProfileString(ZVGetSession(), u"zv", u"ProjectOutOfDate", u"0");
  }

  std::u16string save() { return saveSettings(generator_); }
  void load(const std::u16string& text) { loadSettings(generator_, text); }
  // Changes one setting and loads the whole text again, with the changes made earlier in the test
  // still in it.
  void reload(const std::u16string& key, const std::u16string& value) {
    setLine(stream_, key, value);
    load(stream_);
  }

  ZVIGeneratorBaseImpl* framework() const { return static_cast<ZVIGeneratorBaseImpl*>(generator_); }
  const WebFormProjectSettings& settings() const {
    return *static_cast<const WebFormProjectSettings*>(framework()->GetProperties());
  }
  // The record a successful deployment of the current settings leaves.
  void recordDeployment() {
    // The record takes the settings and file times of this moment, so a touch or reload counts as
    // a change only when it comes after this call.
    ASSERT_TRUE(WriteDeployedInfo(kRecord, settings(), kLibrary + u";;"));
    load(stream_);
  }

  // The run command; answers the dialogs shown and the runs handed to the frame.
  struct Run {
    std::vector<RedeployDialogDriver::Shown> Dialogs;
    std::vector<zvide::FrameRun> FrameRuns;
  };
  // Cancel is the default because it leaves the record alone, so several changes can be checked
  // one after another against the same deployment.
  Run runProject(int button = IDCANCEL, bool doNotAsk = false) {
    // The frame's list of runs keeps growing, so its length is noted first and only the later
    // entries are returned.
    const size_t before = zvide::FrameRuns().size();
    void* out = nullptr;
    EXPECT_EQ(ZV_OK, generator_->QueryInterface(&zvguid::IID_ZVIGeneratorRunProject, &out));
    auto* run = static_cast<ZVIGeneratorRunProject*>(out);
    Run result;
    {
      // The driver has to be in place before RunProject, which does not return until its dialog is
      // answered. The dialogs seen are copied out before the driver goes.
      RedeployDialogDriver driver(button, doNotAsk);
      EXPECT_EQ(ZV_OK, run->RunProject());
      result.Dialogs = driver.Dialogs();
    }
    run->Release();
    // Both iterators below must belong to the same vector, hence the local copy.
    std::vector<zvide::FrameRun> runs = zvide::FrameRuns();
    result.FrameRuns.assign(runs.begin() + static_cast<std::ptrdiff_t>(before), runs.end());
    return result;
  }
  // For a run that must ask exactly once. The expectations do not stop the test, so the empty case
  // is handled before front() is used.
  std::wstring changesAfter(const Run& run) {
    EXPECT_EQ(1u, run.Dialogs.size());
    EXPECT_TRUE(run.FrameRuns.empty()) << "a cancelled question runs nothing";
    return run.Dialogs.empty() ? L"" : run.Dialogs.front().Changes;
  }

  std::int32_t live_ = 0;
};


// Counts the report's temporary files. Callers compare a count from before with one from after, as
// the folder is shared and may already hold some.
int temporaryReportFiles() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  return filesMatching(zv::u16string(folder) + u"zvw*.tmp");
}

TEST_F(WebformRunTest, StatusReportListsTheProject) {
  setLine(stream_, u"ServerName", u"web01");
  setLine(stream_, u"CommandLineParameters", u"-x");
  setLine(stream_, u"RenderMailManagerIcon", u"1");
  // One relative and one full path: the report completes the first with the target folder and
  // leaves the second alone. The non-ASCII letter must come through unchanged.
  setLine(stream_, u"ZVLibraryFiles", u"2\r\nshop.zvl\r\nD:\\common\\b\u00e4se.zvl");
  load(stream_);
  const int before = temporaryReportFiles();
  ZVIString* report = nullptr;
  ASSERT_EQ(ZV_OK, generator_->GetStatusReport(&report));
  const std::u16string text = zvide::TextOf(report);
  report->Release();
  EXPECT_EQ(before, temporaryReportFiles()) << "no temporary file remains";
  // The comparison is exact, spacing included: some list headings have two spaces before the
  // count, others one.
  const std::u16string expected =
      u".NET Web Forms Application Generator Status\r\n\r\n"
      u"Web application name: shop\r\n\r\n"
      u"Build setup file: No.\r\n\r\n"
      u"IIS server address: web01\r\n\r\n"
      u"Web application URL : http://web01/shop\r\n\r\n"
      u"Initial current directory: C:\\zvtests\\webrun\r\n\r\n"
      u"Command-line parameters: -x\r\n\r\n"
      u"Render file manager icon: No.\r\n\r\n"
      u"Render mail manager icon: Yes.\r\n\r\n"
      u"Required resource files and directories:  0\r\n\r\n"
      u"Referenced .NET assembly files:  0\r\n\r\n"
      u"Required Zolvar library files: 2\r\n"
      u"      1.  C:\\zvtests\\webrun\\shop.zvl\r\n"
      u"      2.  D:\\common\\b\u00e4se.zvl\r\n\r\n"
      u"Required Win32 DLL files:  1\r\n"
      u"      1.  C:\\zvtests\\webrun\\native.dll\r\n\r\n"
      u"Required JavaScript files: 0\r\n\r\n";
  EXPECT_EQ(expected, text);

  // With a setup file the report names that file and drops the server address and the URL.
  setLine(stream_, u"BuildSetupFile", u"1");
  setLine(stream_, u"SetupFileName", u"C:\\out\\shop.msi");
  load(stream_);
  ASSERT_EQ(ZV_OK, generator_->GetStatusReport(&report));
  const std::u16string setup = zvide::TextOf(report);
  report->Release();
  EXPECT_NE(std::u16string::npos, setup.find(u"Build setup file: Yes.\r\n\r\nSetup file name: C:\\out\\shop.msi\r\n\r\n"
                                             u"Initial current directory: "));
  EXPECT_EQ(std::u16string::npos, setup.find(u"IIS server address"));
  EXPECT_EQ(std::u16string::npos, setup.find(u"Web application URL"));
  EXPECT_EQ(ZV_FAIL, generator_->GetStatusReport(nullptr));
}

TEST_F(WebformRunTest, NeverDeployedAsksAndCancelRunsNothing) {
  // The "do not ask" box is ticked although the answer is Cancel, so the profile check at the end
  // can show that the tick is ignored.
  Run run = runProject(IDCANCEL, true);
  ASSERT_EQ(1u, run.Dialogs.size());
  EXPECT_EQ(L"Quentor Zolvar", run.Dialogs[0].Caption);
  EXPECT_EQ(L"This project is out of date. Would you like to redeploy it?", run.Dialogs[0].Question);
  EXPECT_EQ(L"Found errors while reading deployed information.", run.Dialogs[0].Changes);
  EXPECT_TRUE(run.FrameRuns.empty());
  EXPECT_EQ(0, ZVGetProfileInt(ZVGetSession(), u"zv", u"ProjectOutOfDate", 0)) << "Cancel never stores the box";
}

TEST_F(WebformRunTest, CurrentProjectRunsItsAddressInTheFrame) {
  recordDeployment();
  // With no arguments stored, the run falls back to the project's address.
  framework()->RunInfo->Arguments = u"";
  Run run = runProject();
  EXPECT_TRUE(run.Dialogs.empty()) << "a current project asks nothing";
  ASSERT_EQ(1u, run.FrameRuns.size());
  EXPECT_EQ(0x402u, run.FrameRuns[0].Message);
  EXPECT_EQ(0x3F9u, run.FrameRuns[0].Value);
  EXPECT_EQ(u"http://localhost/shop", run.FrameRuns[0].Arguments);
  // A position of 0 means the tool text begins with these letters.
  EXPECT_EQ(0u, run.FrameRuns[0].ToolText.find(u"c__"));

  // Typed arguments stay as typed; a long program path is cut to its field.
  framework()->RunInfo->Arguments = u"not an address";
  // 300 letters go in and 255 arrive.
  framework()->RunInfo->Application = std::u16string(300, u'a').c_str();
  run = runProject();
  ASSERT_EQ(1u, run.FrameRuns.size());
  EXPECT_EQ(u"not an address", run.FrameRuns[0].Arguments);
  EXPECT_EQ(std::u16string(255, u'a'), run.FrameRuns[0].Application);

  ZVStubSetStateActive(0x43B, 1);
  run = runProject();
  // Switched back before the expectation, so the state does not stay on whatever the result.
  ZVStubSetStateActive(0x43B, 0);
  EXPECT_TRUE(run.FrameRuns.empty()) << "a busy IDE runs nothing";
}

TEST_F(WebformRunTest, ChangesNameTheirGroup) {
  recordDeployment();
  touch(kDll, 1);
  EXPECT_EQ(L"Project Changes: Win32 DLLs\n", changesAfter(runProject()));
  // The exact former time returns, so the project is current again without a new record.
  touch(kDll, -1);
  EXPECT_TRUE(runProject().Dialogs.empty()) << "the same time again is current";

  reload(u"ZVWebFileProcessMode", u"copy");
  EXPECT_EQ(L"Project Changes: Configuration\n", changesAfter(runProject()));
  reload(u"ZVWebFileProcessMode", u"share");

  reload(u"VirtualDirectoryName", u"SHOP");
  EXPECT_TRUE(runProject().Dialogs.empty()) << "the name's letter case is no change";
  // Three changes are pending. The two build flags share a group and fill two lines, while the new
  // name is left out. The record is still found under the old name, or the text would report a
  // reading error.
  reload(u"VirtualDirectoryName", u"store");
  reload(u"DebugBuild", u"0");
  reload(u"EnableDebugSymbol", u"0");
  EXPECT_EQ(L"Project Changes: DebugSymbol state\nDebug/Release build type\n", changesAfter(runProject()))
      << "only the first group is named";
}

TEST_F(WebformRunTest, LibrariesChangeByTheirObjects) {
  recordDeployment();
  // A newer file whose objects were all saved before the deployment: no change.
  touch(kLibrary, 2);
  EXPECT_TRUE(runProject().Dialogs.empty());
  // A window saved after the deployment.
  writeLibrary({{u"w_main.srw", kSavedLongAgo}, {u"w_main.win", kSavedLongAgo}, {u"w_new.srw", 2000000000},
                {u"w_new.win", 2000000000}});
  // The record keeps whole seconds, and this write may fall in the second the deployment
  // recorded: the file's time moves on as a later save's would.
  touch(kLibrary, 3);
  EXPECT_EQ(L"Project Changes: Target Library List\n", changesAfter(runProject()));
  // A library that cannot be opened cannot show that its objects are old, so it counts as changed.
  DeleteFileW(zv::wide(kLibrary.c_str()));
  EXPECT_EQ(L"Project Changes: Target Library List\n", changesAfter(runProject())) << "an unreadable library changed";
}

TEST_F(WebformRunTest, YesWithTheBoxRedeploysFromThenOn) {
  recordDeployment();
  touch(kDll, 3);
  // The redeployment fails here and runs nothing, so growth in the site's output lines is the
  // evidence that it was attempted.
  const size_t linesBefore = site_->Lines().size();
  Run run = runProject(IDYES, true);
  EXPECT_EQ(1u, run.Dialogs.size());
  // The choice is stored even though the redeployment that follows it fails.
  EXPECT_EQ(1, ZVGetProfileInt(ZVGetSession(), u"zv", u"ProjectOutOfDate", 0));
  EXPECT_TRUE(run.FrameRuns.empty()) << "the redeployment failed, nothing runs";
  const size_t linesAfterFirst = site_->Lines().size();
  EXPECT_GT(linesAfterFirst, linesBefore) << "a deployment was run";

  // The failed attempt left the project out of date, so this run redeploys again, now on the
  // strength of the stored 1.
  run = runProject();
  EXPECT_TRUE(run.Dialogs.empty()) << "redeployed without a question";
  EXPECT_GT(site_->Lines().size(), linesAfterFirst);

  // The project is still out of date, yet this value neither asks nor redeploys.
  ZVSetProfileString(ZVGetSession(), u"zv", u"ProjectOutOfDate", u"5");
  run = runProject();
  EXPECT_TRUE(run.Dialogs.empty());
  EXPECT_EQ(1u, run.FrameRuns.size()) << "any other value runs the last deployment";
}

const std::u16string& text(const std::u16string& s) { return s; }

TEST_F(WebformRunTest, RecordReadsBackEverySection) {
  reload(u"ZVLibraryFiles", u"1\r\nb\u00e4se.zvl");
  // The ampersand and angle brackets must be escaped in the XML and the umlauts encoded; reading
  // back the same text checks both directions.
  reload(u"ProductName", u"Gr\u00fc\u00dfe & <Co>");
  reload(u"DebugBuild", u"0");
  // The list splits into shop.zvl, an empty piece and other.zvl, which does not exist. Two entries
  // are expected, the second with a zero time.
  ASSERT_TRUE(WriteDeployedInfo(kRecord, settings(), kLibrary + u";;" + kFolder + u"other.zvl;"));
  // Kept for the XML check of the test run.
  CopyFileW(zv::wide(kRecord.c_str()), (zvide::BesideProgram(L"webform-record.xml")).c_str(), FALSE);

  WebFormDeployedInfo info;
  ASSERT_TRUE(ReadDeployedInfo(kRecord, info));
  EXPECT_EQ(1, info.Valid);
  EXPECT_EQ(u"shop", text(info.WebAppName));
  // For a project without a setup file the output path holds the server's name.
  EXPECT_EQ(u"localhost", text(info.OutputPath));
  EXPECT_EQ(0, info.DebugBuild);
  EXPECT_EQ(1, info.EnableDebugSymbol);
  EXPECT_EQ(0, info.FullBuild);
  EXPECT_EQ(u"Gr\u00fc\u00dfe & <Co>", text(info.ProductName));
  const std::int32_t* v = settings().AssemblyVersion;
  EXPECT_EQ(zv::u16string(std::to_wstring(v[0]) + L"." + std::to_wstring(v[1]) + L"." + std::to_wstring(v[2]) + L"." +
                          std::to_wstring(v[3])),
            text(info.AssemblyVersionString));
  ASSERT_EQ(2u, info.LibList.size()) << "empty pieces of the library list are skipped";
  EXPECT_EQ(kLibrary, text(info.LibList[0].FileName));
  EXPECT_NE(0, info.LibList[0].ModifyTime.Year);
  EXPECT_EQ(0, info.LibList[1].ModifyTime.Year) << "a missing file is recorded with time zero";
  ASSERT_EQ(1u, info.ZVLibraryFiles.size());
  EXPECT_EQ(kFolder + u"b\u00e4se.zvl", text(info.ZVLibraryFiles[0].FileName));
  ASSERT_EQ(1u, info.Win32LibraryFiles.size());
  EXPECT_TRUE(info.ResourceFiles.empty());
  EXPECT_TRUE(info.ReferenceAssemblyFiles.empty());
  EXPECT_EQ(settings().ConfigSettings.size(), info.Configuration.size());
  EXPECT_EQ(u"ZVWebFileProcessMode", text(info.Configuration[0].Key));
  EXPECT_EQ(u"share", text(info.Configuration[0].Value));
  const std::string xml = readFile(kRecord);
  // Position 0 means that nothing may come before the XML declaration.
  EXPECT_EQ(0u, xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << xml.substr(0, 80);
  EXPECT_NE(std::string::npos, xml.find("<ZVProject Type=\"WebForm\" Name=\"shop\">"));
  EXPECT_NE(std::string::npos, xml.find("<JavaScriptFiles")) << "written, though never read back";
}

TEST_F(WebformRunTest, FailedRecordWriteKeepsTheEarlierRecord) {
  recordDeployment();
  const std::string earlier = readFile(kRecord);
  ASSERT_FALSE(earlier.empty());
  // A read-only record cannot be replaced, which forces the write to fail at its target.
  SetFileAttributesW(zv::wide(kRecord.c_str()), FILE_ATTRIBUTE_READONLY);
  // The settings must differ from the recorded ones, or a successful overwrite could look like an
  // untouched file.
  reload(u"VirtualDirectoryName", u"store");
  EXPECT_FALSE(WriteDeployedInfo(kRecord, settings(), kLibrary));
  // Made writable again so that the next SetUp can delete it.
  SetFileAttributesW(zv::wide(kRecord.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(earlier, readFile(kRecord));
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(zv::wide((kFolder + u"_build\\Deploy\\~zv*").c_str()), &data);
  EXPECT_EQ(INVALID_HANDLE_VALUE, find) << "no temporary file is left";
  if (find != INVALID_HANDLE_VALUE)
    FindClose(find);
  // A relative folder ends in a failed write, an empty one gives an empty path, and a network
  // folder without a closing backslash gets one.
  EXPECT_FALSE(WriteDeployedInfo(DeployedInfoPath(u"relative\\", u"shop"), settings(), kLibrary));
  EXPECT_TRUE(DeployedInfoPath(u"", u"shop").empty());
  EXPECT_EQ(u"\\\\srv\\p\\_build\\Deploy\\shop.xml", DeployedInfoPath(u"\\\\srv\\p", u"shop"));
}

TEST_F(WebformRunTest, DeployLogPathAndMacros) {
  CZV_String path;
  framework()->GetDeployLogPath(&path);
  EXPECT_EQ(kFolder + u"_build\\DeployLog.txt", zvide::TextOf(path.Get()));
  std::int32_t count = 0;
  // The array belongs to the caller, who gives it back to FreeMacroPairs with the same count.
  ZVMacroPair* pairs = framework()->ExpandMacros(&count);
  ASSERT_EQ(2, count);
  ASSERT_NE(nullptr, pairs);
  EXPECT_EQ(u"${AssemblyName}", zvide::TextOf(pairs[0].Name.Get()));
  EXPECT_EQ(u"shop.dll", zvide::TextOf(pairs[0].Value.Get()));
  EXPECT_EQ(u"${OutputPath}", zvide::TextOf(pairs[1].Name.Get()));
  FreeMacroPairs(pairs, count);
}

TEST_F(WebformRunTest, RunDeployedAnswersTheQuestionsCancel) {
  void* out = nullptr;
  ASSERT_EQ(ZV_OK, generator_->QueryInterface(&zvguid::IID_ZVIGeneratorRunProject, &out));
  auto* run = static_cast<ZVIGeneratorRunProject*>(out);
  // In place before the call, which waits for the dialog's answer.
  RedeployDialogDriver driver(IDCANCEL, false);
  // The result is the button's own number: IDCANCEL is 2.
  EXPECT_EQ(2, framework()->RunApplication(nullptr, nullptr));
  EXPECT_EQ(1u, driver.Dialogs().size());
  run->Release();
}

}  // namespace
