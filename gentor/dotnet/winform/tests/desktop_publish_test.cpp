// Publishing as the IDE and the publisher see it: the stand-in publisher reads the settings file
// the desktop target writes and publishes to a folder, or fails with its log; desktoptarget.dll
// starts nothing while the IDE is not ready.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DesktopModuleSuite.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "TableEnvironment.h"
#include "WinFrmSettingsXml.h"
#include "host/ZVIGeneratorRunProject.h"
#include "host/ZVGuids.h"

namespace {

std::wstring scratch(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
}

std::string readAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DWORD runPublisher(const std::wstring& settings, const std::wstring& log) {
  std::wstring line = L"\"" + zvide::BesideProgram(L"zvbp.exe") + L"\" \"" + settings + L"\"  \"" + log + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
    return 0xFFFFFFFF;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return code;
}

TEST(DesktopPublisher, PublishesToAFolderOrFailsWithItsLog) {
  const std::wstring folder = scratch(L"zvpublish");
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  s.PublishLocationMode = WinFrmPublishFolder;
  s.PublishFilePath = std::u16string(reinterpret_cast<const char16_t*>(folder.c_str()));
  const std::u16string xml = WriteSettingsXml(false, s, u"shop", env);
  const std::wstring settings = folder + L".xml";
  const std::wstring log = folder + L".log";
  {
    std::ofstream out(settings.c_str(), std::ios::binary);
    out << "\xFF\xFE";
    out.write(reinterpret_cast<const char*>(xml.data()), static_cast<std::streamsize>(xml.size() * 2));
  }
  EXPECT_EQ(0u, runPublisher(settings, log));
  EXPECT_TRUE(exists(folder + L"\\shop.exe.application"));
  EXPECT_TRUE(exists(folder + L"\\publish.htm"));
  EXPECT_NE(std::string::npos, readAll(log).find("Publish version: 1.0.0.1")) << readAll(log);

  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZVBP", L"4");
  EXPECT_EQ(4u, runPublisher(settings, log));
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZVBP", nullptr);
  EXPECT_NE(std::string::npos, readAll(log).find("Error: ")) << "a failing publisher explains itself in its log";

  std::wstring command = L"cmd.exe /c rmdir /s /q \"" + folder + L"\"";
  _wsystem(command.c_str());
  DeleteFileW(settings.c_str());
  DeleteFileW(log.c_str());
}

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
  EXPECT_EQ(1, run->Publish());
  EXPECT_TRUE(site->Lines().empty());
  EXPECT_EQ(0, site->DeployBrackets());
  run->Release();
  generator->SetSite(nullptr);
  generator->Release();
  site->Release();
}

}  // namespace
