/*
 * Composes the scripts and batches that turn a folder into an IIS application, by ADSI script or
 * by appcmd, and the launcher that starts such a batch on a remote server. Texts are checked
 * before any line is composed, and one refusal empties the whole answer. Inside a batch, ZVFAIL
 * collects failures while the later lines still run, so the clean-up happens after a failure too
 * and the last line hands the result on.
 */
#include "VirtualDirectoryScripts.h"

#include "ServerScripts.h"
#include "ServerStepBatches.h"
#include "build/TranslateBatch.h"

namespace {

constexpr const char16_t* kPool = u"ZVDotnet4AppPool";

bool allDigits(std::u16string_view text) {
  if (text.empty())
    return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9')
      return false;
  return true;
}

}  // namespace

std::vector<std::u16string> AdsiScriptLines(std::u16string_view server, std::u16string_view site,
                                            std::u16string_view application) {
  const std::u16string host = VbsLiteral(server);
  // The server is tested for emptiness by itself because VbsLiteral turns an empty text into a
  // pair of quotes. Site and application are pasted inside literals and command lines without
  // quoting, so their characters are restricted instead.
  if (host.empty() || server.empty() || !allDigits(site) || !IsSafeApplicationName(application))
    return {};
  const std::u16string s(site);
  const std::u16string app(application);
  // Under On Error Resume Next a failed statement does not stop the script and Err keeps its
  // number until it is cleared. So Err.Clear stands before the lookup of the directory, whose
  // failure leads to Create, and the one test after SetInfo also sees an error from Create or from
  // setting a property. Run gets True to wait for aspnet_regiis and so receive its exit code.
  return {
      u"Dim webSite, vRoot, vBaseDir, WshShell, cmd, result",
      u"On Error Resume Next",
      u"Set webSite = GetObject(\"IIS://\" & " + host + u" & \"/w3svc/" + s + u"\")",
      u"If Err.Number <> 0 Or Not IsObject(webSite) Then",
      u"\tWScript.Echo \"Unable to locate the web site " + s + u" on \" & " + host + u" & \". IIS must be installed.\"",
      u"\tWScript.Quit 1",
      u"End If",
      u"Set vRoot = webSite.GetObject(\"IIsWebVirtualDir\", \"Root\")",
      u"Err.Clear",
      u"Set vBaseDir = GetObject(vRoot.ADsPath & \"/" + app + u"\")",
      u"If Err.Number <> 0 Then",
      u"\tErr.Clear",
      u"\tSet vBaseDir = vRoot.Create(\"IIsWebVirtualDir\", \"" + app + u"\")",
      u"End If",
      u"vBaseDir.AccessRead = True",
      u"vBaseDir.AccessFlags = 529",
      u"vBaseDir.AppCreate False",
      u"vBaseDir.SetInfo",
      u"If Err.Number <> 0 Then",
      u"\tWScript.Echo \"Cannot create the virtual directory " + app + u": \" & Err.Description",
      u"\tWScript.Quit 1",
      u"End If",
      u"Set WshShell = CreateObject(\"WScript.Shell\")",
      u"cmd = \"cmd /C \"\"%systemroot%\\Microsoft.NET\\Framework\\v4.0.30319\\aspnet_regiis.exe\"\" -s w3svc/" + s +
          u"/root/" + app + u"\"",
      u"result = WshShell.Run(cmd, 0, True)",
      u"If result <> 0 Then",
      u"\tWScript.Echo \"aspnet_regiis failed with \" & result",
      u"\tWScript.Quit 1",
      u"End If",
  };
}

std::vector<std::u16string> RunScriptBatchLines(std::u16string_view script, std::u16string_view folder,
                                                std::u16string_view last) {
  // The folder is made before the script runs. The deletion of the script comes after the failure
  // check, so it cannot disturb the recorded exit code.
  const std::u16string_view texts[] = {script, folder, last};
  std::u16string q[3];
  if (!BatchQuotedAll(texts, q))
    return {};
  std::vector<std::u16string> lines = {u"set ZVFAIL=0", u"if not exist \"" + q[1] + u"\" mkdir \"" + q[1] + u"\"",
                                       u"cscript //nologo \"" + q[0] + u"\""};
  AppendFailureCheck(lines);
  lines.push_back(u"del \"" + q[0] + u"\"");
  lines.push_back(u"(del \"" + q[2] + u"\" & exit /b %ZVFAIL%)");
  return lines;
}

std::vector<std::u16string> AppCmdBatchLines(std::u16string_view folder, std::u16string_view tools,
                                             std::u16string_view site, std::u16string_view application,
                                             std::u16string_view last) {
  // The application is not in this list because it is pasted in as it stands, under the rule of
  // IsSafeApplicationName.
  const std::u16string_view texts[] = {folder, tools, site, last};
  std::u16string q[4];
  if (!BatchQuotedAll(texts, q) || !IsSafeApplicationName(application))
    return {};
  const std::u16string appcmd = u"\"" + q[1] + u"\\appcmd\"";
  const std::u16string app(application);
  // The two nested tests hold for exit code 0 alone, which means the pool was found, and jump over
  // its creation. Any other code, such as 1, falls through to "add apppool". The listing's own
  // code is not recorded, since a missing pool is no failure.
  std::vector<std::u16string> lines = {
      u"set ZVFAIL=0",
      u"if not exist \"" + q[0] + u"\" mkdir \"" + q[0] + u"\"",
      appcmd + u" list apppool /name:\"" + kPool + u"\" >nul 2>&1",
      u"if not errorlevel 1 if errorlevel 0 goto zvpoolready",
      appcmd + u" add apppool /name:\"" + kPool +
          u"\" /managedRuntimeVersion:v4.0 /Enable32BitAppOnWin64:true /managedPipelineMode:Classic",
  };
  AppendFailureCheck(lines);
  lines.push_back(u":zvpoolready");
  // The same pattern for the application: one that is already listed keeps its folder and pool,
  // because the add line is skipped.
  lines.push_back(appcmd + u" list app \"" + q[2] + u"/" + app + u"\" >nul 2>&1");
  lines.push_back(u"if not errorlevel 1 if errorlevel 0 goto zvappready");
  lines.push_back(appcmd + u" add app /site.name:\"" + q[2] + u"\" /path:\"/" + app + u"\" /physicalPath:\"" + q[0] +
                  u"\" /applicationPool:\"" + kPool + u"\"");
  AppendFailureCheck(lines);
  lines.push_back(u":zvappready");
  lines.push_back(u"(del \"" + q[3] + u"\" & exit /b %ZVFAIL%)");
  return lines;
}

std::vector<std::u16string> LauncherBatchLines(bool withScript, std::u16string_view application,
                                               std::u16string_view webRoot, std::u16string_view server,
                                               std::u16string_view serverBatch) {
  const std::u16string_view texts[] = {webRoot, server, serverBatch};
  std::u16string q[3];
  if (!BatchQuotedAll(texts, q) || !IsSafeApplicationName(application))
    return {};
  const std::u16string app(application);
  // The files have to stand in the build folder under exactly these names. For "Shop" the server's
  // files are rcreatevroot_Shop.vbs and rcreatevdir_Shop.bat, while createvroot_Shop.vbs runs
  // here.
  const std::u16string rvbs = u"rcreatevroot_" + app + u".vbs";
  const std::u16string rbat = u"rcreatevdir_" + app + u".bat";
  const std::u16string vbs = u"createvroot_" + app + u".vbs";
  std::vector<std::u16string> lines = {u"set ZVFAIL=0"};
  if (withScript) {
    lines.push_back(u"xcopy /H /D /Y \"" + rvbs + u"\" \"" + q[0] + u"\"\\");
    AppendFailureCheck(lines);
  }
  lines.push_back(u"xcopy /H /D /Y \"" + rbat + u"\" \"" + q[0] + u"\"\\");
  AppendFailureCheck(lines);
  // Runs after the copies, since the batch it starts has to be on the server by then. The script
  // receives the server first and the batch second.
  lines.push_back(u"cscript //nologo \"" + vbs + u"\" \"" + q[1] + u"\" \"" + q[2] + u"\"");
  AppendFailureCheck(lines);
  // The ADSI script is written for IIS below 7 only (IIS 7 sites are names, not numbers).
  if (withScript)
    lines.push_back(u"del \"" + rvbs + u"\"");
  for (const std::u16string& file : {rbat, vbs})
    lines.push_back(u"del \"" + file + u"\"");
  lines.push_back(u"(del \"%~f0\" & exit /b %ZVFAIL%)");
  return lines;
}
