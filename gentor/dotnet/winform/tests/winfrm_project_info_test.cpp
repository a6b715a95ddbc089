// The translator's input files of a desktop build.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "WinFrmBuildScript.h"
#include "WinFrmProjectInfo.h"
#include "WinFrmProjectSettings.h"

namespace {

TEST(WinFrmProjectInfo, ProjectInfoCarriesTheBuildSettingsOneLineEach) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  s.ReferenceAssemblyFiles = {u"C:\\a.dll", u"C:\\b.dll"};
  // The value 3 is written as 0 in the Manifest line, followed by the default execution level and
  // the UIAccess flag.
  s.CreateManifest = 3;
  s.UIAccess = 1;
  s.SignAssembly = 1;
  s.DelaySignOnly = 1;
  s.StrongnameKeyfile = u"C:\\k.snk";
  // The file holds one setting per line, so a line break inside a value would start a false entry;
  // both characters are removed and "linebreak" remains.
  s.KeyContainerName = u"line\r\nbreak";
  WinFrmProjectInfo info{u"shop", u"C:\\p\\shop\\_build", true, true};
  EXPECT_EQ("Kind=WinForm\r\nApplicationName=shop\r\nOutputFolder=C:\\p\\shop\\_build\r\nDebugBuild=1\r\n"
            "DebugSymbols=1\r\nDashesInIdentifiers=1\r\nReferenceAssemblies=C:\\a.dll;C:\\b.dll\r\n"
            "Manifest=0;asInvoker;true\r\nFullBuild=1\r\nKeyFile=C:\\k.snk\r\nDelaySign=1\r\n"
            "KeyContainer=linebreak\r\n",
            Narrow(ProjectInfoText(s, info)));
  // The key file, the container and DelaySignOnly keep their values from above. With signing off
  // their lines must still be present, but with empty values and DelaySign=0.
  s.SignAssembly = 0;
  s.ReferenceAssemblyFiles.clear();
  std::string text = Narrow(ProjectInfoText(s, info));
  EXPECT_NE(std::string::npos, text.find("ReferenceAssemblies=\r\n"));
  EXPECT_NE(std::string::npos, text.find("KeyFile=\r\nDelaySign=0\r\nKeyContainer=\r\n"));
}

TEST(WinFrmProjectInfo, AssemblyInfoQuotesItsTexts) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  // The value becomes a string literal in source code, so each quote and each backslash gets a
  // backslash in front; otherwise the first quote would end the literal.
  s.CopyRight = u"\"Co\" \\ 2026";
  s.FileVersion = {2, 0, 0, 4294967295u};
  std::string text = Narrow(AssemblyInfoText(s));
  EXPECT_NE(std::string::npos, text.find("[assembly: AssemblyCopyright(\"\\\"Co\\\" \\\\ 2026\")]\r\n"));
  EXPECT_NE(std::string::npos, text.find("[assembly: AssemblyFileVersion(\"2.0.0.4294967295\")]\r\n"));
}

TEST(WinFrmProjectInfo, ScriptMessagesHaveTheirTexts) {
  // The %s is still in the returned text, so the log file name has to be filled in afterwards. A
  // number without a message gives the empty text.
  EXPECT_EQ("Error when calling \"createole.bat\". Check log file \"%s\" for more details.",
            Narrow(ScriptMessageText(1229)));
  EXPECT_EQ("", Narrow(ScriptMessageText(2)));
}

}  // namespace
