/*
 * Composes the batches for the application pool step and for starting a step on a remote server.
 * Each writer quotes its texts first and answers no lines when one is refused, then strings
 * commands together with AppendFailureCheck so that a later success cannot hide an earlier
 * failure. ServerApplicationFolder supplies the other view of a share path, the local one that a
 * process on the server needs.
 */
#include "ServerStepBatches.h"

// Has to follow its command directly, since the next command may change the error level. "if
// errorlevel 1" means 1 or more, so an exit code of -1 is caught by the second line.
void AppendFailureCheck(std::vector<std::u16string>& lines) {
  lines.push_back(u"if errorlevel 1 set ZVFAIL=1");
  lines.push_back(u"if not errorlevel 0 set ZVFAIL=1");
}

std::u16string ServerApplicationFolder(std::u16string_view webRoot, std::u16string_view application) {
  // The share is the segment after the server's name; a "$" further on belongs to the path.
  const size_t share = webRoot.substr(0, 2) == u"\\\\" ? webRoot.find(u'\\', 2) : std::u16string_view::npos;
  // For \\srv\E$\web, share is 5, the drive letter stands at 6 and "$" at 7, which gives
  // E:\web\<application>. \\srv\E$ alone passes too, while \\srv\data$ is refused.
  if (share == std::u16string_view::npos || share == 2 || webRoot.size() < share + 3 || webRoot[share + 2] != u'$' ||
      (webRoot.size() > share + 3 && webRoot[share + 3] != u'\\'))
    return {};
  const char16_t drive = webRoot[share + 1];
  if (!((drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z')))
    return {};
  return std::u16string(1, drive) + u":" + std::u16string(webRoot.substr(share + 3)) + u"\\" +
         std::u16string(application);
}

std::vector<std::u16string> AppPoolBatchLines(std::u16string_view tools, std::u16string_view site,
                                              std::u16string_view application, std::u16string_view listingName,
                                              std::u16string_view script, std::u16string_view last) {
  const std::u16string_view texts[] = {tools, site, application, listingName, script, last};
  std::u16string q[6];
  if (!BatchQuotedAll(texts, q))
    return {};
  const std::u16string appcmd = u"\"" + q[0] + u"\\appcmd\"";
  const std::u16string listing = u"\"%TEMP%\\" + q[3] + u"\"";
  std::vector<std::u16string> lines = {u"set ZVFAIL=0",
                                       appcmd + u" list app \"" + q[1] + u"/" + q[2] + u"\" >" + listing};
  AppendFailureCheck(lines);
  lines.push_back(u"cscript //nologo \"" + q[4] + u"\" " + listing + u" " + appcmd);
  AppendFailureCheck(lines);
  lines.push_back(u"del " + listing);
  lines.push_back(u"del \"" + q[4] + u"\"");
  // cmd reads a batch line by line, so deleting and exiting share one bracketed line that is
  // already parsed when the file goes.
  lines.push_back(u"(del \"" + q[5] + u"\" & exit /b %ZVFAIL%)");
  return lines;
}

std::vector<std::u16string> RemoteStepBatchLines(const std::vector<std::u16string>& files,
                                                 std::u16string_view destination, std::u16string_view runScript,
                                                 std::u16string_view server, std::u16string_view serverBatch) {
  const std::u16string_view texts[] = {destination, runScript, server, serverBatch};
  std::u16string q[4];
  if (!BatchQuotedAll(texts, q))
    return {};
  std::vector<std::u16string> copies;
  // One file name that cannot be quoted refuses the whole batch, before any line is composed.
  for (const std::u16string& file : files)
    if (copies.emplace_back(BatchQuoted(file)).empty())
      return {};
  std::vector<std::u16string> lines = {u"set ZVFAIL=0"};
  for (const std::u16string& file : copies) {
    // The closing quote before the last backslash makes xcopy take the destination as a folder.
    lines.push_back(u"xcopy /H /D /Y \"" + file + u"\" \"" + q[0] + u"\"\\");
    AppendFailureCheck(lines);
  }
  // The argument order, server and then batch, is the one RemoteRunScriptLines reads. The
  // deletions below remove the local files and leave the copies in the destination.
  lines.push_back(u"cscript //nologo \"" + q[1] + u"\" \"" + q[2] + u"\" \"" + q[3] + u"\"");
  AppendFailureCheck(lines);
  for (const std::u16string& file : copies)
    lines.push_back(u"del \"" + file + u"\"");
  lines.push_back(u"del \"" + q[1] + u"\"");
  lines.push_back(u"(del \"%~f0\" & exit /b %ZVFAIL%)");
  return lines;
}
