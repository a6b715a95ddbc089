// The Web Forms build's stages against a recording host: which batches run where, in which
// order, and how each exit code, a cancel and the setup package's copy are judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/build/BatchQuoting.h"
#include "build/Build.h"

namespace {

// Each UTF-16 unit is cut to its low byte: U+0444 becomes "D" (0x44). Expectations about such
// paths therefore have to pass through this function too, or they would not match the recorded
// events.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Plays the build's surroundings in memory. A test sets the existing folders, file contents, exit
// codes and failures before the run, and afterwards reads what the build did from Events, Files,
// Batches and the recorded argument maps. Nothing touches the disk or starts a process.
class RecordingHost final : public BuildHost {
public:
  // Folders that exist: those a test puts in beforehand, such as _inc_src, and those the build
  // makes.
  std::set<std::u16string> Existing;
  // File contents by full path. Both the build and the simulated translator write here, and a test
  // may put in a file for the build to read.
  std::map<std::u16string, std::string> Files;
  std::map<std::u16string, std::int32_t> ExitCodes;  // by batch name; missing: 0
  std::u16string CancelAt;                             // batch whose run is cancelled
  // Fails every copy of a run, the translator's log as well as the finished package.
  bool FailCopy = false;
  // One line per recorded call, in call order; the order checks compare positions in it.
  std::vector<std::string> Events;

  // Leaves no event, so a test finds a made folder through Existing.
  bool MakeFolder(const std::u16string& path) override {
    Existing.insert(path);
    return true;
  }
  bool Exists(const std::u16string& path) override { return Existing.count(path) || Files.count(path); }
  // Records the removal but leaves Existing and Files as they are, so a test can still see after
  // the run that a removed folder had been made.
  void RemoveTree(const std::u16string& path) override { Events.push_back("rmtree " + narrow(path)); }
  // The event is recorded even for a file that is not there; the false result then lets the build
  // log its "Cannot delete" warning.
  bool RemoveFile(const std::u16string& path) override {
    Events.push_back("rm " + narrow(path));
    return Files.erase(path) > 0;
  }
  // Neither looks for the source nor adds the target to Files; a copy shows in Events alone.
  bool CopyOneFile(const std::u16string& from, const std::u16string& to) override {
    Events.push_back("copy " + narrow(from) + " " + narrow(to));
    return !FailCopy;
  }
  std::map<std::u16string, AssemblyInfoArguments> AssemblyInfos;
  std::map<std::u16string, BuildFileSetValues> ProjectInfos;
  // The values are kept under the full path and not as file content, so tests compare single
  // fields instead of generated text.
  bool WriteAssemblyInfo(const std::u16string& folder, const std::u16string& name,
                         const AssemblyInfoArguments& values) override {
    AssemblyInfos[folder + u"\\" + name] = values;
    return true;
  }
  bool WriteProjectInfo(const BuildFileSetValues& values, const std::u16string& path) override {
    ProjectInfos[path] = values;
    return true;
  }
  std::u16string BuildCall(bool debug) override { return debug ? u"debug" : u"release"; }
  bool WriteBytes(const std::u16string& path, const std::string& bytes) override {
    Files[path] = bytes;
    return true;
  }
  // A file that is missing from Files gives false and leaves `bytes` untouched.
  bool ReadBytes(const std::u16string& path, std::string& bytes) override {
    auto found = Files.find(path);
    if (found == Files.end())
      return false;
    bytes = found->second;
    return true;
  }
  std::u16string FailWrite;  // a batch whose file cannot be written
  bool WriteBatch(const std::u16string& path, const std::vector<std::u16string>& lines) override {
    // The name is compared with the end of the path, so "runzv2cs.bat" also matches
    // "C:\p\_build\shop\runzv2cs.bat". The refusal comes before anything is stored: the batch then
    // shows neither in Files nor in Batches.
    if (!FailWrite.empty() && path.size() > FailWrite.size() && path.substr(path.size() - FailWrite.size()) == FailWrite)
      return false;
    // The entry in Files lets the build find and remove the batch like any other file; its real
    // lines are in Batches.
    Files[path] = std::to_string(lines.size()) + " lines";
    Batches[path] = lines;
    return true;
  }
  std::map<std::u16string, std::vector<std::u16string>> Batches;
  std::set<std::u16string> Unsayable;  // texts the batch's code page lacks
  bool Sayable(const std::u16string& text) override { return BatchQuotable(text) && !Unsayable.count(text); }
  std::map<std::u16string, std::u16string> ShortForms;  // paths the code page lacks, by their short forms
  // A short form goes before the check of the path itself. The empty result means that no batch
  // can name the path, which the build answers by refusing the run.
  std::u16string BatchPath(const std::u16string& path) override {
    if (const auto found = ShortForms.find(path); found != ShortForms.end())
      return found->second;
    return Sayable(path) ? path : std::u16string();
  }
  std::set<std::u16string> Stale;  // outputs an earlier run left
  // Every output counts as new unless a test lists it in Stale, whether or not Files holds it.
  bool WrittenSinceStart(const std::u16string& path) override {
    Events.push_back("new? " + narrow(path));
    return !Stale.count(path);
  }
  // The server check succeeds unless a test changes Result; tests also replace WebRoot and
  // SiteName here to bring in paths and texts from the server's side.
  IisCheckOutcome Check{kIisCheckOk,
                        {false, u"build01", u"80", 7, u"C:\\Windows\\system32\\inetsrv", u"Default Web Site",
                         u"C:\\inetpub\\wwwroot"}};
  IisCheckOutcome CheckServer(const std::u16string& serverName) override {
    Events.push_back("check " + narrow(serverName));
    return Check;
  }
  int Temporary = 0;
  // The names follow the order of the requests: the first is zvA, the fifth zvE ('A' + 4). Tests
  // name such files literally, so one more request earlier in the build shifts the letters they
  // expect.
  std::u16string TempName(const char16_t* extension) override {
    return u"zv" + std::u16string(1, static_cast<char16_t>(u'A' + Temporary++)) + u".tmp" + extension;
  }
  RunOutcome RunCommand(const std::u16string& folder, const std::u16string& parameters) override {
    // The batch name is what stands between the first two double quotes of the command's
    // parameters.
    const size_t start = parameters.find(u'"') + 1;
    const std::u16string batch = parameters.substr(start, parameters.find(u'"', start) - start);
    Events.push_back("run " + narrow(batch) + " in " + narrow(folder));
    // The event is already recorded here, so a cancelled batch still counts among the runs.
    if (batch == CancelAt)
      return {true, 0};
    auto code = ExitCodes.find(batch);
    // What the translator leaves behind.
    if (batch == u"runzv2cs.bat" && (code == ExitCodes.end() || code->second == 0)) {
      // Left by a successful translation only. The fragments hold just what the build's later
      // edits look for: a place for the application settings, the debug attribute, and the comment
      // that marks where the script files go.
      Files[folder + u"\\web.config"] = "\t</appSettings>\n<compilation defaultLanguage=\"c#\" debug=\"true\">\n";
      Files[folder + u"\\default.aspx"] = "<%-- User Defined JavaScript Files --%>\n";
      Files[folder + u"\\build.bat"] = "@echo off\r\n";
      // The two bytes are a UTF-16 little-endian byte order mark, a log without any text.
      Files[folder + u"\\log.txt"] = "\xFF\xFE";
    }
    return {false, code == ExitCodes.end() ? 0 : code->second};
  }
  RunOutcome RunProgram(const std::u16string& program, const std::u16string&) override {
    Events.push_back("program " + narrow(program));
    // The exit code is looked up under the fixed key "ltcspy", whatever program was asked for.
    auto code = ExitCodes.find(u"ltcspy");
    return {false, code == ExitCodes.end() ? 0 : code->second};
  }
  // Polling reports no cancel, so CancelAt is the one way for a test to cancel a run.
  bool Cancelled() override { return false; }
  std::string NewGuid() override { return "00000000-0000-0000-0000-000000000001"; }
  // The text is kept as it comes. The build's log lines end with "\n", so expectations that begin
  // with "log " need it, while those for stages and errors have none.
  void Log(const std::u16string& line) override { Events.push_back("log " + narrow(line)); }
  void Stage(const std::u16string& line) override { Events.push_back("stage " + narrow(line)); }
  void Error(const std::u16string& text) override { Events.push_back("error " + narrow(text)); }
  void Warning(const std::u16string& text) override { Events.push_back("warning " + narrow(text)); }
  void CompilerErrors(const std::u16string& path) override { Events.push_back("compiler " + narrow(path)); }
  // Stands where the post-build commands run; a false result has to stop the build before the
  // package is made.
  bool AfterAssemblies() override {
    Events.push_back("after assemblies");
    return !FailAfterAssemblies;
  }
  bool FailAfterAssemblies = false;

  // Compares whole events. A check that something was not said is only worth something if its text
  // is spelled exactly as the build would say it.
  bool Has(const std::string& event) const {
    for (const std::string& e : Events)
      if (e == event)
        return true;
    return false;
  }
  // The batches that were started, in order, as "<batch> in <folder>": the four characters of "run
  // " are cut off. Programs are recorded with another prefix and do not appear.
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    for (const std::string& e : Events)
      if (e.rfind("run ", 0) == 0)
        runs.push_back(e.substr(4));
    return runs;
  }
};

// A setup build that the tests vary. DebugBuild and FullBuild keep their defaults, with which the
// build behaves as an incremental debug build. The package's final place lies outside the build
// folder, so it has to be copied there.
WebFormBuildInput input() {
  WebFormBuildInput in;
  in.BuildFolder = u"C:\\p\\_build";
  in.ApplicationName = u"shop";
  in.ToolHome = u"C:\\zv";
  in.BuildSetupFile = true;
  in.SetupFileName = u"C:\\out\\shop.msi";
  in.JavaScriptFiles = {u"C:\\js\\a.js"};
  in.ConfigSettings = {{u"mine", u"1"}};
  return in;
}

TEST(WebFormBuild, SetupBuildRunsEveryStageInOrder) {
  RecordingHost host;
  // With _inc_src present the build stays incremental, and folder copies run before the
  // translation as well as after it.
  host.Existing.insert(u"C:\\p\\_build\\_inc_src");
  EXPECT_EQ(BuildResult::Succeeded, RunWebFormBuild(input(), host));
  EXPECT_EQ((std::vector<std::string>{"temp_dircopy.bat in C:\\p\\_build", "temp_dircopy.bat in C:\\p\\_build",
                                      "runzv2cs.bat in C:\\p\\_build\\shop", "temp_dircopy.bat in C:\\p\\_build",
                                      "temp_dircopy.bat in C:\\p\\_build", "mymkmsi.bat in C:\\p\\_build",
                                      "compilewix.bat in C:\\p\\_build"}),
            host.Runs());
  EXPECT_TRUE(host.Has("program C:\\zv\\bin\\ltcspy.exe "));
  // The position of the first such event; a missing one gives the position past the end. As the
  // smaller side of EXPECT_LT a missing event therefore fails the check, but as the larger side it
  // does not. The batch on the larger side below is already known to have run from the list above.
  const auto at = [&](const std::string& event) {
    return std::find(host.Events.begin(), host.Events.end(), event) - host.Events.begin();
  };
  EXPECT_LT(at("rmtree C:\\p\\_build\\_setup_"), at("run mymkmsi.bat in C:\\p\\_build"))
      << "an earlier package's setup folder is removed first";
  // The compile batch hands productlist.wixobj to light, so an earlier build's object file must be
  // gone before the package is made.
  EXPECT_LT(at("rm C:\\p\\_build\\productlist.wixobj"), at("run mymkmsi.bat in C:\\p\\_build"));
  EXPECT_TRUE(host.Has("log Generating Zolvar .NET assemblies succeeded.\n"));
  EXPECT_TRUE(host.Has("copy C:\\p\\_build\\shop.msi C:\\out\\shop.msi"));
  EXPECT_TRUE(host.Has("rm C:\\p\\_build\\shop.msi")) << "the copied package leaves the build folder";
  const std::string config = host.Files[u"C:\\p\\_build\\shop\\web.config"];
  EXPECT_NE(std::string::npos, config.find("<add key=\"mine\" value=\"1\" />")) << config;
  EXPECT_NE(std::string::npos, config.find("debug=\"true\"")) << "a debug build keeps it";
  // The script is named by its file name alone: "C:\js\a.js" gives "a.js".
  EXPECT_NE(std::string::npos, host.Files[u"C:\\p\\_build\\shop\\default.aspx"].find("src=\"a.js\""));
  EXPECT_EQ(u"shop", host.ProjectInfos[u"C:\\p\\_build\\projectinfo.txt"].VirtualDirectoryName);
}

// Codes 1 to 5 have messages of their own, and code 2 passes on the compiler's output file instead
// of a text. Others are reported by number: -2 in decimal, but -1073741819 as 0xC0000005
// (4294967296 - 1073741819 = 3221225477), the Windows status of an access violation, and as an
// abnormal end.
TEST(WebFormBuild, ExitCodesOfTheTranslation) {
  struct Case {
    std::int32_t code;
    const char* event;
  } cases[] = {{1, "error The translation of the application to C# failed: see DeployLog.txt."},
               {2, "compiler C:\\p\\_build\\csc_output_file_name.txt"},
               {3, "error Cannot find C# compiler executable \"csc.exe\". Please check if the .NET Framework is installed."},
               {4, "error Cannot find manifest tool executable \"mt.exe\". Please check if the .NET SDK is installed."},
               {5, "error Error: The translation batch could not rename AssemblyInfo.bak to AssemblyInfo.cs; see "
                   "DeployLog.txt."},
               {9009, "error The translation batch ended with exit code 9009."},
               {-2, "error The translation batch ended with exit code -2."},
               {-1073741819, "error Error: runzv2cs.bat ended abnormally (exit code 0xC0000005); the deployment stopped "
                             "there. See DeployLog.txt."}};
  for (const Case& c : cases) {
    // A new host for each code, since events pile up in a host and would let one case satisfy the
    // next.
    RecordingHost host;
    host.ExitCodes[u"runzv2cs.bat"] = c.code;
    EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(input(), host)) << c.code;
    EXPECT_TRUE(host.Has(c.event)) << c.code;
    EXPECT_TRUE(host.Has("log Error: Generating Zolvar .NET assemblies failed.\n")) << c.code;
    EXPECT_FALSE(host.Has("log Generating the MSI file succeeded.\n")) << "nothing after a failed translation";
  }
}

// The paths a run would make are worked out before anything runs: a build folder, web root or
// setup folder whose paths the tools cannot take refuses the run, naming the folder.
TEST(WebFormBuild, FoldersTooDeepForTheToolsAreRefusedBeforeAnythingRuns) {
  // The build folder has 5 + 214 + 7 = 226 characters, and 239 with "\shop12345678". Windows'
  // classic path limit of 260 counts the closing null, so a path of 260 characters is just one too
  // long.
  const std::u16string deep = u"C:\\L\\" + std::u16string(214, u'x') + u"\\_build";  // the staging's program database: 260
  struct Case {
    const char* name;
    std::u16string build, webRoot, setup;
    bool refused;
    // The folder the message names: the staging folder for a deep build folder, the web root
    // itself, or the package's folder with its closing backslash.
    std::u16string folder;
  } cases[] = {
      {"build folder", deep, u"C:\\w", u"", true, deep + u"\\shop12345678"},
      {"shorter build folder", u"C:\\L\\" + std::u16string(150, u'x') + u"\\_build", u"C:\\w", u"", false, u""},
      {"web root", u"C:\\p\\_build", u"C:\\" + std::u16string(226, u'w'), u"", true, u"C:\\" + std::u16string(226, u'w')},
      {"setup folder", u"C:\\p\\_build", u"", u"C:\\" + std::u16string(250, u'o') + u"\\shop12345678.msi", true,
       u"C:\\" + std::u16string(250, u'o') + u"\\"},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    WebFormBuildInput in = input();
    in.ApplicationName = u"shop12345678";
    in.BuildFolder = c.build;
    // A case with a setup path is a package build; the others deploy to a server, where the web
    // root counts.
    in.BuildSetupFile = !c.setup.empty();
    in.SetupFileName = c.setup;
    host.Check.Facts.WebRoot = c.webRoot;
    const BuildResult result = RunWebFormBuild(in, host);
    if (!c.refused) {
      EXPECT_EQ(BuildResult::Succeeded, result) << c.name;
      continue;
    }
    EXPECT_EQ(BuildResult::Failed, result) << c.name;
    // Only the start of the message is compared, up to the folder and the reason; what follows may
    // vary.
    const std::string said = "error Error: The folder \"" + narrow(c.folder) + "\" is too deep for a deployment";
    EXPECT_TRUE(std::any_of(host.Events.begin(), host.Events.end(),
                            [&](const std::string& e) { return e.rfind(said, 0) == 0; }))
        << c.name << ": " << (host.Events.empty() ? "" : host.Events.back());
    EXPECT_TRUE(host.Runs().empty()) << c.name;
    EXPECT_FALSE(host.Has("program C:\\zv\\bin\\ltcspy.exe ")) << c.name;
    // MakeFolder would have put the staging folder into Existing, so its absence shows that the
    // refusal came before the first change.
    EXPECT_FALSE(host.Existing.count(c.build + u"\\shop12345678")) << c.name << ": no staging folder made";
  }
}

// Every setting of the Version, Sign and Security pages reaches the files the translator reads.
TEST(WebFormBuild, TranslatorInputCarriesEverySetting) {
  WebFormBuildInput in = input();
  in.DebugBuild = false;
  in.LibraryList = u"C:\\p\\shop.zvl";
  in.TargetBaseName = u"shop";
  in.AssemblyFiles = {u"C:\\r\\one.dll", u"C:\\r\\two.dll"};
  // The values differ from field to field, so two settings exchanged on the way would be noticed.
  // The last one, true, is SignAssembly.
  in.AssemblyInfo = {u"Shop", u"ACME", u"Orders", u"(c) 2026", u"1.2.3.4", u"5.6.7.8", u"9.10.11.12", true};
  in.EnableDebugSymbol = true;
  in.DashesInIdentifiers = true;
  in.StrongnameKeyfile = u"C:\\keys\\shop.snk";
  in.DelaySignOnly = true;
  in.KeyContainerName = u"box";
  in.PermissionSet = u"<IPermission class=\"A\"/>\n<IPermission class=\"B\"/>\n";
  RecordingHost host;
  ASSERT_EQ(BuildResult::Succeeded, RunWebFormBuild(in, host));
  // The values go into AssemblyInfo.bak, which the translation batch renames to AssemblyInfo.cs.
  // Had nothing been written, the lookup would make an empty entry and the first comparison would
  // fail.
  const AssemblyInfoArguments& a = host.AssemblyInfos[u"C:\\p\\_build\\shop\\AssemblyInfo.bak"];
  EXPECT_EQ(u"Shop", a.ProductName);
  EXPECT_EQ(u"ACME", a.CompanyName);
  EXPECT_EQ(u"Orders", a.Description);
  EXPECT_EQ(u"(c) 2026", a.Copyright);
  EXPECT_EQ(u"1.2.3.4", a.AssemblyVersion);
  EXPECT_EQ(u"5.6.7.8", a.FileVersion);
  EXPECT_EQ(u"9.10.11.12", a.ProductVersion);
  EXPECT_TRUE(a.SignAssembly);
  const BuildFileSetValues& v = host.ProjectInfos[u"C:\\p\\_build\\projectinfo.txt"];
  EXPECT_EQ(0, v.Kind);
  EXPECT_EQ(u"C:\\p\\shop.zvl", v.Libraries);
  EXPECT_EQ(u"shop", v.TargetBaseName);
  EXPECT_FALSE(v.DebugBuild);
  EXPECT_TRUE(v.EnableDebugSymbol);
  EXPECT_TRUE(v.DashesInIdentifiers);
  EXPECT_EQ(u"C:\\p\\_build\\shop", v.OutputFolder);
  // Several assemblies are passed as one text, joined by semicolons.
  EXPECT_EQ(u"C:\\r\\one.dll;C:\\r\\two.dll", v.ReferenceAssemblies);
  EXPECT_EQ(u"C:\\keys\\shop.snk", v.StrongnameKeyfile);
  EXPECT_TRUE(v.DelaySignOnly);
  EXPECT_EQ(u"box", v.KeyContainerName);
  EXPECT_EQ(u"C:\\p\\_build\\shop\\securityperms.txt", v.SecurityFile);
  // The file serves the translation and goes after it. It was in Files, so the removal succeeds
  // and no warning is logged.
  EXPECT_TRUE(host.Has("rm C:\\p\\_build\\shop\\securityperms.txt"));
  EXPECT_FALSE(host.Has("log Warning: Cannot delete the C:\\p\\_build\\shop\\securityperms.txt file.\n"));

  // The permission set as it was written, its line feeds as CR LF.
  RecordingHost kept;
  // A successful run removes securityperms.txt. Failing the translation stops the build before
  // that, so the file's content can still be read.
  kept.ExitCodes[u"runzv2cs.bat"] = 1;
  RunWebFormBuild(in, kept);
  EXPECT_EQ("<IPermission class=\"A\"/>\r\n<IPermission class=\"B\"/>\r\n",
            kept.Files[u"C:\\p\\_build\\shop\\securityperms.txt"]);

  // Without custom security there is no file, and the translator is told of none.
  in.PermissionSet.clear();
  RecordingHost plain;
  ASSERT_EQ(BuildResult::Succeeded, RunWebFormBuild(in, plain));
  EXPECT_EQ(u"", plain.ProjectInfos[u"C:\\p\\_build\\projectinfo.txt"].SecurityFile);
  EXPECT_EQ(0u, plain.Files.count(u"C:\\p\\_build\\shop\\securityperms.txt"));
  // The removal is tried even when no file was written; the host answers false, and the warning is
  // expected here.
  EXPECT_TRUE(plain.Has("log Warning: Cannot delete the C:\\p\\_build\\shop\\securityperms.txt file.\n"));
}

// After a translation the build's own files leave the staging folder (and so the web root and
// the package), and the translator's log goes where the IDE reads it.
// The kept sources of an incremental build hold the last build's AssemblyInfo.cs, which the
// batch's rename would not replace: it goes before the batch runs.
TEST(WebFormBuild, IncrementalBuildTakesTheNewAssemblyInformation) {
  RecordingHost host;
  host.Existing.insert(u"C:\\p\\_build\\_inc_src");
  ASSERT_EQ(BuildResult::Succeeded, RunWebFormBuild(input(), host));
  const auto at = [&](const std::string& event) {
    return std::find(host.Events.begin(), host.Events.end(), event) - host.Events.begin();
  };
  const auto restored = at("log Copying files from _inc_src to shop succeeded.\n");
  // The host's batches copy nothing, so AssemblyInfo.cs is not in Files; what counts is that its
  // removal is asked for between the restoring and the translation.
  const auto removed = at("rm C:\\p\\_build\\shop\\AssemblyInfo.cs");
  EXPECT_LT(restored, removed);
  EXPECT_LT(removed, at("run runzv2cs.bat in C:\\p\\_build\\shop"));
}

TEST(WebFormBuild, SuccessRemovesTheBuildFilesAndKeepsTheTranslatorLog) {
  RecordingHost host;
  ASSERT_EQ(BuildResult::Succeeded, RunWebFormBuild(input(), host));
  // The first file is written by the build itself, the second by the simulated translator. Both
  // are in Files, so their removal succeeds without a warning.
  for (const char* file : {"runzv2cs.bat", "build.bat"}) {
    EXPECT_TRUE(host.Has(std::string("rm C:\\p\\_build\\shop\\") + file)) << file;
    EXPECT_FALSE(host.Has(std::string("log Warning: Cannot delete the C:\\p\\_build\\shop\\") + file + " file.\n"));
    EXPECT_EQ(0u, host.Files.count(u"C:\\p\\_build\\shop\\" + std::u16string(file, file + std::char_traits<char>::length(file))));
  }
  EXPECT_TRUE(host.Has("copy C:\\p\\_build\\shop\\log.txt C:\\p\\_build\\log.txt"));
  EXPECT_FALSE(host.Has("log Warning: Cannot copy the log.txt file to the target directory.\n"));

  RecordingHost noLog;
  // This makes the package's copy fail too, so the run's result is not looked at, just the warning
  // about the log.
  noLog.FailCopy = true;
  RunWebFormBuild(input(), noLog);
  EXPECT_TRUE(noLog.Has("log Warning: Cannot copy the log.txt file to the target directory.\n"));
}

TEST(WebFormBuild, IncrementalStateDecidesAFullBuild) {
  RecordingHost host;  // no _inc_src: the debug build becomes a full one
  // The message for code 130 depends on the kind of build: an incremental one blames the files
  // kept from before, a full one must not.
  host.ExitCodes[u"runzv2cs.bat"] = 130;
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(input(), host));
  EXPECT_FALSE(host.Has("error Error: Some files generated before may be damaged or missing, try a full build."))
      << "a build switched to full does not blame earlier files";
  // The switch to a full build also has to reach the translator, which reads it from
  // projectinfo.txt.
  EXPECT_TRUE(host.ProjectInfos[u"C:\\p\\_build\\projectinfo.txt"].IsFullBuild);

  RecordingHost incremental;
  incremental.Existing.insert(u"C:\\p\\_build\\_inc_src");
  incremental.ExitCodes[u"runzv2cs.bat"] = 130;
  RunWebFormBuild(input(), incremental);
  EXPECT_TRUE(incremental.Has("error Error: Some files generated before may be damaged or missing, try a full build."));

  WebFormBuildInput full = input();
  full.FullBuild = true;
  RecordingHost fullHost;
  RunWebFormBuild(full, fullHost);
  EXPECT_EQ("runzv2cs.bat in C:\\p\\_build\\shop", fullHost.Runs().front()) << "a full build restores nothing";
}

TEST(WebFormBuild, CancelFailedCopyAndServerDeployments) {
  RecordingHost cancelled;
  cancelled.CancelAt = u"runzv2cs.bat";
  EXPECT_EQ(BuildResult::Cancelled, RunWebFormBuild(input(), cancelled));

  RecordingHost copy;
  copy.FailCopy = true;
  // The package was built, but a run that cannot put it in its place fails. The file in the build
  // folder is then the one good copy, hence no removal.
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(input(), copy));
  EXPECT_FALSE(copy.Has("rm C:\\p\\_build\\shop.msi")) << "the package is kept";

  RecordingHost commands;
  commands.FailAfterAssemblies = true;
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(input(), commands));
  // The copy after the translation is the last batch; mymkmsi.bat would be next.
  EXPECT_EQ("temp_dircopy.bat in C:\\p\\_build", commands.Runs().back()) << "no setup after a failed post-build command";

  RecordingHost light;
  light.ExitCodes[u"compilewix.bat"] = 1;
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(input(), light));
  EXPECT_TRUE(light.Has("log Error: Generating the MSI file failed.\n"));

  WebFormBuildInput unsafe = input();
  // In a batch "&" separates commands, so a name with it is refused before any batch is started.
  unsafe.ApplicationName = u"a&b";
  RecordingHost refused;
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(unsafe, refused));
  EXPECT_TRUE(refused.Runs().empty());

  RecordingHost findings;
  // The checker's exit code and its output file are both needed here: each finding in the file
  // becomes a warning, with its line end removed.
  findings.ExitCodes[u"ltcspy"] = 3;
  findings.Files[u"C:\\p\\_build\\ltcspy_output_file.txt"] = "a.zvl: column \"class\"\r\n";
  EXPECT_EQ(BuildResult::Succeeded, RunWebFormBuild(input(), findings)) << "findings do not fail the build";
  EXPECT_TRUE(findings.Has("warning a.zvl: column \"class\""));
}

// Without a setup file the build deploys to the named server. The port belongs to the name and
// reaches the server check as "localhost:8080".
WebFormBuildInput serverInput() {
  WebFormBuildInput in = input();
  in.BuildSetupFile = false;
  in.ServerName = u"localhost:8080";
  return in;
}

TEST(WebFormBuild, ServerDeploymentAfterTheServerCheck) {
  RecordingHost host;
  host.Existing.insert(u"C:\\p\\_build\\_inc_src");
  EXPECT_EQ(BuildResult::Succeeded, RunWebFormBuild(serverInput(), host));
  const auto at = [&](const std::string& event) {
    return std::find(host.Events.begin(), host.Events.end(), event) - host.Events.begin();
  };
  // The server is checked ahead of everything that takes time, even ahead of the program that
  // looks through the libraries.
  EXPECT_LT(at("stage Checking IIS server..."), at("check localhost:8080"));
  EXPECT_LT(at("check localhost:8080"), at("program C:\\zv\\bin\\ltcspy.exe "));
  EXPECT_LT(at("stage Copying to IIS server..."), at("run deploywebapptoserver.bat in C:\\p\\_build"));
  EXPECT_EQ("deploywebapptoserver.bat in C:\\p\\_build", host.Runs().back());
  // The success line has to be the very last event, so the question whether the output is new
  // comes before it.
  EXPECT_EQ("log Deploying Zolvar .NET assemblies succeeded.\n", host.Events.back());
  // The letters come from the order of the requests for temporary names: zvA is the first, zvB the
  // second, zvE the fifth.
  for (const char16_t* file : {u"deploytoserver.bat", u"createvdir_shop.bat", u"zvA.tmp.vbs", u"zvB.tmp.bat",
                               u"zvE.tmp.bat", u"deploywebapptoserver.bat"})
    EXPECT_TRUE(host.Batches.count(u"C:\\p\\_build\\" + std::u16string(file))) << narrow(file);
  EXPECT_FALSE(host.Has("rm C:\\p\\_build\\shop.msi")) << "no setup package for a server";

  // Only 0 is success: the batch ends with the failure it recorded.
  for (std::int32_t code : {1, 2, 9009, -1}) {
    RecordingHost failing;
    failing.ExitCodes[u"deploywebapptoserver.bat"] = code;
    EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(serverInput(), failing)) << code;
    EXPECT_EQ("log Error: Deploying Zolvar .NET assemblies failed.\n", failing.Events.back()) << code;
  }
  RecordingHost cancelled;
  cancelled.CancelAt = u"deploywebapptoserver.bat";
  EXPECT_EQ(BuildResult::Cancelled, RunWebFormBuild(serverInput(), cancelled));
}

TEST(WebFormBuild, ServerCheckFailuresStopBeforeTheBuild) {
  struct Case {
    int result;
    std::vector<std::string> errors;
  } const cases[] = {
      {kIisCheckNoInformation,
       {"error Failed to get IIS information on the IIS server. Possible reasons include:",
        "error      1. The server is currently unavailable.",
        "error      2. Current user does not have administrative privileges on the server. ",
        "error      3. IIS is not installed on the server."}},
      {kIisCheckNoSite, {"error IIS is not accessible. Please check server address and port number."}},
      {kIisCheckUnknownServer, {"error Cannot find server \"localhost\" on network."}},
      {kIisCheckQueryFailed, {"error Error:The RPC Server is unavailable."}},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    host.Check.Result = c.result;
    EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(serverInput(), host)) << c.result;
    // Collecting every error and comparing the lists also catches a message too many, which a
    // search for single events would miss.
    std::vector<std::string> errors;
    for (const std::string& e : host.Events)
      if (e.rfind("error ", 0) == 0)
        errors.push_back(e);
    EXPECT_EQ(c.errors, errors) << c.result;
    EXPECT_TRUE(host.Runs().empty()) << "nothing is built for a server that failed its check";
    EXPECT_FALSE(host.Has("program C:\\zv\\bin\\ltcspy.exe "));
  }
  RecordingHost setup;
  RunWebFormBuild(input(), setup);
  EXPECT_FALSE(setup.Has("stage Checking IIS server...")) << "a setup build checks no server";
}

// A batch that cannot be written fails its step, and the step's command is not started.
TEST(WebFormBuild, UnwrittenBatchesFailTheirStep) {
  struct Case {
    bool server;
    const char16_t* batch;
    std::string logged;
  } const cases[] = {
      {false, u"runzv2cs.bat", "log Error: Cannot create the C:\\p\\_build\\shop\\runzv2cs.bat file\n"},
      {false, u"mymkmsi.bat", "log Error: Cannot create the C:\\p\\_build\\mymkmsi.bat file\n"},
      {false, u"compilewix.bat", "log Error: Cannot create the C:\\p\\_build\\compilewix.bat file\n"},
      {true, u"deploytoserver.bat", "log Error: Cannot create the C:\\p\\_build\\deploytoserver.bat file\n"},
      {true, u"zvE.tmp.bat", "log Error: Cannot create the C:\\p\\_build\\zvE.tmp.bat file\n"},
      {true, u"deploywebapptoserver.bat",
       "log Error: Cannot create the C:\\p\\_build\\deploywebapptoserver.bat file\n"},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    host.Existing.insert(u"C:\\p\\_build\\_inc_src");
    host.FailWrite = c.batch;
    EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(c.server ? serverInput() : input(), host)) << narrow(c.batch);
    EXPECT_TRUE(host.Has(c.logged)) << narrow(c.batch);
    // A run's text starts with the batch name, so position 0 would mean that this batch was
    // started.
    for (const std::string& run : host.Runs())
      EXPECT_NE(0u, run.find(narrow(c.batch))) << "a batch that was not written is not run";
    // The batch that changes the server must stay unstarted also when just one of its helper
    // batches could not be written.
    EXPECT_FALSE(host.Has("run deploywebapptoserver.bat in C:\\p\\_build")) << narrow(c.batch);
  }
}

TEST(WebFormBuild, RefusedServerTextsWriteNothing) {
  RecordingHost quote;
  WebFormBuildInput in = serverInput();
  // A double quote would end the quoted path inside a batch line, and there is no way to write it
  // there.
  in.JavaScriptFiles = {u"C:\\js\\a\"b.js"};
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(in, quote));
  EXPECT_EQ("error " + narrow(UnsayableInBatchText(u"C:\\js\\a\"b.js")), quote.Events.back())
      << "refused with a message before anything runs";
  EXPECT_TRUE(quote.Runs().empty());
  EXPECT_FALSE(quote.Batches.count(u"C:\\p\\_build\\deploytoserver.bat")) << "nothing is written";

  RecordingHost site;
  // This text comes from the server's answer, not from the project. Its line break would begin a
  // new line in the batch.
  site.Check.Facts.SiteName = u"Default\r\nWeb Site";
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(serverInput(), site)) << "a server's text is refused as well";
  EXPECT_FALSE(site.Batches.count(u"C:\\p\\_build\\deploywebapptoserver.bat"));
}

}  // namespace

// A path that no batch can hold refuses the run with a message before anything runs.
TEST(WebFormBuild, UnsayablePathsRefuseTheRunFirst) {
  // `text` is both what the host declares unsayable and what the error message has to name.
  struct Case {
    const char* name;
    bool setup;
    std::u16string text;
  } cases[] = {
      {"web root", false, u"C:\\inetpub\\wwwroot"},
      {"resource", true, u"C:\\res\\\u0444.txt"},
      {"script", true, u"C:\\js\\a.js"},
      {"quote in a library", true, u"C:\\l\\a\"b.zvl"},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    WebFormBuildInput in = input();
    in.BuildSetupFile = c.setup;
    // Each case carries this Cyrillic resource path, but the host refuses just the texts listed in
    // Unsayable, so it stops the run in the "resource" case alone.
    in.Resources = {{u"C:\\res\\\u0444.txt", u"r", false}};
    in.ZVLibraryFiles = {u"C:\\l\\a\"b.zvl"};
    // The library path is refused for its double quote even without being listed, so the other
    // cases must do without it; otherwise they would fail for the wrong reason.
    if (std::string(c.name) != "quote in a library")
      in.ZVLibraryFiles.clear();
    host.Unsayable = {c.text};
    EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(in, host)) << c.name;
    EXPECT_TRUE(host.Runs().empty()) << c.name;
    EXPECT_FALSE(host.Has("program C:\\zv\\bin\\ltcspy.exe ")) << c.name;
    EXPECT_TRUE(host.Has("error " + narrow(UnsayableInBatchText(c.text)))) << c.name;
  }
}

// Paths the batches' code page lacks go into the batches by their short forms, for a setup
// package and for a server; the texts that are no paths of this machine are still refused.
TEST(WebFormBuild, ShortFormsStandForPathsTheCodePageLacks) {
  const std::u16string script = u"C:\\\u041f\u0440\u043e\u0435\u043a\u0442\\a.js";
  const std::u16string library = u"C:\\\u041f\u0440\u043e\u0435\u043a\u0442\\shop.zvl";
  const std::u16string root = u"C:\\inetpub\\www \u041f\u0440\u043e\u0435\u043a\u0442";
  // Both kinds of deployment write the script and library paths into their batches; the web root
  // matters for the server alone.
  for (bool setup : {true, false}) {
    RecordingHost host;
    WebFormBuildInput in = setup ? input() : serverInput();
    in.JavaScriptFiles = {script};
    in.ZVLibraryFiles = {library};
    in.InitialCurrentDirectory = u"C:\\\u041f\u0440\u043e\u0435\u043a\u0442";
    // The initial directory is listed as unsayable but gets no entry in ShortForms, unlike the
    // three paths below. That sends the build the other way, over a folder tree.
    host.Unsayable.insert(in.InitialCurrentDirectory);
    host.Check.Facts.WebRoot = root;
    host.Existing.insert(u"C:\\p\\_build\\zvd\\shop.zvd");
    for (const std::u16string* path : {&script, &library, &root})
      host.Unsayable.insert(*path);
    host.ShortForms = {{script, u"C:\\PROEKT~1\\a.js"}, {library, u"C:\\PROEKT~1\\shop.zvl"}, {root, u"C:\\inetpub\\WWWPRO~1"}};
    EXPECT_EQ(BuildResult::Succeeded, RunWebFormBuild(in, host)) << setup;
    // The lines of every batch are joined, because the test asks whether a text is in some batch,
    // not in which one.
    std::string lines;
    for (const auto& [path, batch] : host.Batches)
      for (const std::u16string& line : batch)
        lines += narrow(line) + "\n";
    EXPECT_NE(std::string::npos, lines.find("C:\\PROEKT~1\\a.js")) << lines;
    // The initial current directory is a folder to be made, which has no short name: the batch
    // copies its tree, made in the build folder.
    EXPECT_TRUE(host.Existing.count(u"C:\\p\\_build\\_initial_\\C\\\u041f\u0440\u043e\u0435\u043a\u0442")) << setup;
    EXPECT_NE(std::string::npos, lines.find("xcopy /E /I /H /D /Y \"_initial_\\*.*\" \"")) << lines;
    // A mkdir line would have to spell the folder's name, which the batch's code page cannot.
    EXPECT_EQ(std::string::npos, lines.find("mkdir \"shop_root")) << lines;
    EXPECT_EQ("rmtree C:\\p\\_build\\_initial_", host.Events.back()) << "the tree goes after the run";
    if (!setup) {
      // The application's folder is put after the short form of the whole web root.
      EXPECT_NE(std::string::npos, lines.find("C:\\inetpub\\WWWPRO~1\\shop")) << lines;
    }
  }
  RecordingHost host;
  WebFormBuildInput in = serverInput();
  // The name is unsayable and has no short form to fall back on, so the run is refused before the
  // first batch.
  host.Check.Facts.SiteName = u"Site \u041f";
  host.Unsayable.insert(u"Site \u041f");
  EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(in, host)) << "a site's name has no short form";
  EXPECT_TRUE(host.Runs().empty());
}

// The build folder's tree of the initial current directory goes however the run ends after it
// was made: a failed translation, a cancel.
TEST(WebFormBuild, InitialFolderTreeGoesWhenTheRunStops) {
  // One run is cancelled in the translation, the other fails there; both leave the build by an
  // early end.
  for (bool cancel : {false, true}) {
    RecordingHost host;
    WebFormBuildInput in = input();
    in.InitialCurrentDirectory = u"C:\\\u041f\u0440\u043e\u0435\u043a\u0442";
    host.Unsayable.insert(in.InitialCurrentDirectory);
    if (cancel)
      host.CancelAt = u"runzv2cs.bat";
    else
      host.ExitCodes[u"runzv2cs.bat"] = 1;
    EXPECT_NE(BuildResult::Succeeded, RunWebFormBuild(in, host)) << cancel;
    // Shows that the tree had been made, without which the removal checked next would say little.
    EXPECT_TRUE(host.Existing.count(u"C:\\p\\_build\\_initial_\\C\\\u041f\u0440\u043e\u0435\u043a\u0442")) << cancel;
    EXPECT_EQ("rmtree C:\\p\\_build\\_initial_", host.Events.back()) << cancel;
  }
}

// Batches that end well without their output in place do not make a successful run.
TEST(WebFormBuild, SuccessNeedsTheOutputMadeAnew) {
  for (bool setup : {true, false}) {
    RecordingHost host;
    WebFormBuildInput in = input();
    in.BuildSetupFile = setup;
    // A setup build is judged by the package at its final place, not by the one in the build
    // folder. A server deployment is judged by the application's library below the web root that
    // the server check reported.
    const std::u16string output = setup ? u"C:\\out\\shop.msi" : u"C:\\inetpub\\wwwroot\\shop\\bin\\shop.dll";
    EXPECT_EQ(BuildResult::Succeeded, RunWebFormBuild(in, host)) << setup;
    EXPECT_TRUE(host.Has("new? " + narrow(output))) << setup;
    RecordingHost stale;
    // Every batch still ends with 0 here; the old output alone has to turn the run into a failure.
    stale.Stale = {output};
    EXPECT_EQ(BuildResult::Failed, RunWebFormBuild(in, stale)) << setup;
    EXPECT_TRUE(stale.Has("error " + narrow(NotBuiltText(output)))) << setup;
  }
}
