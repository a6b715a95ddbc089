// Stand-in for the Quillon-to-C# translator: `zv2cs @"<project information file>"`.
//
// It reads the project information (one "Key=Value" line each: OutputFolder, VirtualDirectoryName,
// DebugBuild, ReferenceAssemblies separated by ";") and writes into the output folder (the
// current folder when none is named) what the deployment relies on: one C# source for the
// application, web.config with the generated appSettings and a compilation element,
// default.aspx with the JavaScript marker, and build.bat, which compiles the sources with the
// C# compiler named by NET_FRAMEWORK_ZV170 into bin\<application>.dll, the compiler's output
// going to the file its last argument names. Exit codes: 0 done, 1 failed (also on demand:
// see ToolKit.h), 2 no project information file. "Kind=WinForm" selects the desktop
// translation (DesktopTranslation.h).
#include <windows.h>

#include <map>
#include <string>

#include "DesktopTranslation.h"
#include "ToolKit.h"

namespace {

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
std::string buildBatch(const std::string& application, const std::string& references) {
  std::string reference;
  if (!references.empty())
    reference = " \"/reference:" + references + "\"";
  return "@echo off\r\n"
         ":last\r\n"
         "set ZVCSCOUT=%~1\r\n"
         "shift\r\n"
         "if not \"%~1\" == \"\" goto last\r\n"
         "if not exist bin mkdir bin\r\n"
         "\"%NET_FRAMEWORK_ZV170%\\csc\" /nologo /target:library \"/out:bin\\" + application + ".dll\"" + reference +
         " *.cs > \"%ZVCSCOUT%\"\r\n"
         "if errorlevel 1 exit /b 1\r\n"
         "if not errorlevel 0 exit /b 1\r\n";
}

}  // namespace

int wmain() {
  if (const int fail = zvtool::ToolStart(L"zv2cs")) {
    zvtool::PrintLine("zv2cs: translation failed");
    return fail;
  }
  std::wstring infoPath;
  for (const std::wstring& argument : zvtool::Arguments())
    if (!argument.empty() && argument[0] == L'@')
      infoPath = argument.substr(1);
  std::string info;
  if (infoPath.empty() || !zvtool::ReadFileBytes(infoPath, info)) {
    zvtool::PrintLine("zv2cs: no project information file");
    return 2;
  }
  std::map<std::string, std::string> values = readProjectInfo(info);
  std::wstring folder = zvtool::Wide(values["OutputFolder"]);
  if (!folder.empty() && folder.back() != L'\\')
    folder += L'\\';
  if (values["Kind"] == "WinForm")
    return TranslateDesktop(folder, values);
  std::string application = values["VirtualDirectoryName"];
  if (application.empty())
    application = "app";
  const std::string source = "// Translated from the Quillon application " + application +
                             ".\r\nnamespace ZolvarWeb {\r\n  public class DefaultPage : System.Web.UI.Page { }\r\n}\r\n";
  const bool ok = zvtool::WriteFileBytes(folder + zvtool::Wide(application) + L".cs", source) &&
                  zvtool::WriteFileBytes(folder + L"web.config", kWebConfig) &&
                  zvtool::WriteFileBytes(folder + L"default.aspx", kDefaultPage) &&
                  zvtool::WriteFileBytes(folder + L"build.bat", buildBatch(application, values["ReferenceAssemblies"]));
  zvtool::PrintLine(ok ? "zv2cs: translated " + application : "zv2cs: cannot write the translation");
  return ok ? 0 : 1;
}
