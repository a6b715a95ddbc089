// A desktop build end to end, as the IDE starts it: desktoptarget.dll runs its build script with
// Wine's cmd.exe and xcopy against the stand-in translator, compiler and manifest tool found
// through ZVNET_HOME and NET_FRAMEWORK_ZV170 (the tools lie beside this program, in bin).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "CancelDuringDeploy.h"
#include "DesktopModuleSuite.h"
#include "DialogDriver.h"
#include "IdeFrame.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "MessageItems.h"
#include "SettingsEntry.h"
#include "SheetWalk.h"
#include "host/ZVGuids.h"
#include "host/ZVIGenerator.h"
#include "host/ZVIGeneratorRunProject.h"
#include "zv/utf8.h"

namespace {

std::wstring programFolder() {
  std::wstring dll = zvide::BesideProgram(L"x");
  return dll.substr(0, dll.size() - 2);  // without "\x"
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string readAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// projectinfo.txt as the translator reads it: UTF-16 after a byte-order mark, here in UTF-8.
std::string projectInfo(const std::wstring& path) {
  const std::string bytes = readAll(path);
  if (bytes.compare(0, 2, "\xFF\xFE") != 0)
    return "(not UTF-16 after a byte-order mark)";
  std::u16string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return zv::Utf8FromWide(text);
}

// Index of the first line that begins with `start`, or the number of lines.
std::size_t lineAt(const std::vector<std::u16string>& lines, const std::u16string& start) {
  return std::find_if(lines.begin(), lines.end(), [&](const std::u16string& l) { return l.rfind(start, 0) == 0; }) -
         lines.begin();
}

// Whether an error the run left for the IDE's message list holds `part`.
bool anyError(ZVIGenerator* generator, const std::u16string& part) {
  const std::vector<std::u16string> errors = GeneratorMessageItems(generator);
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::u16string& e) { return e.rfind(u"E>", 0) == 0 && e.find(part) != std::u16string::npos; });
}

class DesktopDeployTest : public DesktopModuleSuite {
protected:
  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    root_ = (base_.empty() ? std::wstring(temp) : base_ + L"\\") + L"zvdesktop" + std::to_wstring(GetCurrentProcessId()) +
            L"\\";
    if (projectLength_ > root_.size() + folder_.size() + 1)
      folder_.insert(0, std::wstring(projectLength_ - root_.size() - folder_.size() - 1, L'x') + L"\\");
    project_ = root_ + folder_;
    CreateDirectoryW(root_.c_str(), nullptr);
    for (std::size_t at = project_.find(L'\\', root_.size()); at != std::wstring::npos; at = project_.find(L'\\', at + 1))
      CreateDirectoryW(project_.substr(0, at).c_str(), nullptr);
    zvide::IdeSetup setup;
    setup.TargetFolder = std::u16string(reinterpret_cast<const char16_t*>(project_.c_str()));
    setup.LibraryList = u"";
    zvide::PrepareSession(setup);
    const std::wstring bin = programFolder();
    SetEnvironmentVariableW(L"ZVNET_HOME", bin.substr(0, bin.rfind(L'\\')).c_str());
    SetEnvironmentVariableW(L"NET_FRAMEWORK_ZV170", bin.c_str());
    for (const wchar_t* name : {L"ZV_TOOL_FAIL_CSC", L"ZV_TOOL_SLOW_ZV2CS", L"ZV_TOOL_FAIL_CREATEOLE", L"ZV_TOOL_CRASH_ZV2CS"})
      SetEnvironmentVariableW(name, nullptr);
    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
    site_ = new zvide::IdeSite();
    generator_->SetSite(site_);
    // As the IDE opens the project "shop": the target's settings come from its project stream,
    // which also names the project (and with it the deployment record).
    auto* saved = new zvide::IdeStream(projectName_);
    ASSERT_EQ(ZV_OK, generator_->SaveProperties(saved));
    auto* opened = new zvide::IdeStream(projectName_, saved->Bytes());
    saved->Release();
    EXPECT_EQ(ZV_OK, generator_->LoadProperties(opened));
    opened->Release();
  }
  void TearDown() override {
    if (generator_) {
      generator_->SetSite(nullptr);
      generator_->Release();
    }
    if (site_)
      site_->Release();
    std::wstring command = L"cmd.exe /c rmdir /s /q \"" + root_ + L"\"";
    _wsystem(command.c_str());
  }
  // Saves the settings, replaces `from` by `to` in their text and loads them back.
  void reloadChanged(const std::u16string& from, const std::u16string& to) {
    auto* saved = new zvide::IdeStream(projectName_);
    ASSERT_EQ(ZV_OK, generator_->SaveProperties(saved));
    std::string bytes = saved->Bytes();
    saved->Release();
    std::u16string text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    const size_t at = text.find(from);
    ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
    text.replace(at, from.size(), to);
    // The entry counts its characters: it is made anew around the changed text.
    text = SettingsEntry(text.substr(text.find(u"\r\n") + 2));
    auto* opened = new zvide::IdeStream(
        projectName_, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)));
    ASSERT_EQ(ZV_OK, generator_->LoadProperties(opened));
    opened->Release();
  }
  std::wstring output() const { return project_ + L"shop_WinformOutput\\"; }
  // The project's settings with an embedded manifest, as the Security page sets it.
  void embedManifest() {
    reloadChanged(u"<CreateManifest>0</CreateManifest>", u"<CreateManifest>1</CreateManifest>");
  }
  std::wstring build() const { return project_ + L"_build\\"; }

  std::wstring root_, project_;
  std::wstring base_;                 // the folder that holds root_; empty: the temporary folder
  std::wstring folder_ = L"shop\\";  // the project's folder below root_
  std::size_t projectLength_ = 0;     // nonzero: a folder of "x" above folder_ makes project_ that long
  std::u16string projectName_ = u"shop";  // the project as the IDE names it (and its record)
  ZVIGenerator* generator_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
};

TEST_F(DesktopDeployTest, DeployFillsTheOutputFolderAndRecordsTheRun) {
  ASSERT_EQ(ZV_OK, generator_->Deploy());
  const std::vector<std::u16string>& lines = site_->Lines();
  const std::size_t checking = lineAt(lines, u"Checking project settings...");
  const std::size_t deploying = lineAt(lines, u"Project is being deployed to output path: ");
  const std::size_t generating = lineAt(lines, u"Generating .NET assembly file ...");
  const std::size_t succeeded = lineAt(lines, u"Deployment succeeded.");
  EXPECT_LT(checking, deploying);
  EXPECT_LT(deploying, generating);
  EXPECT_LT(generating, succeeded);
  EXPECT_LT(succeeded, lines.size());
  EXPECT_TRUE(exists(output() + L"shop.exe"));
  EXPECT_TRUE(exists(build() + L"Deploy\\shop.xml")) << "the deployment is recorded";
  EXPECT_NE(std::string::npos, projectInfo(build() + L"projectinfo.txt").find("FullBuild=1\r\n")) << "the first run is full";

  ASSERT_EQ(ZV_OK, generator_->Deploy());
  EXPECT_NE(std::string::npos, projectInfo(build() + L"projectinfo.txt").find("FullBuild=0\r\n"))
      << "a second deployment is incremental";
}

// An embedded manifest: the build script finds the manifest tool in the SDK folder genshared
// names, and the tool embeds the manifest into the program.
TEST_F(DesktopDeployTest, EmbeddedManifestEndsInTheProgram) {
  embedManifest();
  EXPECT_EQ(ZV_OK, generator_->Deploy());
  const std::vector<std::u16string> errors = GeneratorMessageItems(generator_);
  for (const std::u16string& e : errors)
    ADD_FAILURE() << std::string(e.begin(), e.end());
  const std::string program = readAll(output() + L"shop.exe");
  EXPECT_NE(std::string::npos, program.find("<assembly manifestVersion=")) << "the manifest is embedded";
  EXPECT_NE(std::string::npos, readAll(build() + L"runzv2cs.bat").find("mt.exe\""));
}

// An SDK folder whose name the batch's code page lacks: the build script finds the manifest tool
// by the folder's short name.
TEST_F(DesktopDeployTest, ManifestToolInAFolderTheCodePageLacks) {
  const std::wstring sdk = root_ + L"sdk \u041f\u0440\u043e\u0435\u043a\u0442";
  ASSERT_TRUE(CreateDirectoryW(sdk.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW((programFolder() + L"\\mt.exe").c_str(), (sdk + L"\\mt.exe").c_str(), FALSE));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Quentor\\Zolvar\\17.0\\Tools", 0, nullptr, 0,
                                           KEY_SET_VALUE, nullptr, &key, nullptr));
  RegSetValueExW(key, L"SdkFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(sdk.c_str()),
                 static_cast<DWORD>((sdk.size() + 1) * sizeof(wchar_t)));
  embedManifest();
  const ZVSTATUS status = generator_->Deploy();
  RegDeleteValueW(key, L"SdkFolder");
  RegCloseKey(key);
  std::string said;
  for (const std::u16string& e : GeneratorMessageItems(generator_))
    said += zv::Utf8FromWide(e) + "\n";
  EXPECT_EQ(ZV_OK, status) << said;
  const std::string script = readAll(build() + L"runzv2cs.bat");
  EXPECT_NE(std::string::npos, script.find("~")) << script;
  EXPECT_NE(std::string::npos, readAll(output() + L"shop.exe").find("<assembly manifestVersion="));
}

TEST_F(DesktopDeployTest, CompilerErrorsAreReportedAndTheOutputCleanedUp) {
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  // A generator with a site keeps a deployment's errors for the IDE's message list.
  const std::vector<std::u16string> errors = GeneratorMessageItems(generator_);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::u16string& e) {
    return e.rfind(u"E>", 0) == 0 && e.find(u"error CS0103") != std::u16string::npos;
  })) << "the compiler's error lines become errors";
  EXPECT_FALSE(exists(output() + L"shop.exe"));
  EXPECT_FALSE(exists(build() + L"Deploy\\shop.xml")) << "a failed run records nothing";
}

TEST_F(DesktopDeployTest, CancelLeavesNoRecordAndNoProcess) {
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_ZV2CS", L"1");
  CancelDuringDeploy user([] { return OwnToolRunning(L"ZV2CS"); });
  ZVSTATUS status = generator_->Deploy();
  ASSERT_TRUE(user.Pressed());
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_EQ(u"Deployment cancelled.", site_->Lines().back());
  EXPECT_FALSE(exists(build() + L"Deploy\\shop.xml"));
  EXPECT_FALSE(OwnToolStillRunning(L"ZV2CS")) << "the translator was ended with the script";
}

// A program that the build script's compiler left running is ended by a cancel in a later
// command of the run (a post-build command), although the script itself has long ended.
TEST_F(DesktopDeployTest, CancelEndsWhatAnEarlierCommandStarted) {
  const std::wstring bin = programFolder();
  SetEnvironmentVariableW(L"ZV_TOOL_START_CSC", (bin + L"\\heat.exe").c_str());
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_HEAT", L"1");
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_APPCMD", L"1");
  const std::u16string command = u"<cmdline>\"" + std::u16string(reinterpret_cast<const char16_t*>(bin.c_str())) + u"\\appcmd.exe\"</cmdline>";
  reloadChanged(u"<PostBuildCmdLines/>", u"<PostBuildCmdLines>" + command + u"</PostBuildCmdLines>");
  reloadChanged(u"<PostBuildRCmdLines/>", u"<PostBuildRCmdLines>" + command + u"</PostBuildRCmdLines>");
  bool heatRan = false;
  CancelDuringDeploy user([&] {
    heatRan = heatRan || OwnToolRunning(L"HEAT");
    return heatRan && OwnToolRunning(L"APPCMD");
  });
  const ZVSTATUS status = generator_->Deploy();
  const bool pressed = user.Pressed();
  for (const wchar_t* name : {L"ZV_TOOL_START_CSC", L"ZV_TOOL_SLOW_HEAT", L"ZV_TOOL_SLOW_APPCMD"})
    SetEnvironmentVariableW(name, nullptr);
  ASSERT_TRUE(pressed) << "the compiler's helper and the post-build command ran together";
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_EQ(u"Deployment cancelled.", site_->Lines().back());
  EXPECT_FALSE(OwnToolStillRunning(L"HEAT")) << "the program the build script's compiler started ended with the run";
  EXPECT_FALSE(OwnToolStillRunning(L"APPCMD"));
  EXPECT_FALSE(exists(build() + L"Deploy\\shop.xml"));
}

// An unchanged OK on the sheet of a deployed project keeps the deployment current: the stored
// settings stay byte for byte, and the next Run hands the program to the frame without asking
// to redeploy.
TEST_F(DesktopDeployTest, UnchangedOkKeepsTheDeploymentCurrent) {
  ASSERT_EQ(ZV_OK, generator_->Deploy());
  const auto stored = [&] {
    auto* stream = new zvide::IdeStream(projectName_);
    EXPECT_EQ(ZV_OK, generator_->SaveProperties(stream));
    const std::string bytes = stream->Bytes();
    stream->Release();
    return bytes;
  };
  const std::string before = stored();
  ZVSTATUS status = -1;
  const SheetWalk walk = WalkModalSheet(L"Windows Forms Application Properties", PSBTN_OK,
                                        [&] { status = generator_->EditProperties(); });
  ASSERT_TRUE(walk.Closed);
  EXPECT_EQ(ZV_OK, status);
  EXPECT_TRUE(before == stored()) << "the stored settings changed";

  std::vector<std::wstring> asked;
  const size_t runs = zvide::FrameRuns().size();
  {
    DialogDriver user([&](HWND dialog, int) {
      asked.push_back(DialogDriver::TextOf(GetDlgItem(dialog, 1254)));  // the changes found
      DialogDriver::Press(dialog, IDCANCEL);
    });
    void* out = nullptr;
    ASSERT_EQ(ZV_OK, generator_->QueryInterface(&zvguid::IID_ZVIGeneratorRunProject, &out));
    auto* run = static_cast<ZVIGeneratorRunProject*>(out);
    EXPECT_EQ(ZV_OK, run->RunProject());
    run->Release();
  }
  EXPECT_TRUE(asked.empty()) << "asked to redeploy for: " << zv::Utf8FromWide(std::u16string(
                                    asked.empty() ? u"" : reinterpret_cast<const char16_t*>(asked[0].c_str())));
  ASSERT_EQ(runs + 1, zvide::FrameRuns().size()) << "the program was handed to the frame";
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>((output() + L"shop.exe").c_str())),
            zvide::FrameRuns().back().Application);
}

// A project folder with every character cmd treats specially and letters no 8-bit code page of
// the batches holds, and a project of that name: the build script names nothing of it, the
// translator's batches leave the program's name to response files, and the copies run without
// cmd. The application is named after the last folder.
struct OddPathCase {
  const char* Name;
  const wchar_t* Folder;    // below the test's root
  const char16_t* Project;  // the application and the project
};

void PrintTo(const OddPathCase& c, std::ostream* out) { *out << c.Name; }

class DesktopOddPathTest : public DesktopDeployTest, public ::testing::WithParamInterface<OddPathCase> {
protected:
  DesktopOddPathTest() {
    folder_ = GetParam().Folder;
    projectName_ = GetParam().Project;
  }
  std::wstring named(const wchar_t* suffix) const {
    return std::wstring(reinterpret_cast<const wchar_t*>(projectName_.c_str())) + suffix;
  }
};

INSTANTIATE_TEST_SUITE_P(
    Folders, DesktopOddPathTest,
    ::testing::Values(OddPathCase{"CyrillicProject", L"a b^x&y %PATH% (1)\\\u041f\u0440\u043e\u0435\u043a\u0442\\",
                                  u"\u041f\u0440\u043e\u0435\u043a\u0442"},
                      OddPathCase{"CyrillicFolder", L"a b^x&y %PATH% (1)\\\u041f\u0440\u043e\u0435\u043a\u0442\\shop\\", u"shop"},
                      OddPathCase{"CmdCharacters", L"a b^x&y (1)\\shop\\", u"shop"}),
    [](const ::testing::TestParamInfo<OddPathCase>& info) { return std::string(info.param.Name); });

TEST_P(DesktopOddPathTest, BuildsTheProgramAndRecordsTheRun) {
  const ZVSTATUS status = generator_->Deploy();
  std::string said;
  for (const std::u16string& line : GeneratorMessageItems(generator_))
    said += zv::Utf8FromWide(line) + "\n";
  for (const std::u16string& line : site_->Lines())
    said += zv::Utf8FromWide(line) + "\n";
  ASSERT_EQ(ZV_OK, status) << said << readAll(project_ + L"DeployLog.txt");
  EXPECT_EQ(u"Deployment succeeded.", site_->Lines().back());
  const std::wstring program = project_ + named(L"_WinformOutput\\") + named(L".exe");
  EXPECT_EQ("MZ", readAll(program).substr(0, 2)) << "the program the compiler wrote";
  EXPECT_TRUE(exists(build() + L"Deploy\\" + named(L".xml"))) << "the deployment is recorded";
  // The OLE wrapper list names the wrapper exactly: ANSI, or UTF-8 after a byte-order mark where
  // ANSI lacks a letter.
  std::string list = readAll(project_ + named(L"_oledllname.txt"));
  if (list.rfind("\xEF\xBB\xBF", 0) == 0)
    list.erase(0, 3);
  EXPECT_EQ(zv::Utf8FromWide(projectName_ + u".Ole.dll\r\n"), list);
  EXPECT_FALSE(exists(root_ + L"a b^x\\csc_output_file_name.txt")) << "nothing lands where \"&\" would split a line";
  EXPECT_FALSE(exists(root_ + L"a bx&y (1)")) << "nor where a caret is lost";
  // The program runs.
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring line = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

TEST_P(DesktopOddPathTest, CompilerErrorsShowTheCompilersOwnLine) {
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyError(generator_, u".cs(12,5): error CS0103"))
      << "the compiler's own line, not only that the compilation failed";
  EXPECT_FALSE(exists(project_ + named(L"_WinformOutput\\") + named(L".exe")));
  EXPECT_FALSE(exists(build() + L"Deploy\\" + named(L".xml")));
}

// A compiler that ends well without writing the program: the run fails, nothing is recorded.
TEST_F(DesktopDeployTest, SuccessNeedsANewProgram) {
  const std::wstring silent = root_ + L"silent\\";
  CreateDirectoryW(silent.c_str(), nullptr);
  {
    std::ofstream batch((silent + L"csc.bat").c_str(), std::ios::binary);
    batch << "@exit /b 0\r\n";
  }
  SetEnvironmentVariableW(L"NET_FRAMEWORK_ZV170", silent.substr(0, silent.size() - 1).c_str());
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyError(generator_, u"\\shop.exe\" anew"));
  EXPECT_FALSE(exists(build() + L"Deploy\\shop.xml")) << "a failed run records nothing";
}

// A tool of the build script that dies (an access violation) ends the run with a message; nothing
// after it runs and nothing is recorded.
TEST_F(DesktopDeployTest, ToolThatDiedEndsTheRunWithAMessage) {
  // Wine's debugger would show its crash dialog and wait for a user no test has: it only reports.
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineDbg", 0, nullptr, 0, KEY_SET_VALUE,
                                           nullptr, &key, nullptr));
  const DWORD show = 0;
  RegSetValueExW(key, L"ShowCrashDialog", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&show), sizeof(show));
  RegCloseKey(key);
  SetEnvironmentVariableW(L"ZV_TOOL_CRASH_ZV2CS", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  SetEnvironmentVariableW(L"ZV_TOOL_CRASH_ZV2CS", nullptr);
  std::string said;
  for (const std::u16string& e : GeneratorMessageItems(generator_))
    said += zv::Utf8FromWide(e) + "\n";
  EXPECT_TRUE(anyError(generator_, u"ended abnormally")) << said;
  EXPECT_NE(u"Deployment succeeded.", site_->Lines().back());
  EXPECT_FALSE(exists(output() + L"shop.exe"));
  EXPECT_FALSE(exists(build() + L"Deploy\\shop.xml"));
}

// Project folders near the longest path the tools take: one whose run would make a path past it
// is refused before anything runs, naming the folder; the longest that fits deploys.
struct DeepFolderCase {
  const char* Name;
  std::size_t Length;  // of the project folder, with its final backslash
  bool Deploys;
};

void PrintTo(const DeepFolderCase& c, std::ostream* out) { *out << c.Name; }

class DesktopDeepFolderTest : public DesktopDeployTest, public ::testing::WithParamInterface<DeepFolderCase> {
protected:
  DesktopDeepFolderTest() { projectLength_ = GetParam().Length; }
};

// The longest path of a run in a project folder P: P + "shop_WinformOutput\\shop.exe.manifest".
INSTANTIATE_TEST_SUITE_P(Lengths, DesktopDeepFolderTest,
                         ::testing::Values(DeepFolderCase{"TooDeep250", 250, false},
                                           DeepFolderCase{"TooDeepByOne", 224, false},
                                           DeepFolderCase{"LongestThatFits", 223, true}),
                         [](const ::testing::TestParamInfo<DeepFolderCase>& info) { return std::string(info.param.Name); });

TEST_P(DesktopDeepFolderTest, DeploysOrIsRefusedBeforeAnythingRuns) {
  ASSERT_EQ(GetParam().Length, project_.size());
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(project_.c_str())) << "the project folder was made";
  const ZVSTATUS status = generator_->Deploy();
  std::string said;
  for (const std::u16string& line : GeneratorMessageItems(generator_))
    said += zv::Utf8FromWide(line) + "\n";
  const std::vector<std::u16string>& lines = site_->Lines();
  if (GetParam().Deploys) {
    ASSERT_EQ(ZV_OK, status) << said << readAll(project_ + L"DeployLog.txt");
    EXPECT_EQ(u"Deployment succeeded.", lines.back());
    EXPECT_EQ("MZ", readAll(output() + L"shop.exe").substr(0, 2));
    return;
  }
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_TRUE(anyError(generator_, u"\" is too deep for a deployment")) << said;
  // The build or the output folder, whichever holds the path past the limit.
  EXPECT_TRUE(anyError(generator_, u"Error: The folder \"" + std::u16string(project_.begin(), project_.end()))) << said;
  EXPECT_EQ(lines.size(), lineAt(lines, u"Generating .NET assembly file ...")) << "nothing ran";
  EXPECT_FALSE(exists(output())) << "nothing was made";
  EXPECT_FALSE(exists(build()));
  EXPECT_FALSE(exists(project_ + L"DeployLog.txt"));
}

// A project on a network share whose folders hold "^", "&", "%", blanks and brackets (all ASCII):
// cmd reads the paths quoted and escaped, and the program is built and recorded. The share is
// ZV_TEST_NETWORK_SHARE (see network_share_test.sh); without it the test is skipped.
class DesktopNetworkShareTest : public DesktopDeployTest {
protected:
  DesktopNetworkShareTest() {
    wchar_t share[1024] = {};
    const DWORD n = GetEnvironmentVariableW(L"ZV_TEST_NETWORK_SHARE", share, 1024);
    base_ = n > 0 && n < 1024 ? share : L"";
    folder_ = L"a b^x&y %PATH% (1)\\Shop\\";
    projectName_ = u"Shop";
  }
  void SetUp() override {
    if (base_.empty())
      GTEST_SKIP() << "no network share (ZV_TEST_NETWORK_SHARE)";
    DesktopDeployTest::SetUp();
  }
};

TEST_F(DesktopNetworkShareTest, FolderWithCmdCharactersDeploys) {
  ASSERT_EQ(0u, project_.rfind(L"\\\\", 0)) << "a network folder";
  const ZVSTATUS status = generator_->Deploy();
  std::string said;
  for (const std::u16string& line : GeneratorMessageItems(generator_))
    said += zv::Utf8FromWide(line) + "\n";
  ASSERT_EQ(ZV_OK, status) << said << readAll(project_ + L"DeployLog.txt");
  EXPECT_EQ(u"Deployment succeeded.", site_->Lines().back());
  EXPECT_EQ("MZ", readAll(project_ + L"Shop_WinformOutput\\Shop.exe").substr(0, 2));
  EXPECT_TRUE(exists(build() + L"Deploy\\Shop.xml"));
  EXPECT_NE(std::string::npos, readAll(project_ + L"DeployLog.txt").find("zv2cs")) << "the script's lines reach the log";
  EXPECT_FALSE(exists(root_ + L"a b^x")) << "nothing lands where \"&\" would split a line";
}

}  // namespace
