/*
 * Composes the lines of a permission batch and of a remote-start VBScript; nothing is run or
 * written here. An empty answer means that a text could not be quoted, so a caller has to test for
 * it before it writes a file.
 */
#include "ServerScripts.h"

#include "ServerStepBatches.h"
#include "build/TranslateBatch.h"

std::u16string VbsLiteral(std::u16string_view text) {
  // a"b becomes "a""b". An empty text becomes a pair of quotes, which keeps it apart from the
  // empty answer for a refused one.
  std::u16string literal = u"\"";
  for (char16_t c : text) {
    if (c == u'\r' || c == u'\n')
      return {};
    literal += c;
    if (c == u'"')
      literal += u'"';
  }
  return literal + u"\"";
}

std::u16string PoolIdentity(int iisMajorVersion, std::u16string_view poolName) {
  return iisMajorVersion >= 7 ? u"IIS AppPool\\" + std::u16string(poolName) : std::u16string(u"IIS_WPG");
}

std::vector<std::u16string> PermissionBatchLines(std::u16string_view applicationFolder, std::u16string_view identity) {
  const std::u16string folder = BatchQuoted(applicationFolder);
  const std::u16string account = BatchQuoted(identity);
  if (folder.empty() || account.empty())
    return {};
  std::vector<std::u16string> lines = {u"set ZVFAIL=0"};
  for (const std::u16string& target : {folder + u"\\temp", folder + u"_root"}) {
    // For E:\app the targets are E:\app\temp and E:\app_root. A mkdir that fails is not recorded
    // itself but shows in the icacls line after it.
    lines.push_back(u"if not exist \"" + target + u"\" mkdir \"" + target + u"\"");
    lines.push_back(u"icacls \"" + target + u"\" /grant \"" + account + u":(OI)(CI)M\" /T /C");
    AppendFailureCheck(lines);
  }
  // The batch's last act: delete itself and end with the recorded failure.
  lines.push_back(u"(del \"%~f0\" & exit /b %ZVFAIL%)");
  return lines;
}

// Create returns once the process has started, so exit code 0 says nothing about how the started
// batch ended.
std::vector<std::u16string> RemoteRunScriptLines() {
  return {
      u"Dim locator",
      u"Dim service",
      u"Dim proc",
      u"targetname = WScript.Arguments(0)",
      u"batchfilename = WScript.Arguments(1)",
      u"Set locator = CreateObject(\"WbemScripting.SWbemLocator\")",
      u"Set service = locator.ConnectServer(targetname, \"root\\cimv2\")",
      u"Set proc = service.Get(\"Win32_Process\")",
      u"result = proc.Create(batchfilename, Null, Null, intProcessId)",
      u"If result <> 0 Then",
      u"\tWScript.Echo \"Cannot start \" & batchfilename & \" on \" & targetname & \": \" & result",
      u"\tWScript.Quit 1",
      u"End If",
  };
}
