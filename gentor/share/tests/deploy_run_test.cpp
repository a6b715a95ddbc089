// The deploy run with real post-build commands through Wine's cmd.exe, behind genshared's
// progress dialog. Needs an X display.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "DeployProbe.h"
#include "IdeServiceChain.h"
#include "IdeObject.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "MessageItems.h"
#include "Processes.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"
#include "zv/wtext.h"

namespace {

// Stands for the IDE's editor service where only its presence counts: it shows the progress
// dialog.
class PresentService final : public zvide::IdeObject<ZVIUnknown> {};

std::vector<std::u16string> messages(DeployProbe* probe) { return MessageItems(probe); }

// The command runner's output files ("out" and a number) in the folder.
int outputFiles(const std::wstring& folder) {
  WIN32_FIND_DATAW entry{};
  HANDLE listing = FindFirstFileW((folder + L"out*.tmp").c_str(), &entry);
  // No matching file ends up here as well and counts as 0.
  if (listing == INVALID_HANDLE_VALUE)
    return 0;
  int count = 0;
  // FindFirstFileW has already delivered the first entry, so it is counted before the next one is
  // asked for.
  do
    ++count;
  while (FindNextFileW(listing, &entry));
  FindClose(listing);
  return count;
}

bool contains(const std::vector<std::u16string>& lines, const std::u16string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Gives each test a window, a session with an editor service, a probe and a site that collects
// output. TearDown then checks that the run left neither host blocks nor output files behind.
class DeployRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its answer with a backslash, and folder_ keeps one too, because
    // outputFiles appends the file pattern directly.
    folder_ = std::wstring(temp) + L"zvdeployrun\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    main_ = CreateWindowExW(0, L"STATIC", L"IDE", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    zvide::IdeSetup setup;
    setup.TargetFolder = zv::u16string(folder_);
    setup.MainWindow = main_;
    ZVSession* session = zvide::PrepareSession(setup);
    editor_ = new PresentService();
    session->Services->RegisterService(&zvguid::SID_EditorService, editor_);
    // Both baselines are taken before the probe exists, so its own blocks count as leaks if they
    // remain. Files left in the folder by an earlier run are in the baseline and do no harm.
    live_ = ZVStubLiveBlocks();
    outputFiles_ = outputFiles(folder_);
    probe_ = HostNew<DeployProbe>();
    // The test's own reference; it keeps the probe alive after Deploy, when its fields are read.
    probe_->AddRef();
    site_ = new zvide::IdeSite();
    probe_->SetSite(site_);
  }
  void TearDown() override {
    // This has to be the last reference: a count above 0 means the run kept one. The probe must be
    // gone before the blocks are compared.
    EXPECT_EQ(0u, probe_->Release());
    EXPECT_EQ(live_, ZVStubLiveBlocks()) << "the run gave back every block";
    EXPECT_EQ(outputFiles_, outputFiles(folder_)) << "the run deleted its output file";
    site_->Release();
    zvide::PrepareSession()->Services->RevokeService(&zvguid::SID_EditorService);
    editor_->Release();
    DestroyWindow(main_);
    SetEnvironmentVariableW(L"TMP", tmp_.empty() ? nullptr : tmp_.c_str());
  }
  // Call this before changing TMP: TearDown puts back the value saved here.
  void keepTmp() {
    wchar_t value[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"TMP", value, MAX_PATH))
      tmp_ = value;
  }

  std::wstring folder_;
  std::wstring tmp_;
  HWND main_ = nullptr;
  PresentService* editor_ = nullptr;
  DeployProbe* probe_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
  std::int32_t live_ = 0;
  int outputFiles_ = 0;
};

TEST_F(DeployRunTest, MissingTemporaryFolderRefusesTheRun) {
  keepTmp();
  SetEnvironmentVariableW(L"TMP", L"C:\\no\\such\\folder");
  probe_->Commands = {u"echo never"};
  EXPECT_EQ(ZV_FAIL, probe_->Deploy());
  // A run that started leaves 1 here, as the test of commands in order shows.
  EXPECT_EQ(0, site_->DeployBrackets()) << "a refused run ends with EndDeploy";
  ASSERT_EQ(1u, site_->Lines().size());
  EXPECT_EQ(u"Deployment failed.", site_->Lines()[0]);
  std::vector<std::u16string> items = messages(probe_);
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(u"E>The folder named by TMP does not exist: C:\\no\\such\\folder", items[0]);
  EXPECT_FALSE(contains(site_->Lines(), u"never"));
}

// Only a TMP that names a missing folder refuses the run; having no TMP at all does not.
TEST_F(DeployRunTest, UnsetTemporaryFolderLetsTheRunStart) {
  keepTmp();
  SetEnvironmentVariableW(L"TMP", nullptr);
  probe_->Commands = {u"echo started"};
  EXPECT_EQ(ZV_OK, probe_->Deploy());
  EXPECT_TRUE(contains(site_->Lines(), u"started"));
}

TEST_F(DeployRunTest, CommandsRunInOrderWithTheirOutputAndMacros) {
  // The replacement contains the macro's own name, so a second pass would show: one expansion
  // prints "[$(Out)]", two would print "[[$(Out)]]".
  probe_->Macros = {{u"$(Out)", u"[$(Out)]"}};
  probe_->Commands = {u"echo first $(Out)", u"exit 2", u"echo third"};
  EXPECT_EQ(ZV_OK, probe_->Deploy());
  EXPECT_TRUE(probe_->CommandsSucceeded) << "exit code 2 counts as success";
  EXPECT_FALSE(probe_->MainWindowEnabledDuringBuild);
  EXPECT_TRUE(probe_->ProgressShownDuringBuild);
  EXPECT_TRUE(IsWindowEnabled(main_)) << "the IDE window is enabled again after the run";
  EXPECT_EQ(1, site_->DeployBrackets()) << "a run that started has no EndDeploy";
  // The announcing lines show the command as written, before macros are expanded. "exit 2" prints
  // nothing, so the third announcement follows it directly.
  const std::vector<std::u16string> expected = {
      u"Post-build command 1 of 3: echo first $(Out)", u"first [$(Out)]",
      u"Post-build command 2 of 3: exit 2",
      u"Post-build command 3 of 3: echo third", u"third",
      u"Deployment succeeded."};
  EXPECT_EQ(expected, site_->Lines());
  EXPECT_TRUE(messages(probe_).empty());
}

TEST_F(DeployRunTest, AFinishedRunReportsTheDeployLogSummaries) {
  probe_->DeployLog = zv::u16string(ZV_TEST_SOURCE_DIR L"/tests/fixtures/DeployLog.txt");
  // Errors in the log become messages but do not turn the run into a failure.
  EXPECT_EQ(ZV_OK, probe_->Deploy());
  std::vector<std::u16string> items = messages(probe_);
  ASSERT_EQ(3u, items.size()) << "two errors and one warning from the log's summaries";
  EXPECT_EQ(u"E>", items[0].substr(0, 2));
  // The warning comes after both errors.
  EXPECT_EQ(u"W>", items[2].substr(0, 2));
  EXPECT_EQ(u"Deployment succeeded.", site_->Lines().back());
}

// The worker's exception ends at the thread's entry: the run reports a failed deployment, even
// though the build had said it succeeded before it threw.
TEST_F(DeployRunTest, ABuildThatThrowsHasFailed) {
  probe_->Commands = {u"echo built"};
  probe_->BuildThrows = true;
  EXPECT_EQ(ZV_FAIL, probe_->Deploy());
  EXPECT_EQ(u"Deployment failed.", site_->Lines().back());
}

TEST_F(DeployRunTest, ExitCodeOneStopsTheListWithAnError) {
  // The & runs exit 1 after the echo, so the command has produced output by the time it fails and
  // there is something to hold back.
  probe_->Commands = {u"echo shown", u"echo hidden & exit 1", u"echo never"};
  EXPECT_EQ(ZV_FAIL, probe_->Deploy());
  EXPECT_FALSE(probe_->CommandsSucceeded);
  EXPECT_TRUE(contains(site_->Lines(), u"shown"));
  EXPECT_FALSE(contains(site_->Lines(), u"hidden")) << "a failed command's output is not shown";
  // The list stops before the third command is even announced.
  EXPECT_FALSE(contains(site_->Lines(), u"Post-build command 3 of 3: echo never"));
  EXPECT_EQ(u"Deployment failed.", site_->Lines().back());
  std::vector<std::u16string> items = messages(probe_);
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(u"E>The post-build command failed: echo hidden & exit 1", items[0]);
}

// The command interpreter answers 9009 for a command it cannot find: a mistyped tool is a
// failure, not a successful deployment.
TEST_F(DeployRunTest, CommandNotFoundStopsTheListWithAnError) {
  // Exiting with the code itself gives the same answer as a missing tool, without depending on
  // which tools are installed.
  probe_->Commands = {u"exit 9009", u"echo never"};
  EXPECT_EQ(ZV_FAIL, probe_->Deploy());
  EXPECT_FALSE(probe_->CommandsSucceeded);
  EXPECT_FALSE(contains(site_->Lines(), u"never"));
  std::vector<std::u16string> items = messages(probe_);
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(u"E>The post-build command failed: exit 9009", items[0]);
}

// The command interpreter writes redirected output in the console's (OEM) code page: read in
// the ANSI code page the umlaut and sharp s would come out garbled.
TEST_F(DeployRunTest, CommandOutputIsReadInTheOemCodePage) {
  // Sharp s is byte 0xE1 in the OEM code pages 437 and 850, while 0xE1 in Windows-1252 is an a
  // with an acute accent. The escapes keep the test independent of the source file's encoding.
  probe_->Commands = {u"echo Gr\u00fc\u00dfe"};
  EXPECT_EQ(ZV_OK, probe_->Deploy());
  EXPECT_TRUE(contains(site_->Lines(), u"Gr\u00fc\u00dfe"));
}

// A cancel that came before a command starts runs none of them.
TEST_F(DeployRunTest, ACancelBeforeTheFirstCommandStartsNone) {
  probe_->Commands = {u"echo never", u"echo nor this"};
  // DoDeploy signals the event just before it calls RunCommand, so the runner finds it set on
  // entry.
  probe_->CancelFirst = true;
  probe_->Deploy();
  EXPECT_TRUE(probe_->CommandsSucceeded) << "a cancelled list answers true";
  EXPECT_FALSE(contains(site_->Lines(), u"Post-build command 1 of 2: echo never"));
  EXPECT_FALSE(contains(site_->Lines(), u"never"));
}

TEST_F(DeployRunTest, CancelInTheDialogEndsTheCommandAndItsChildren) {
  // 30 pings about a second apart last long enough for the click. Ping is also a process of its
  // own below the command interpreter, which the check for children needs.
  probe_->Commands = {u"ping -n 30 127.0.0.1", u"echo never"};
  std::atomic<bool> pressed{false};
  // Deploy holds the test's thread until the run is over, so the click has to come from another
  // one. It tries 300 times, 100 ms apart, and gives up after about 30 seconds.
  std::thread user([&] {
    // Press Cancel once the long command runs.
    for (int i = 0; i < 300 && !pressed; ++i) {
      HWND dialog = FindWindowW(L"#32770", L"Deploying");
      // Waiting for ping as well makes sure the cancel meets a running command, not the moment
      // before it starts.
      if (dialog && IsWindowVisible(dialog) && zvide::ProcessRunning(L"ping.exe")) {
        // SendMessageW returns only when the dialog has handled the click, so the two clicks come
        // one after the other.
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);  // twice: one cancel all the same
        pressed = true;
      }
      Sleep(100);
    }
  });
  ZVSTATUS status = probe_->Deploy();
  // Join before the assertion: ASSERT_TRUE leaves the function on failure, and destroying a thread
  // that is still joinable ends the whole program.
  user.join();
  ASSERT_TRUE(pressed);
  EXPECT_EQ(ZV_FAIL, status);
  // RunCommand's answer alone cannot tell a cancelled list from a finished one; the run's status
  // does.
  EXPECT_TRUE(probe_->CommandsSucceeded) << "a cancelled command list answers true";
  EXPECT_EQ(u"Deployment cancelled.", site_->Lines().back());
  EXPECT_FALSE(contains(site_->Lines(), u"Post-build command 2 of 2: echo never"));
  // Ending only the interpreter would leave ping running for the rest of its 30 rounds.
  EXPECT_FALSE(zvide::ProcessRunning(L"ping.exe")) << "the command's child process ended too";
  EXPECT_EQ(nullptr, FindWindowW(L"#32770", L"Deploying")) << "the dialog is gone";
}

TEST_F(DeployRunTest, WithoutEditorServiceTheDialogStaysHidden) {
  zvide::PrepareSession()->Services->RevokeService(&zvguid::SID_EditorService);
  EXPECT_FALSE(probe_->HasOutputService());
  // An empty list counts as success: RunCommand gets a count of 0 and DoDeploy takes its answer as
  // the result.
  probe_->Commands = {};
  EXPECT_EQ(ZV_OK, probe_->Deploy());
  EXPECT_FALSE(probe_->ProgressShownDuringBuild) << "the dialog exists but stays hidden";
  EXPECT_EQ(u"Deployment succeeded.", site_->Lines().back());
}

TEST_F(DeployRunTest, IdeReadyAsksTheApplicationObject) {
  EXPECT_TRUE(probe_->HasOutputService());
  EXPECT_FALSE(probe_->IsIdeReady()) << "without the target service";

  IZV_ServiceProvider* services = zvide::PrepareSession()->Services;
  auto* editor = new EditorService(nullptr);
  auto* targets = new TargetService(nullptr);
  // Takes the place of the PresentService from SetUp, which has no target object to offer.
  services->RegisterService(&zvguid::SID_EditorService, editor);
  services->RegisterService(&zvguid::SID_TargetService, targets);
  // A start value other than 0 reveals a flag that was cleared on the way and not put back.
  probe_->IsModified = 1;
  EXPECT_TRUE(probe_->IsIdeReady());
  // Each preparing slot appends its number, so this reads as slot 14, then 11, then 25.
  EXPECT_EQ(u"141125", editor->Prepared);
  EXPECT_EQ(1, probe_->IsModified) << "the modified flag is back as it was";
  ZVStubSetStateActive(0x43A, 1);
  EXPECT_FALSE(probe_->IsIdeReady()) << "the IDE is busy";
  // Switched off again so that the busy state does not reach later tests.
  ZVStubSetStateActive(0x43A, 0);
  services->RevokeService(&zvguid::SID_TargetService);
  // The one left is the test's own reference from creation, released below.
  EXPECT_EQ(1u, targets->References()) << "every object of the chain was given back";
  // The editor service is still registered at this point; TearDown revokes it.
  editor->Release();
  targets->Release();
}

}  // namespace
