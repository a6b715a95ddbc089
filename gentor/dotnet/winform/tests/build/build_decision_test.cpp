// Full or incremental: the decision table of a desktop build.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "build/BuildDecision.h"
#include "record/WinFrmDeployedInfo.h"
#include "settings/WinFrmProjectSettings.h"

namespace {

// One row of the table: a change to the default situation and the four results expected from it.
struct Case {
  const char* name;
  // Runs on fresh objects whose record is already marked as loaded, so a row states only its
  // differences. The row about an unloaded record sets Loaded back to 0.
  std::function<void(WinFrmProjectSettings&, WinFrmDeployedInfo&, WinFrmBuildFacts&)> setup;
  // In order: a full build, a signing change found, the kept sources restored, and the user asked
  // about debug symbols.
  bool full, signLine, restore, asked;
};

// The row with an empty setup is the baseline: incremental, with the kept sources restored. The
// other rows each move away from it, and some set two values so that one must win, such as
// FullBuild over a signing change, which then goes unreported.
TEST(WinFrmBuildDecision, DecidesFullOrIncremental) {
  const Case cases[] = {
      {"first deployment: new configuration folder", [](auto&, auto&, auto& f) { f.ConfigurationFolderNew = true; },
       true, false, false, false},
      {"incremental debug build restores the kept sources", [](auto&, auto&, auto&) {}, false, false, true, false},
      {"release build never uses the kept sources", [](auto& s, auto& r, auto&) { s.DebugBuild = r.DebugBuild = 0; },
       false, false, false, false},
      {"FullBuild on: no question, no check", [](auto& s, auto& r, auto&) { s.FullBuild = 1; r.SignAssembly = 1; },
       true, false, false, false},
      {"program missing", [](auto&, auto&, auto& f) { f.ProgramExists = false; }, true, false, false, false},
      {"kept sources deleted", [](auto&, auto&, auto& f) { f.KeptSourcesExist = false; }, true, false, false, false},
      {"debug symbols switched, user says yes",
       [](auto& s, auto&, auto& f) { s.EnableDebugSymbol = 0; f.AskFullBuildForDebugSymbols = [] { return true; }; },
       true, false, false, true},
      {"debug symbols switched, user says no",
       [](auto& s, auto&, auto& f) { s.EnableDebugSymbol = 0; f.AskFullBuildForDebugSymbols = [] { return false; }; },
       false, false, true, true},
      {"signing turned off", [](auto&, auto& r, auto&) { r.SignAssembly = 1; }, true, true, false, false},
      {"key container changed (case counts)",
       [](auto& s, auto& r, auto&) { s.SignAssembly = r.SignAssembly = 1; s.KeyContainerName = u"K"; r.KeyContainerName = u"k"; },
       true, true, false, false},
      {"key file changed without a container",
       [](auto& s, auto& r, auto&) { s.SignAssembly = r.SignAssembly = 1; s.StrongnameKeyfile = u"b.snk"; r.StrongnameKeyfile = u"a.snk"; },
       true, true, false, false},
      {"key file differs but a container decides",
       [](auto& s, auto& r, auto&) {
         // Both sides name the container "k", so the differing key files do not count. In the row
         // before, without containers, the same two files force a full build.
         s.SignAssembly = r.SignAssembly = 1;
         s.KeyContainerName = r.KeyContainerName = u"k";
         s.StrongnameKeyfile = u"b.snk";
       },
       false, false, true, false},
      {"delay signing switched", [](auto& s, auto& r, auto&) { s.SignAssembly = r.SignAssembly = 1; s.DelaySignOnly = 1; },
       true, true, false, false},
      {"recorded full build with delay signing: silent full build",
       [](auto& s, auto& r, auto&) { r.FullBuild = 1; s.DelaySignOnly = 1; }, true, false, false, false},
      {"record not loaded: no checks", [](auto&, auto& r, auto&) { r.Loaded = 0; r.SignAssembly = 1; }, false, false, true,
       false},
  };
  TableEnvironment env;
  for (const Case& c : cases) {
    // Settings, record and facts are made anew for each row, so no change carries over to the
    // next.
    WinFrmProjectSettings s(u"C:\\p\\", u"a", env);
    WinFrmDeployedInfo recorded;
    recorded.Loaded = 1;
    WinFrmBuildFacts facts;
    // The facts point at the record instead of holding a copy, so what setup changes in it
    // afterwards is still seen by the decision.
    facts.Recorded = &recorded;
    bool asked = false;
    c.setup(s, recorded, facts);
    // Only a row that supplies an answer gets the recording wrapper; in the others the callback
    // stays as setup left it.
    if (facts.AskFullBuildForDebugSymbols) {
      // The row's answer is copied first, because the wrapper replaces the callback and would
      // otherwise call itself.
      auto answer = facts.AskFullBuildForDebugSymbols;
      facts.AskFullBuildForDebugSymbols = [&asked, answer] {
        asked = true;
        return answer();
      };
    }
    WinFrmBuildDecision d = DecideBuild(s, facts);
    // Full takes the settings as well, so the expected value covers the decision and the settings'
    // own FullBuild together.
    EXPECT_EQ(c.full, d.Full(s)) << c.name;
    EXPECT_EQ(c.signLine, d.SignChanged) << c.name;
    EXPECT_EQ(c.restore, d.RestoreKeptSources) << c.name;
    EXPECT_EQ(c.asked, asked) << c.name;
  }
}

// FullBuild alone does not ready the folder, while a forced run does so even when the
// configuration is unchanged. Without a forced run it takes a record whose DebugBuild differs from
// the current one.
TEST(WinFrmBuildDecision, ReadiesTheOutputFolderOnlyForForcedRunsOrAConfigurationChange) {
  struct Row {
    const char* name;
    // The current and the recorded DebugBuild are set apart from each other, so a switch can be
    // tried in both directions.
    std::int32_t fullBuild, debugNow, debugRecorded;
    bool forced, recordExists, readies;
  } rows[] = {
      {"forced full build", 0, 1, 1, true, true, true},
      {"FullBuild alone", 1, 1, 1, false, true, false},
      {"configuration switched to release", 0, 0, 1, false, true, true},
      {"configuration switched to debug, FullBuild on", 1, 1, 0, false, true, true},
      {"incremental, same configuration", 0, 1, 1, false, true, false},
      {"no record", 0, 0, 1, false, false, false},
  };
  TableEnvironment env;
  for (const Row& r : rows) {
    WinFrmProjectSettings s(u"C:\\p\\", u"a", env);
    s.FullBuild = r.fullBuild;
    s.DebugBuild = r.debugNow;
    WinFrmDeployedInfo recorded;
    // Reaches the function only when the row has a record; otherwise null is passed. The last row
    // holds 0 against 1 and still expects false, so a missing record is not taken for a change.
    recorded.DebugBuild = r.debugRecorded;
    // The decision is filled by hand instead of by DecideBuild, so this rule is tested apart from
    // the table above.
    WinFrmBuildDecision d;
    d.ForceFull = r.forced;
    EXPECT_EQ(r.readies, ReadiesOutputFolder(s, d, r.recordExists ? &recorded : nullptr)) << r.name;
  }
}

}  // namespace
