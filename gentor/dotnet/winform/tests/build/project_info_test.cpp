// The translator's input files of a desktop build.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "build/BuildScript.h"
#include "build/ProjectInfo.h"
#include "settings/WinFrmProjectSettings.h"

namespace {

// Checks how desktop settings become the values handed to the translator and the assembly
// information, and that script message numbers map to texts. Each test fills a settings object in
// memory and reads the returned structure, so no build runs. The first test converts the same
// object twice to show what signing controls.
TEST(WinFrmProjectInfo, ProjectInfoCarriesTheBuildSettings) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  s.ReferenceAssemblyFiles = {u"C:\\a.dll", u"C:\\b.dll"};
  s.CreateManifest = 3;
  s.UIAccess = 1;
  s.SignAssembly = 1;
  s.DelaySignOnly = 1;
  s.StrongnameKeyfile = u"C:\\k.snk";
  s.KeyContainerName = u"box";
  WinFrmProjectInfo info{u"shop", u"C:\\p\\shop\\_build", true, true};
  BuildFileSetValues v = WinFrmBuildFileSet(s, info);
  EXPECT_EQ(1, v.Kind);
  EXPECT_EQ(u"shop", v.TargetBaseName);
  EXPECT_EQ(u"C:\\p\\shop\\_build", v.OutputFolder);
  EXPECT_TRUE(v.DebugBuild && v.EnableDebugSymbol && v.DashesInIdentifiers && v.IsFullBuild);
  EXPECT_EQ(u"C:\\a.dll;C:\\b.dll", v.ReferenceAssemblies);
  EXPECT_EQ(u"0;asInvoker;true", v.Manifest);
  EXPECT_EQ(u"C:\\k.snk", v.StrongnameKeyfile);
  EXPECT_TRUE(v.DelaySignOnly);
  EXPECT_EQ(u"box", v.KeyContainerName);
  // Without signing no key setting reaches the translator.
  s.SignAssembly = 0;
  s.ReferenceAssemblyFiles.clear();
  v = WinFrmBuildFileSet(s, info);
  // An empty list gives an empty string, without a stray semicolon.
  EXPECT_EQ(u"", v.ReferenceAssemblies);
  EXPECT_EQ(u"", v.StrongnameKeyfile);
  EXPECT_FALSE(v.DelaySignOnly);
  EXPECT_EQ(u"", v.KeyContainerName);
}

TEST(WinFrmProjectInfo, AssemblyInfoTakesTheVersionsAndTheSigning) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  s.CopyRight = u"(c) 2026";
  // The last part is the largest 32-bit unsigned value; a signed conversion would print -1.
  s.FileVersion = {2, 0, 0, 4294967295u};
  s.SignAssembly = 1;
  const AssemblyInfoArguments a = WinFrmAssemblyInfo(s);
  EXPECT_EQ(u"(c) 2026", a.Copyright);
  EXPECT_EQ(u"2.0.0.4294967295", a.FileVersion);
  EXPECT_TRUE(a.SignAssembly);
}

TEST(WinFrmProjectInfo, ScriptMessagesHaveTheirTexts) {
  EXPECT_EQ("Error when calling \"createole.bat\". Check log file \"%s\" for more details.",
            Narrow(ScriptMessageText(1229)));
  // A number without a text gives an empty string.
  EXPECT_EQ("", Narrow(ScriptMessageText(2)));
}

}  // namespace
