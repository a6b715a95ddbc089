// Publishing as the IDE and the publisher see it: the stand-in publisher reads the settings file
// the desktop target writes and publishes to a folder, or fails with its log; desktoptarget.dll
// starts nothing while the IDE is not ready, and publishes a deployed project as the IDE asks:
// success, a failing publisher, and Stop against a slow one.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DesktopModuleSuite.h"
#include "DialogDriver.h"
#include "IdeServiceChain.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "MessageItems.h"
#include "Processes.h"
#include "SettingsEntry.h"
#include "TableEnvironment.h"
#include "settings/SettingsXml.h"
#include "genshared/gensharedControl.h"
#include "host/ZVIGeneratorRunProject.h"
#include "host/ZVGuids.h"

namespace {

// Exercises publishing at two levels: runPublisher launches zvbp.exe directly with a settings file
// and a log path, while the fixtures call Publish on a generator made by the module.
// DesktopPublishRunTest prepares folders, session, services and settings first; its tests then
// publish once and compare the site's lines, the message items, the modified flag and the saved
// versions. Folder names carry the process id, so two runs at the same time do not share them.
// Environment variables steer the publisher, so they are set before it starts and cleared
// afterwards.
std::wstring scratch(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
}

// Opened in binary so that UTF-16 and zero bytes arrive unchanged. A file that cannot be opened
// gives an empty string, which makes the searches in the tests fail with a message instead of
// throwing.
std::string readAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// True for a folder as well as for a file, since only the lookup of the attributes has to succeed.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Returns the publisher's exit code, or 0xFFFFFFFF when it could not be started, a value that
// matches neither the 0 nor the 4 the test expects.
DWORD runPublisher(const std::wstring& settings, const std::wstring& log) {
  // Each path is quoted because the temporary folder's name may hold spaces; with no separate
  // program name passed, the first quoted part is the program to run.
  std::wstring line = L"\"" + zvide::BesideProgram(L"zvbp.exe") + L"\" \"" + settings + L"\"  \"" + log + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant. The null environment lets the child inherit this process's variables, which is how
  // the failure switch reaches it.
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
    return 0xFFFFFFFF;
  // The exit code is final only once the process has ended; read earlier it would be the "still
  // active" value.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return code;
}

// Publishes the same settings file twice and changes only one environment variable between the
// runs, so the second result comes from that variable and not from other input.
TEST(DesktopPublisher, PublishesToAFolderOrFailsWithItsLog) {
  const std::wstring folder = scratch(L"zvpublish");
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  s.PublishLocationMode = WinFrmPublishFolder;
  // The cast works because wchar_t is a 16-bit unit on Windows, the same size as char16_t.
  s.PublishFilePath = std::u16string(reinterpret_cast<const char16_t*>(folder.c_str()));
  // False selects the publish form of the XML rather than the full one.
  const std::u16string xml = WriteSettingsXml(false, s, u"shop", env);
  const std::wstring settings = folder + L".xml";
  const std::wstring log = folder + L".log";
  {
    // The stream lives in a block of its own, so the file is flushed and closed before the
    // publisher opens it.
    std::ofstream out(settings.c_str(), std::ios::binary);
    // The XML string has no byte-order mark of its own; these two bytes announce little-endian
    // UTF-16. The length that follows is in bytes, two for each unit.
    out << "\xFF\xFE";
    out.write(reinterpret_cast<const char*>(xml.data()), static_cast<std::streamsize>(xml.size() * 2));
  }
  EXPECT_EQ(0u, runPublisher(settings, log));
  EXPECT_TRUE(exists(folder + L"\\shop.exe.application"));
  EXPECT_TRUE(exists(folder + L"\\publish.htm"));
  EXPECT_NE(std::string::npos, readAll(log).find("Publish version: 1.0.0.1")) << readAll(log);

  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZVBP", L"4");
  EXPECT_EQ(4u, runPublisher(settings, log));
  // A null value removes the variable, so that tests running later in this process do not inherit
  // the failure.
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZVBP", nullptr);
  EXPECT_NE(std::string::npos, readAll(log).find("Error: ")) << "a failing publisher explains itself in its log";

  // The publish folder has content and needs a recursive delete; the settings and log files lie
  // beside it, not in it, and are deleted one by one.
  std::wstring command = L"cmd.exe /c rmdir /s /q \"" + folder + L"\"";
  _wsystem(command.c_str());
  DeleteFileW(settings.c_str());
  DeleteFileW(log.c_str());
}

// Adds no set-up of its own, so its test can prepare a session without the folder, window and
// services that DesktopPublishRunTest supplies.
class DesktopPublishTest : public DesktopModuleSuite {};

TEST_F(DesktopPublishTest, NothingStartsWhileTheIdeIsNotReady) {
  ASSERT_TRUE(module_->Loaded());
  zvide::PrepareSession();
  ZVIGenerator* generator = module_->CreateGenerator();
  ASSERT_NE(nullptr, generator);
  auto* site = new zvide::IdeSite();
  generator->SetSite(site);
  void* out = nullptr;
  ASSERT_EQ(ZV_OK, generator->QueryInterface(&zvguid::IID_ZVIGeneratorRunProject, &out));
  auto* run = static_cast<ZVIGeneratorRunProject*>(out);
  // Publish also answers 1 after a success, a cancel and a failure in the tests below, so the
  // result alone does not tell what happened. The empty output and the zero bracket count show
  // that nothing ran.
  EXPECT_EQ(1, run->Publish());
  EXPECT_TRUE(site->Lines().empty());
  EXPECT_EQ(0, site->DeployBrackets());
  run->Release();
  // The site is detached while the test still holds its own reference to it; that reference goes
  // last.
  generator->SetSite(nullptr);
  generator->Release();
  site->Release();
}

// A deployed project (its program in the output folder) publishing to a folder, as the IDE starts
// it: the IDE ready, the publisher the stand-in below ZVNET_HOME (this program's bin folder), the
// user's temporary folder one of the test's own so that what is left there is seen.
class DesktopPublishRunTest : public DesktopModuleSuite {
protected:
  // The order matters: folders come first, then the session with its window and services, then the
  // environment, and only then the generator. The settings are made by saving the generator's
  // defaults, editing that text and loading it back.
  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    // The folders that get names appended end in a backslash. publish_ does not, because it is
    // compared as it stands with the text in the dialog.
    root_ = scratch(L"zvpublishrun") + L"\\";
    project_ = root_ + L"shop\\";
    temp_ = root_ + L"tmp\\";
    publish_ = root_ + L"pub";
    // Parents come before their children, since CreateDirectoryW makes only the last part of a
    // path.
    for (const std::wstring& folder : {root_, project_, temp_, publish_, project_ + L"shop_WinformOutput"})
      CreateDirectoryW(folder.c_str(), nullptr);
    std::ofstream((project_ + L"shop_WinformOutput\\shop.exe").c_str()) << "MZ";
    main_ = CreateWindowExW(0, L"STATIC", L"IDE", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    zvide::IdeSetup setup;
    setup.TargetFolder = reinterpret_cast<const char16_t*>(project_.c_str());
    setup.LibraryList = u"";
    setup.MainWindow = main_;
    ZVSession* session = zvide::PrepareSession(setup);
    editor_ = new EditorService(nullptr);
    targets_ = new TargetService(nullptr);
    session->Services->RegisterService(&zvguid::SID_EditorService, editor_);
    session->Services->RegisterService(&zvguid::SID_TargetService, targets_);
    ZVStubSetWindowsSdk(1);
    const std::wstring bin = zvide::BesideProgram(L"zvbp.exe");
    // Cuts off the last two parts of the path: the inner search finds the backslash before the
    // program, the outer one the backslash before its folder. C:\out\bin\zvbp.exe gives C:\out.
    const std::wstring home = bin.substr(0, bin.rfind(L'\\', bin.rfind(L'\\') - 1));
    ASSERT_EQ(home + L"\\bin\\zvbp.exe", bin) << "the tools lie in the bin folder below ZVNET_HOME";
    SetEnvironmentVariableW(L"ZVNET_HOME", home.c_str());
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t value[MAX_PATH] = {};
      // An unset variable is kept as an empty string, which TearDown turns back into a removal.
      // The order TMP, TEMP must match the names array there.
      kept_.push_back(GetEnvironmentVariableW(name, value, MAX_PATH) ? value : L"");
      SetEnvironmentVariableW(name, temp_.c_str());
    }
    for (const wchar_t* name : {L"ZV_TOOL_FAIL_ZVBP", L"ZV_TOOL_SLOW_ZVBP"})
      SetEnvironmentVariableW(name, nullptr);

    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
    site_ = new zvide::IdeSite();
    generator_->SetSite(site_);
    std::u16string xml = saved();
    // The patterns for the two values include the following "<", so that 0 or false matches only
    // as the whole value.
    const std::pair<std::u16string, std::u16string> changes[] = {
        {u"<PublishFilePath/>", u"<PublishFilePath>" + std::u16string(reinterpret_cast<const char16_t*>(publish_.c_str())) +
                                    u"</PublishFilePath>"},
        {u"<PublishLocationMode>0<", u"<PublishLocationMode>2<"},
        {u"<EnableSmartClient>false<", u"<EnableSmartClient>true<"}};
    for (const auto& [from, to] : changes) {
      // A missing element stops the set-up here, so no test runs with a default it believes to be
      // changed.
      const std::size_t at = xml.find(from);
      ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
      xml.replace(at, from.size(), to);
    }
    // The length is given explicitly because UTF-16 text holds zero bytes that would end a plain C
    // string early. The string copies the bytes before the temporary entry is destroyed at the end
    // of the statement.
    auto* stream = new zvide::IdeStream(u"shop", std::string(reinterpret_cast<const char*>(SettingsEntry(xml).data()),
                                                             SettingsEntry(xml).size() * 2));
    ASSERT_EQ(ZV_OK, generator_->LoadProperties(stream));
    stream->Release();
    void* run = nullptr;
    ASSERT_EQ(ZV_OK, generator_->QueryInterface(&zvguid::IID_ZVIGeneratorRunProject, &run));
    run_ = static_cast<ZVIGeneratorRunProject*>(run);
  }
  // Also runs when SetUp stopped at a failed ASSERT, when run_, generator_ and site_ may still be
  // null and kept_ may be shorter than two.
  void TearDown() override {
    if (run_)
      run_->Release();
    if (generator_) {
      generator_->SetSite(nullptr);
      generator_->Release();
    }
    if (site_)
      site_->Release();
    IZV_ServiceProvider* services = zvide::PrepareSession()->Services;
    // The services are taken out of the session before the fixture gives up its own references to
    // them.
    services->RevokeService(&zvguid::SID_EditorService);
    services->RevokeService(&zvguid::SID_TargetService);
    editor_->Release();
    targets_->Release();
    DestroyWindow(main_);
    const wchar_t* names[] = {L"TMP", L"TEMP"};
    for (std::size_t i = 0; i < kept_.size(); ++i)
      SetEnvironmentVariableW(names[i], kept_[i].empty() ? nullptr : kept_[i].c_str());
    for (const wchar_t* name : {L"ZV_TOOL_FAIL_ZVBP", L"ZV_TOOL_SLOW_ZVBP"})
      SetEnvironmentVariableW(name, nullptr);
    std::wstring command = L"cmd.exe /c rmdir /s /q \"" + root_ + L"\"";
    _wsystem(command.c_str());
  }

  // The settings XML the generator saves into the project stream (without the entry's head).
  std::u16string saved() {
    auto* stream = new zvide::IdeStream(u"shop");
    EXPECT_EQ(ZV_OK, generator_->SaveProperties(stream));
    std::u16string text(reinterpret_cast<const char16_t*>(stream->Bytes().data()), stream->Bytes().size() / 2);
    stream->Release();
    // The head ends at the first line break, and the 2 skips the break itself. Text without a
    // break is returned whole.
    const std::size_t head = text.find(u"\r\n");
    return head == std::u16string::npos ? text : text.substr(head + 2);
  }
  // "Major.Minor.Build.Revision" of a version element in the saved settings (a save clears the
  // modified flag).
  std::string savedVersion(const std::u16string& name) {
    const std::u16string xml = saved();
    const std::size_t at = xml.find(u"<" + name + u">");
    std::string version;
    for (const char16_t* part : {u"Major", u"Minor", u"Build", u"Revision"}) {
      const std::u16string open = u"<" + std::u16string(part) + u">";
      // The search starts at the named version element, so the parts come from it and not from a
      // version saved earlier in the text. The digits run from the end of the opening tag to the
      // next "<": <Major>1</Major> gives 1.
      const std::size_t start = xml.find(open, at) + open.size();
      const std::u16string digits = xml.substr(start, xml.find(u'<', start) - start);
      version += (version.empty() ? "" : ".") + std::string(digits.begin(), digits.end());
    }
    return version;
  }
  std::int32_t modified() {
    // Starts at -1 so that a call that writes nothing is told apart from both 0 and 1.
    std::int32_t value = -1;
    generator_->GetIsModified(&value);
    return value;
  }
  // The names of the files in the user's temporary folder.
  std::vector<std::wstring> temporaryFiles() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW((temp_ + L"*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      // The first entry came with FindFirstFileW, so it is handled before the next is fetched. The
      // folder's own "." and ".." entries are directories and drop out.
      do
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
          names.push_back(entry.cFileName);
      while (FindNextFileW(find, &entry));
      FindClose(find);
    }
    return names;
  }
  bool temporaryFolderEmpty() const { return temporaryFiles().empty(); }
  std::vector<std::u16string> errors() {
    return GeneratorMessageItems(generator_);
  }

  std::wstring root_, project_, temp_, publish_;
  std::vector<std::wstring> kept_;
  HWND main_ = nullptr;
  EditorService* editor_ = nullptr;
  TargetService* targets_ = nullptr;
  ZVIGenerator* generator_ = nullptr;
  ZVIGeneratorRunProject* run_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
};

TEST_F(DesktopPublishRunTest, PublishingToAFolderShowsTheSuccessAndStepsTheVersion) {
  std::wstring caption, location;
  // The callback only stores what it sees; the checks follow after Publish has returned.
  DialogDriver user([&](HWND dialog, int) {
    caption = DialogDriver::TextOf(dialog);
    location = DialogDriver::TextOf(GetDlgItem(dialog, 1184));
  });
  // Loading the settings leaves the flag at 0, so the 1 after publishing comes from the publish
  // itself.
  ASSERT_EQ(0, modified());
  EXPECT_EQ(1, run_->Publish());
  EXPECT_EQ(1, modified()) << "the next version is to be saved (asked before a save clears it)";
  EXPECT_EQ(L"Publishing Application", caption) << "the progress dialog showed";
  EXPECT_EQ(publish_, location);
  ASSERT_FALSE(site_->Lines().empty());
  EXPECT_EQ(u"Application was published successfully.", site_->Lines().back());
  EXPECT_TRUE(errors().empty());
  EXPECT_NE(std::string::npos, readAll(publish_ + L"\\shop.exe.application").find("version=\"1.0.0.1\""))
      << "the publisher read the settings file";
  EXPECT_EQ("1.0.0.1", savedVersion(u"LastPublishedVersion"));
  EXPECT_EQ("1.0.0.2", savedVersion(u"PublishVersion"));
  EXPECT_TRUE(temporaryFolderEmpty()) << "no temporary file is left";
  EXPECT_EQ(0, site_->DeployBrackets());
  EXPECT_TRUE(IsWindowEnabled(main_)) << "the IDE's window is back";
  EXPECT_EQ(nullptr, FindWindowW(L"#32770", L"Publishing Application")) << "the dialog is gone";
}

TEST_F(DesktopPublishRunTest, StopEndsASlowPublisher) {
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_ZVBP", L"1");
  int pressed = 0;
  std::vector<std::wstring> whileOpen;
  std::string settingsStart;
  DialogDriver user([&](HWND dialog, int) {
    if (DialogDriver::TextOf(dialog) == L"Publishing Application") {
      whileOpen = temporaryFiles();
      // The size test keeps size() - 4 from wrapping around on a short name.
      for (const std::wstring& name : whileOpen)
        if (name.size() > 4 && name.substr(name.size() - 4) == L".xml")
          settingsStart = readAll(temp_ + name).substr(0, 12);
      DialogDriver::Press(dialog, 1180);  // handled by the wait loop, after the publisher started
      ++pressed;
    }
  });
  EXPECT_EQ(1, run_->Publish());
  // The callback may run more than once for the same dialog, so the count has only a lower limit.
  EXPECT_GE(pressed, 1) << "the progress dialog showed";
  EXPECT_EQ(2u, whileOpen.size()) << "the settings and log files wait in the user's temporary folder";
  // The explicit length is needed because the literal contains zero bytes. Ten bytes are the mark
  // and the four units "<?xm".
  EXPECT_EQ(std::string("\xFF\xFE<\0?\0x\0m\0l\0", 10), settingsStart.substr(0, 10))
      << "the settings file holds UTF-16 XML after a byte-order mark";
  ASSERT_FALSE(site_->Lines().empty());
  EXPECT_EQ(u"Publishing process was cancelled.", site_->Lines().back());
  EXPECT_FALSE(zvide::ProcessRunning(L"zvbp.exe")) << "the publisher was ended";
  // A cancelled publish records nothing: the version to publish stays and the last published one
  // is still 0.0.0.0.
  EXPECT_EQ("1.0.0.1", savedVersion(u"PublishVersion"));
  EXPECT_EQ("0.0.0.0", savedVersion(u"LastPublishedVersion"));
  EXPECT_TRUE(temporaryFolderEmpty());
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(DesktopPublishRunTest, FailingPublisherShowsItsLogLinesAsErrors) {
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZVBP", L"4");
  EXPECT_EQ(1, run_->Publish());
  ASSERT_FALSE(site_->Lines().empty());
  EXPECT_EQ(u"Error when publishing application. ", site_->Lines().back());
  // No version steps after a failure, so there is nothing new to save. This is asked before
  // savedVersion, whose save would clear the flag anyway.
  EXPECT_EQ(0, modified());
  // The log's lines become message items in their order, each with "E>" in front, including the
  // first line, which reports no error itself.
  EXPECT_EQ((std::vector<std::u16string>{u"E>Publishing started.", u"E>Error: the publication could not be uploaded.",
                                         u"E>Error: publishing failed with code 4."}),
            errors());
  EXPECT_EQ("1.0.0.1", savedVersion(u"PublishVersion"));
  EXPECT_EQ("0.0.0.0", savedVersion(u"LastPublishedVersion"));
  EXPECT_TRUE(temporaryFolderEmpty());
}

}  // namespace
