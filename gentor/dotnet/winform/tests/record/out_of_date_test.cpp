// The out-of-date comparison as a table: each case changes one thing since the recorded deployment.
#include <gtest/gtest.h>

#include <functional>

#include "TableEnvironment.h"
#include "record/OutOfDate.h"
#include "settings/WinFrmProjectSettings.h"

namespace {

constexpr ZVSystemTime kThen{2026, 1, 0, 2, 3, 4, 5, 0};
// One second after kThen, the smallest step that a case here uses to make a file count as newer.
constexpr ZVSystemTime kLater{2026, 1, 0, 2, 3, 4, 6, 0};

// A project and the state of its files, arranged so that a record taken from them compares as
// current. A case first takes the record, then changes one or more things and compares again.
struct World {
  // Declared before the settings, which are built from it.
  TableEnvironment env;
  WinFrmProjectSettings settings{u"C:\\p\\shop\\", u"shop", env};
  WinFrmCurrentState current;
  // Read when the comparison asks, not when the callback is made, so a case can still change it
  // after construction.
  bool libraryChanged = true;

  World() {
    settings.Win32LibraryFiles = {u"C:\\w.dll"};
    settings.ZVLibraryFiles = {u"C:\\p\\shop\\shop.zvl"};
    settings.ResourceFiles = {{u"a.txt", 0, 0}, {u"res\\", 1, 0}};
    // base.zvl is a target library but not one of the project's own, so touching it can affect no
    // group but the target library list.
    current.Libraries = {u"C:\\p\\shop\\shop.zvl", u"C:\\p\\shop\\base.zvl"};
    current.ReferenceAssemblies = {u"C:\\ref.dll"};
    current.ApplicationLibrary = u"C:\\p\\shop\\shop.zvl";
    // Captures this object's address. A copied World would keep asking the one it was copied from,
    // so it is built in place and not copied.
    current.LibraryChangedSince = [this](auto&, auto&, bool, bool) { return libraryChanged; };
    // The folder "res\" gets no time. It is recorded with a zero time and found without one again,
    // which compares as unchanged.
    for (const char16_t* file : {u"C:\\w.dll", u"C:\\p\\shop\\shop.zvl", u"C:\\p\\shop\\base.zvl", u"C:\\ref.dll",
                                 u"C:\\p\\shop\\a.txt"})
      env.WriteTimes[file] = kThen;
  }
  // Takes the present state as the last deployment, passing it through the written XML so that the
  // comparison gets what a real reading would give. It has to run before a case makes its change.
  WinFrmDeployedInfo record() {
    WinFrmProjectSettings recorded = settings;
    // Set on the copy alone. The project's own list stays empty, and the cases still compare as
    // current because the present assemblies come from the current state.
    recorded.ReferenceAssemblyFiles = current.ReferenceAssemblies;
    // Each name is followed by a semicolon; the last one does not add an empty library to the
    // record.
    std::u16string list;
    for (const std::u16string& library : current.Libraries)
      list += library + u";";
    WinFrmDeployedInfo info;
    // An EXPECT is used because the ASSERT macros return without a value, which a function with a
    // result does not allow.
    EXPECT_TRUE(ReadDeployedInfoXml(WriteDeployedInfoXml(recorded, list, kThen, env), info, env));
    return info;
  }
};

TEST(WinFrmOutOfDate, ComparesGroupByGroup) {
  struct Case {
    const char* name;
    std::function<void(World&)> change;
    // Holds the lines expected after the prefix, in the order in which the comparison reports the
    // groups, not the order of the changes.
    const char* changes;  // none: current
  } cases[] = {
      {"nothing changed", [](World&) {}, nullptr},
      {"debug symbols", [](World& w) { w.settings.EnableDebugSymbol = 0; }, "DebugSymbol state\n"},
      {"all three build flags",
       [](World& w) { w.settings.EnableDebugSymbol = 0; w.settings.DebugBuild = 0; w.settings.FullBuild = 1; },
       "DebugSymbol state\nDebug/Release build type\nIncremental/Full rebuild mode\n"},
      {"exe and output path",
       [](World& w) { w.settings.ExeFileName = u"other.exe"; w.settings.OutputPath = u"D:\\o"; },
       "Application exe name\nDeploy output path\n"},
      {"exe name in another case", [](World& w) { w.settings.ExeFileName = u"SHOP.EXE"; }, nullptr},
      {"library list count", [](World& w) { w.current.Libraries.pop_back(); }, "Target LibList count\n"},
      {"project libraries", [](World& w) { w.settings.ZVLibraryFiles = {u"C:\\x.zvl"}; }, "Project ZVD file list\n"},
      {"win32 dll time", [](World& w) { w.env.WriteTimes[u"C:\\w.dll"] = kLater; }, "Win32 DLLs\n"},
      {"win32 dll unreadable", [](World& w) { w.env.WriteTimes.erase(u"C:\\w.dll"); }, "Win32 DLLs\n"},
      {"assembly added", [](World& w) { w.current.ReferenceAssemblies.push_back(u"C:\\two.dll"); }, ".NET assemblies\n"},
      {"resource time", [](World& w) { w.env.WriteTimes[u"C:\\p\\shop\\a.txt"] = kLater; }, "Resource files\n"},
      {"resources reordered", [](World& w) { std::swap(w.settings.ResourceFiles[0], w.settings.ResourceFiles[1]); },
       nullptr},
      {"resource renamed", [](World& w) { w.settings.ResourceFiles[1].FileName = u"other\\"; }, "Resource files\n"},
      {"version text", [](World& w) { w.settings.CompanyName = u"New"; }, "Version information\n"},
      {"assembly version", [](World& w) { w.settings.AssemblyVersion.Build = 9; }, "Version information\n"},
      {"library touched but unchanged", [](World& w) {
         // A newer time alone does not make a library out of date: LibraryChangedSince has the
         // last word. It answers true by default, yet "nothing changed" stays current, so its
         // answer matters only once a time differs.
         w.env.WriteTimes[u"C:\\p\\shop\\base.zvl"] = kLater;
         w.libraryChanged = false;
       }, nullptr},
      {"library changed", [](World& w) { w.env.WriteTimes[u"C:\\p\\shop\\base.zvl"] = kLater; }, "Target Library List\n"},
  };
  for (const Case& c : cases) {
    // A new World for each case, so that no change reaches the next one.
    World w;
    WinFrmDeployedInfo recorded = w.record();
    c.change(w);
    std::u16string changes;
    bool outOfDate = IsDeploymentOutOfDate(w.settings, recorded, w.current, w.env, changes);
    EXPECT_EQ(c.changes != nullptr, outOfDate) << c.name;
    // The prefix is written even when nothing has changed, so the returned flag, not an empty
    // text, tells whether the deployment is current.
    EXPECT_EQ(std::string("Project Changes: ") + (c.changes ? c.changes : ""), Narrow(changes)) << c.name;
  }
}

TEST(WinFrmOutOfDate, UnreadRecordIsOutOfDate) {
  World w;
  // Never filled by a reader, so it is not marked as loaded. The comparison then gives its own
  // message in place of the prefix and the groups.
  WinFrmDeployedInfo unread;
  std::u16string changes;
  EXPECT_TRUE(IsDeploymentOutOfDate(w.settings, unread, w.current, w.env, changes));
  EXPECT_EQ("Found errors while reading deployed information.", Narrow(changes));
}

}  // namespace
