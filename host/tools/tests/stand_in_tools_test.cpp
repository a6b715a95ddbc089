// The stand-in outside tools run as the deployment's batches run them: what each writes or
// prints for the caller, and that each fails on demand through its environment switch or its
// marker file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "Processes.h"
#include "ToolKit.h"

namespace {

std::wstring workFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"zvtools";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::string readFile(const std::wstring& path) {
  std::string bytes;
  zvtool::ReadFileBytes(path, bytes);
  return bytes;
}

void writeFile(const std::wstring& path, const std::string& bytes) { ASSERT_TRUE(zvtool::WriteFileBytes(path, bytes)); }

struct Ran {
  DWORD ExitCode = 0xFFFFFFFF;
  std::string Output;
};

// Runs `<tool>.exe <arguments>` in `folder`, its standard output caught in a file.
Ran run(const std::wstring& tool, const std::wstring& arguments, const std::wstring& folder) {
  const std::wstring output = folder + L"\\output.txt";
  Ran ran;
  ran.ExitCode = zvide::RunCaught(L"\"" + zvtool::ProgramFolder() + tool + L".exe\" " + arguments, folder, output);
  ran.Output = readFile(output);
  return ran;
}

TEST(StandInTools, EachFailsOnDemand) {
  const std::wstring folder = workFolder();
  writeFile(folder + L"\\granted.txt", "x");
  // Arguments these tools accept: they check their arguments first and answer a usage error
  // for anything else, before the switch is looked at. The others take any argument.
  const std::map<std::wstring, std::wstring> accepted = {
      {L"ltcspy", L"\".\\\" \"findings.txt\" \"shop.zvl\""},
      {L"aspnet_regiis", L"-s W3SVC/1/ROOT/shop"},
      {L"icacls", L"granted.txt /grant Users:(OI)(CI)F"}};
  for (const wchar_t* tool : {L"zv2cs", L"csc", L"ltcspy", L"appcmd", L"aspnet_regiis", L"heat", L"candle", L"light",
                              L"icacls", L"cscript"}) {
    const auto arguments = accepted.find(tool);
    std::wstring name = tool;
    for (wchar_t& c : name)
      c = static_cast<wchar_t>(towupper(c));
    SetEnvironmentVariableW((L"ZV_TOOL_FAIL_" + name).c_str(), L"3");
    EXPECT_EQ(3u, run(tool, arguments == accepted.end() ? L"x" : arguments->second, folder).ExitCode)
        << std::string(name.begin(), name.end());
    SetEnvironmentVariableW((L"ZV_TOOL_FAIL_" + name).c_str(), nullptr);
  }
  // A marker file beside the program does the same.
  const std::wstring marker = zvtool::ProgramFolder() + L"light.fail";
  writeFile(marker, "4");
  EXPECT_EQ(4u, run(L"light", L"a.wixobj -out a.msi", folder).ExitCode);
  DeleteFileW(marker.c_str());
}

TEST(StandInTools, CompilerProbeAndOutput) {
  const std::wstring folder = workFolder();
  EXPECT_EQ(0u, run(L"csc", L"", folder).ExitCode) << "the probe of a translation batch";
  DeleteFileW((folder + L"\\shop.dll").c_str());
  EXPECT_EQ(0u, run(L"csc", L"/target:library /out:shop.dll *.cs", folder).ExitCode);
  EXPECT_EQ(0u, readFile(folder + L"\\shop.dll").rfind("MZ", 0));
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", L"1");
  const Ran failed = run(L"csc", L"/out:shop.dll a.cs", folder);
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", nullptr);
  EXPECT_EQ(1u, failed.ExitCode);
  EXPECT_NE(std::string::npos, failed.Output.find("a.cs(")) << failed.Output;
  EXPECT_NE(std::string::npos, failed.Output.find("): error CS")) << failed.Output;
}

// A response file names what a batch's code page cannot hold, in either encoding the compiler
// reads; the program made runs.
TEST(StandInTools, CompilerReadsResponseFiles) {
  const std::wstring folder = workFolder();
  const std::wstring program = L"\u041f\u0440\u043e\u0435\u043a\u0442.exe";
  const std::string line = "/nologo /target:winexe \"/out:" + zvtool::Utf8(program) + "\" *.cs\r\n";
  std::string utf16 = "\xFF\xFE";
  for (wchar_t c : zvtool::Wide(line))
    utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  const std::pair<const char*, std::string> files[] = {{"UTF-8", "\xEF\xBB\xBF" + line}, {"UTF-16", utf16}};
  for (const auto& [name, bytes] : files) {
    DeleteFileW((folder + L"\\" + program).c_str());
    writeFile(folder + L"\\csc.rsp", bytes);
    EXPECT_EQ(0u, run(L"csc", L"@csc.rsp", folder).ExitCode) << name;
    EXPECT_EQ(0u, readFile(folder + L"\\" + program).rfind("MZ", 0)) << name;
    EXPECT_EQ(0u, zvide::RunCaught(L"\"" + folder + L"\\" + program + L"\"", folder, folder + L"\\ran.txt")) << name;
  }
}

TEST(StandInTools, AppCmdKeepsPoolsAndApplications) {
  const std::wstring folder = workFolder();
  const std::wstring state = folder + L"\\appcmd.state";
  const std::wstring log = folder + L"\\tools.log";
  DeleteFileW(state.c_str());
  DeleteFileW(log.c_str());
  SetEnvironmentVariableW(L"ZV_APPCMD_STATE", state.c_str());
  SetEnvironmentVariableW(L"ZV_TOOL_LOG", log.c_str());
  EXPECT_EQ(0u, run(L"appcmd",
                    L"add apppool /name:\"ZVDotnet4AppPool\" /managedRuntimeVersion:v4.0 /Enable32BitAppOnWin64:true "
                    L"/managedPipelineMode:Classic",
                    folder)
                    .ExitCode);
  EXPECT_EQ(0u, run(L"appcmd",
                    L"add app /site.name:\"Default Web Site\" /path:\"/shop\" /physicalPath:\"C:\\w\\shop\" "
                    L"/applicationPool:\"ZVDotnet4AppPool\"",
                    folder)
                    .ExitCode);
  EXPECT_EQ(183u, run(L"appcmd", L"add apppool /name:\"ZVDotnet4AppPool\"", folder).ExitCode);
  const Ran app = run(L"appcmd", L"list app \"Default Web Site/shop\"", folder);
  EXPECT_EQ(0u, app.ExitCode);
  EXPECT_EQ(0u, app.Output.find("APP \"Default Web Site/shop\" (applicationPool:ZVDotnet4AppPool)")) << app.Output;
  const Ran pool = run(L"appcmd", L"list apppool \"ZVDotnet4AppPool\" /config", folder);
  EXPECT_NE(std::string::npos, pool.Output.find("enable32BitAppOnWin64=\"true\"")) << pool.Output;
  EXPECT_NE(std::string::npos, pool.Output.find("managedPipelineMode=\"Classic\"")) << pool.Output;
  EXPECT_EQ(1u, run(L"appcmd", L"list app \"Default Web Site/other\"", folder).ExitCode);
  SetEnvironmentVariableW(L"ZV_APPCMD_STATE", nullptr);
  SetEnvironmentVariableW(L"ZV_TOOL_LOG", nullptr);
  const std::string calls = readFile(log);
  EXPECT_NE(std::string::npos, calls.find("add app /site.name:\"Default Web Site\" /path:\"/shop\"")) << calls;
}

TEST(StandInTools, WixToolsWriteTheirFiles) {
  const std::wstring folder = workFolder();
  CreateDirectoryW((folder + L"\\_setup_").c_str(), nullptr);
  CreateDirectoryW((folder + L"\\_setup_\\shop").c_str(), nullptr);
  writeFile(folder + L"\\_setup_\\shop\\default.aspx", "<html/>");
  EXPECT_EQ(0u, run(L"heat", L"dir _setup_ -srd -gg -sfrag -cg MyGroup -template fragment -out productlist.wxs", folder)
                    .ExitCode);
  const std::string fragment = readFile(folder + L"\\productlist.wxs");
  EXPECT_NE(std::string::npos, fragment.find("PUT-GUID-HERE")) << fragment;
  EXPECT_NE(std::string::npos, fragment.find("SourceDir\\shop\\default.aspx")) << fragment;
  EXPECT_EQ(0u, run(L"candle", L"productlist.wxs", folder).ExitCode);
  DeleteFileW((folder + L"\\shop.msi").c_str());
  EXPECT_EQ(0u, run(L"light", L"productlist.wixobj -out \"shop.msi\"", folder).ExitCode);
  EXPECT_FALSE(readFile(folder + L"\\shop.msi").empty());
  EXPECT_EQ(1u, run(L"light", L"missing.wixobj -out \"shop.msi\"", folder).ExitCode);
}

// A script that starts a command on a server through WMI: the stand-in starts it here for a
// named server and waits for it; an unnamed server is refused as the script refuses it. Any
// other script goes to the system's script host.
TEST(StandInTools, ScriptHostStartsCommandsOnNamedServers) {
  const std::wstring folder = workFolder();
  writeFile(folder + L"\\remote.vbs", "Set locator = CreateObject(\"WbemScripting.SWbemLocator\")\r\n");
  writeFile(folder + L"\\step.bat", "echo started> \"%~dp0started.txt\"\r\n");
  writeFile(folder + L"\\quit.vbs", "WScript.Quit 3\r\n");
  SetEnvironmentVariableW(L"ZV_WMI_SERVERS", L"web01;127.0.0.2");
  struct Case {
    const wchar_t* arguments;
    DWORD exitCode;
    bool started;
  } cases[] = {
      {L"//nologo remote.vbs WEB01 step.bat", 0, true},
      {L"//nologo remote.vbs web02 step.bat", 1, false},
      {L"//nologo quit.vbs 127.0.0.2 step.bat", 3, false},
  };
  for (const Case& c : cases) {
    DeleteFileW((folder + L"\\started.txt").c_str());
    // The step runs in the system folder, as WMI starts it: its path is given in full.
    std::wstring arguments = c.arguments;
    arguments.replace(arguments.find(L"step.bat"), 8, L"\"" + folder + L"\\step.bat\"");
    const Ran ran = run(L"cscript", arguments, folder);
    EXPECT_EQ(c.exitCode, ran.ExitCode) << ran.Output;
    EXPECT_EQ(c.started, readFile(folder + L"\\started.txt") == "started\r\n") << ran.Output;
  }
  SetEnvironmentVariableW(L"ZV_WMI_SERVERS", nullptr);
}

}  // namespace
