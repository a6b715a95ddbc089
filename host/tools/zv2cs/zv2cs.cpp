// Stand-in for the Quillon-to-C# translator: `zv2cs @"<project information file>"`.
//
// It reads the project information as genshared writes it for both .NET targets: UTF-16
// little-endian after a byte-order mark, one "Key=Value" line each (Kind, OutputFolder,
// VirtualDirectoryName, DebugBuild, ReferenceAssemblies separated by ";", and the rest of the
// build's settings). A file in any other form is refused, so a target that writes another
// encoding is noticed. For a Web Forms application it writes into the output folder (the
// current folder when none is named) what the deployment relies on: one C# source for the
// application, web.config with the generated appSettings and a compilation element,
// default.aspx with the JavaScript marker, log.txt (its findings, as in the desktop mode) and
// build.bat, which compiles the sources with the C# compiler named by NET_FRAMEWORK_ZV170 into
// bin\<application>.dll, the compiler's output going to the file its last argument names (the
// names in csc.rsp, which it deletes after a compilation that succeeded).
// "Kind=WinForm" selects the desktop translation (DesktopTranslation.h).
//
// Exit codes: 0 done, 1 failed (also on demand: see ToolKit.h), 2 no project information
// file. A failure says why on the standard output, also as the deploy log's error summary,
// through which the IDE shows the translator's own words.
#include <windows.h>

#include <map>
#include <string>

#include "DesktopTranslation.h"
#include "ToolKit.h"

namespace {

// The file's text as UTF-8; false when it is not UTF-16 little-endian after a byte-order mark.
bool decodeProjectInfo(const std::string& bytes, std::string& text) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0)
    return false;
  text = zvtool::Utf8(zvtool::WideFromUtf16Le(bytes.substr(2)));
  return true;
}

// The reason on a line of its own and as the deploy log's error summary (read in the code page
// in force), whose record's message part the IDE shows.
void reportFailure(const std::wstring& infoPath, const std::wstring& reason) {
  zvtool::PrintLine("zv2cs: " + zvtool::Utf8(reason));
  const std::wstring summary = L"Error Summary : 1\r\n--------\r\n" + infoPath + L"::::::::::::::::::::zv2cs::" + reason + L"\r\n";
  const int n = WideCharToMultiByte(CP_ACP, 0, summary.data(), static_cast<int>(summary.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, summary.data(), static_cast<int>(summary.size()), bytes.data(), n, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::map<std::string, std::string> readProjectInfo(const std::string& text) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const size_t equals = line.find('=');
    if (equals != std::string::npos)
      values[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  return values;
}

const char* kWebConfig =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<configuration>\r\n"
    "\t<appSettings>\r\n"
    "\t\t<add key=\"ZVWebFileProcessMode\" value=\"share\" />\r\n"
    "\t\t<add key=\"ZVCurrentDir\" value=\"\" />\r\n"
    "\t\t<add key=\"ZVTempDir\" value=\"c:\\temp\" />\r\n"
    "\t</appSettings>\r\n"
    "\t<system.web>\r\n"
    "\t\t<compilation defaultLanguage=\"c#\" debug=\"true\">\r\n"
    "\t\t</compilation>\r\n"
    "\t</system.web>\r\n"
    "</configuration>\r\n";

const char* kDefaultPage =
    "<%@ Page language=\"c#\" Inherits=\"ZolvarWeb.DefaultPage\" %>\r\n"
    "<html>\r\n<head>\r\n"
    "\t\t<%-- User Defined JavaScript Files --%>\r\n"
    "</head>\r\n<body></body>\r\n</html>\r\n";

// Compiles every source of the folder; the last argument names the compiler's output file.
// The compiler takes the names from csc.rsp (CompilerResponse), which no deployment needs
// afterwards.
std::string buildBatch() {
  return "@echo off\r\n"
         ":last\r\n"
         "set ZVCSCOUT=%~1\r\n"
         "shift\r\n"
         "if not \"%~1\" == \"\" goto last\r\n"
         "if not exist bin mkdir bin\r\n"
         "\"%NET_FRAMEWORK_ZV170%\\csc\" @csc.rsp > \"%ZVCSCOUT%\"\r\n"
         "if errorlevel 1 exit /b 1\r\n"
         "if not errorlevel 0 exit /b 1\r\n"
         "del csc.rsp\r\n";
}

}  // namespace

int wmain() {
  std::wstring infoPath;
  for (const std::wstring& argument : zvtool::Arguments())
    if (!argument.empty() && argument[0] == L'@')
      infoPath = argument.substr(1);
  if (const int fail = zvtool::ToolStart(L"zv2cs")) {
    reportFailure(infoPath, L"translation failed");
    return fail;
  }
  std::string bytes;
  if (infoPath.empty() || !zvtool::ReadFileBytes(infoPath, bytes)) {
    reportFailure(infoPath, L"no project information file");
    return 2;
  }
  std::string info;
  if (!decodeProjectInfo(bytes, info)) {
    reportFailure(infoPath, L"the project information file is not UTF-16 text after a byte-order mark");
    return 1;
  }
  std::map<std::string, std::string> values = readProjectInfo(info);
  std::wstring folder = zvtool::Wide(values["OutputFolder"]);
  if (!folder.empty() && folder.back() != L'\\')
    folder += L'\\';
  if (values["Kind"] == "WinForm") {
    const int code = TranslateDesktop(folder, values);
    if (code != 0)
      reportFailure(infoPath, L"cannot write the translation into " + folder);
    return code;
  }
  std::string application = values["VirtualDirectoryName"];
  if (application.empty())
    application = "app";
  const std::string source = "// Translated from the Quillon application " + application +
                             ".\r\nnamespace ZolvarWeb {\r\n  public class DefaultPage : System.Web.UI.Page { }\r\n}\r\n";
  const bool ok = zvtool::WriteFileBytes(folder + zvtool::Wide(application) + L".cs", source) &&
                  zvtool::WriteFileBytes(folder + L"web.config", kWebConfig) &&
                  zvtool::WriteFileBytes(folder + L"default.aspx", kDefaultPage) &&
                  zvtool::WriteFileBytes(folder + L"log.txt", TranslatorLog()) &&
                  zvtool::WriteFileBytes(folder + L"csc.rsp", CompilerResponse("/nologo /target:library", "bin\\" + application + ".dll",
                                                                               values["ReferenceAssemblies"])) &&
                  zvtool::WriteFileBytes(folder + L"build.bat", zvtool::OemText(buildBatch()));
  if (!ok) {
    reportFailure(infoPath, L"cannot write the translation into " + folder);
    return 1;
  }
  zvtool::PrintLine("zv2cs: translated " + application);
  return 0;
}
