// What the desktop build relies on from the translator, written into the build folder:
//   <ApplicationName>.cs   the program's source;
//   build.bat              compiles every source with the C# compiler named by
//                          NET_FRAMEWORK_ZV170 into <configuration>\<ApplicationName>.exe (the
//                          compiler's output to the file its last argument names), then embeds
//                          the manifest with mt.exe (Manifest 1); exit code 1 on any failure;
//   createole.bat          makes ole\<ApplicationName>.Ole.dll with the compiler (fails when
//                          ZV_TOOL_FAIL_CREATEOLE is set);
//   log.txt                the findings, UTF-16 little-endian after a byte-order mark: none, or
//                          one record when ZV_TOOL_ZV2CS_FINDING names an unsupported feature.
// A side-by-side manifest (Manifest 2) the translator puts beside the program itself.
// The batches are written in the OEM code page, the one cmd reads them in, and name nothing of
// the application: its name may hold letters that page lacks. The tools take the names from
// response files in UTF-8 after a byte-order mark (csc.rsp, createole.rsp, mt.rsp).
#include "DesktopTranslation.h"

#include <windows.h>

#include "ToolKit.h"

namespace {

std::string environment(const wchar_t* name) {
  wchar_t value[512] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, 512);
  return n > 0 && n < 512 ? zvtool::Utf8(value) : std::string();
}

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

std::string configurationOf(bool debug) { return debug ? "Debug" : "Release"; }

std::string programOf(const std::string& application, bool debug) {
  return configurationOf(debug) + "\\" + application + ".exe";
}

std::string manifestResponse(const std::string& application, bool debug) {
  return std::string(kUtf8Mark) + "-nologo -manifest \"" + application + ".exe.manifest\" \"-outputresource:" +
         programOf(application, debug) + ";#1\"\r\n";
}

std::string oleResponse(const std::string& application) {
  return CompilerResponse("/nologo /target:library", "ole\\" + application + ".Ole.dll", "");
}

std::string buildBatch(bool debug, const std::string& manifest) {
  const std::string configuration = configurationOf(debug);
  std::string text =
      "@echo off\r\n"
      ":last\r\n"
      "set ZVCSCOUT=%~1\r\n"
      "shift\r\n"
      "if not \"%~1\" == \"\" goto last\r\n"
      "if not exist " + configuration + " mkdir " + configuration + "\r\n"
      "\"%NET_FRAMEWORK_ZV170%\\csc\" @csc.rsp > \"%ZVCSCOUT%\"\r\n"
      "if errorlevel 1 exit /b 1\r\n";
  if (manifest.rfind("1", 0) == 0)
    // The stand-in SDK's manifest tool lies beside the stand-in translator.
    text += "\"" + zvtool::Utf8(zvtool::ProgramFolder()) + "mt.exe\" @mt.rsp\r\n"
            "if errorlevel 1 exit /b 1\r\n";
  return text + "exit /b 0\r\n";
}

std::string createOleBatch() {
  return "@echo off\r\n"
         "if defined ZV_TOOL_FAIL_CREATEOLE exit /b 1\r\n"
         "if not exist ole mkdir ole\r\n"
         "\"%NET_FRAMEWORK_ZV170%\\csc\" @createole.rsp > nul\r\n"
         "if errorlevel 1 exit /b 1\r\n"
         "exit /b 0\r\n";
}

// The execution level and UI access of "<kind>;<level>;<uiAccess>".
std::string manifestText(const std::string& manifest) {
  const size_t first = manifest.find(';');
  const size_t second = first == std::string::npos ? std::string::npos : manifest.find(';', first + 1);
  std::string level = second == std::string::npos ? "asInvoker" : manifest.substr(first + 1, second - first - 1);
  std::string ui = second == std::string::npos ? "false" : manifest.substr(second + 1);
  if (level.empty())
    level = "asInvoker";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<assembly manifestVersion=\"1.0\" xmlns=\"urn:schemas-microsoft-com:asm.v1\">\r\n"
         "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\"><security><requestedPrivileges>\r\n"
         "    <requestedExecutionLevel level=\"" + level + "\" uiAccess=\"" + ui + "\" />\r\n"
         "  </requestedPrivileges></security></trustInfo>\r\n"
         "</assembly>\r\n";
}

}  // namespace

std::string CompilerResponse(const std::string& switches, const std::string& out, const std::string& references) {
  std::string text = std::string(kUtf8Mark) + switches + " \"/out:" + out + "\"";
  if (!references.empty())
    text += " \"/reference:" + references + "\"";
  return text + " *.cs\r\n";
}

std::string TranslatorLog() {
  const std::string finding = environment(L"ZV_TOOL_ZV2CS_FINDING");
  std::string bytes = "\xFF\xFE";
  if (finding.empty())
    return bytes;
  const std::wstring line = zvtool::Wide("System,Window," + finding + ",Window,w_main, , , , ,1, , , \r\n");
  for (wchar_t c : line) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

int TranslateDesktop(const std::wstring& folder, std::map<std::string, std::string>& values) {
  std::string application = values["TargetBaseName"];
  if (application.empty())
    application = "app";
  const bool debug = values["DebugBuild"] == "1";
  const std::string manifest = values["Manifest"];
  const std::string source = "// Translated from the Quillon application " + application +
                             ".\r\nnamespace ZolvarApp {\r\n  public static class Program {\r\n"
                             "    public static void Main() { }\r\n  }\r\n}\r\n";
  const std::wstring name = zvtool::Wide(application);
  const std::wstring configuration = zvtool::Wide(configurationOf(debug));
  bool ok = zvtool::WriteFileBytes(folder + name + L".cs", source) &&
            zvtool::WriteFileBytes(folder + L"csc.rsp", CompilerResponse(std::string("/nologo /target:winexe") + (debug ? " /debug+" : ""),
                                                                   programOf(application, debug), values["ReferenceAssemblies"])) &&
            zvtool::WriteFileBytes(folder + L"createole.rsp", oleResponse(application)) &&
            zvtool::WriteFileBytes(folder + L"mt.rsp", manifestResponse(application, debug)) &&
            zvtool::WriteFileBytes(folder + L"build.bat", zvtool::OemText(buildBatch(debug, manifest))) &&
            zvtool::WriteFileBytes(folder + L"createole.bat", zvtool::OemText(createOleBatch())) &&
            zvtool::WriteFileBytes(folder + L"log.txt", TranslatorLog());
  if (ok && (manifest.rfind("1", 0) == 0 || manifest.rfind("2", 0) == 0))
    ok = zvtool::WriteFileBytes(folder + name + L".exe.manifest", manifestText(manifest));
  if (ok && manifest.rfind("2", 0) == 0) {
    CreateDirectoryW((folder + configuration).c_str(), nullptr);
    ok = zvtool::WriteFileBytes(folder + configuration + L"\\" + name + L".exe.manifest", manifestText(manifest));
  }
  zvtool::PrintLine(ok ? "zv2cs: translated " + application + (values["FullBuild"] == "1" ? " (full)" : " (incremental)")
                       : "zv2cs: cannot write the translation");
  return ok ? 0 : 1;
}
