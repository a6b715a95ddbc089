#include "Build.h"

#include "common/build/BatchQuoting.h"
#include "common/build/RunLimits.h"
#include "CopyBatch.h"
#include "DeployCommands.h"
#include "record/RecordXml.h"
#include "server/ServerDeployment.h"
#include "setup/SetupSources.h"
#include "TranslateBatch.h"
#include "zv/format.h"

namespace {

constexpr const char16_t* kCopyBatch = u"temp_dircopy.bat";
constexpr const char16_t* kLog = u"DeployLog.txt";
constexpr const char16_t* kTranslateBatch = u"runzv2cs.bat";
constexpr const char16_t* kSecurityFile = u"securityperms.txt";
constexpr const char16_t* kInitialFolderTree = u"_initial_";

class Build {
public:
  Build(const WebFormBuildInput& in, BuildHost& host)
      : in_(in), host_(host), staging_(in.BuildFolder + u"\\" + in.ApplicationName), full_(in.FullBuild) {}

  // The run's stages; the build folder's tree of the initial current directory, if one was made,
  // goes however they end.
  BuildResult Run() {
    const BuildResult result = Stages();
    if (!initialLeaf_.empty())
      host_.RemoveTree(in_.BuildFolder + u"\\" + kInitialFolderTree);
    return result;
  }

private:
  BuildResult Stages() {
    if (!IsSafeApplicationName(in_.ApplicationName)) {
      host_.Error(u"The web application name may hold only letters, digits, \"_\" and \"-\".");
      return BuildResult::Failed;
    }
    if (!Fits(BuildPaths()))
      return BuildResult::Failed;
    for (const std::u16string& folder : {in_.BuildFolder, in_.BuildFolder + u"\\Deploy", in_.BuildFolder + u"\\zvd"})
      if (!host_.MakeFolder(folder)) {
        host_.Error(u"Cannot create the folder " + folder + u".");
        return BuildResult::Failed;
      }
    if (!in_.BuildSetupFile) {
      host_.Stage(u"Checking IIS server...");
      const IisCheckOutcome check = host_.CheckServer(in_.ServerName);
      if (check.Result != kIisCheckOk) {
        for (const std::u16string& error : IisCheckErrors(check.Result, in_.ServerName))
          host_.Error(error);
        return BuildResult::Failed;
      }
      server_ = check.Facts;
      if (!server_.IsRemote && !Fits(WebRootPaths()))
        return BuildResult::Failed;
    }
    if (!AllSayable())
      return BuildResult::Failed;
    if (host_.Cancelled())
      return BuildResult::Cancelled;
    if (const BuildResult r = CheckDataControls(); r != BuildResult::Succeeded)
      return r;
    if (host_.Cancelled())
      return BuildResult::Cancelled;
    host_.Stage(u"Generating .NET assembly file...");
    if (const BuildResult r = GenerateAssemblies(); r != BuildResult::Succeeded)
      return r;
    if (host_.Cancelled())
      return BuildResult::Cancelled;
    if (!host_.AfterAssemblies())
      return host_.Cancelled() ? BuildResult::Cancelled : BuildResult::Failed;
    if (!in_.BuildSetupFile) {
      host_.Stage(u"Copying to IIS server...");
      return DeployToServer();
    }
    host_.Stage(u"Making setup file...");
    return MakeSetup();
  }

  // Whether every path the run will make fits the tools; the refusal names the folder that does not.
  bool Fits(const std::vector<PlannedPath>& planned) {
    const std::u16string path = FirstPathTooLong(planned);
    if (path.empty())
      return true;
    host_.Error(PathTooLongText(FolderOfPathTooLong(planned), path));
    return false;
  }

  // The file name of a path, or the path itself when it has no folder.
  static std::u16string NameOf(const std::u16string& path) {
    const size_t slash = path.rfind(u'\\', path.size() > 1 ? path.size() - 2 : 0);
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
  }

  // The longest paths the build folder, the staging folder and the setup package get: the
  // translator's and the compiler's files, the incremental state and the package's sources.
  std::vector<PlannedPath> BuildPaths() const {
    const std::u16string& app = in_.ApplicationName;
    const std::u16string cfg = ConfigurationFolder(in_.DebugBuild);
    std::vector<PlannedPath> planned = {
        {in_.BuildFolder, u"csc_output_file_name.txt"},
        {in_.BuildFolder, std::u16string(kCopyBatch)},
        {in_.BuildFolder, cfg + u"\\" + app + u".pdb"},
        {in_.BuildFolder, u"_inc_src\\AssemblyInfo.cs"},
        {staging_, u"AssemblyInfo.bak"},
        {staging_, std::u16string(kSecurityFile)},
        {staging_, u"bin\\" + app + u".pdb"},
    };
    for (const std::u16string& library : in_.ZVLibraryFiles)
      planned.push_back({in_.BuildFolder, u"zvd\\" + NameOf(library)});
    if (in_.BuildSetupFile) {
      planned.push_back({in_.BuildFolder, u"wixui_installdir.wixobj"});
      planned.push_back({in_.BuildFolder, app + u"_root\\file\\common\\c\\~pl_\\Quentor.Zolvar.System.zvd"});
      planned.push_back({in_.BuildFolder, app + u".msi"});
      if (!in_.SetupFileName.empty())
        planned.push_back({in_.SetupFileName.substr(0, in_.SetupFileName.size() - NameOf(in_.SetupFileName).size()),
                           NameOf(in_.SetupFileName)});
    }
    return planned;
  }

  // The longest paths the application gets in the web root of this machine.
  std::vector<PlannedPath> WebRootPaths() const {
    const std::u16string& app = in_.ApplicationName;
    const std::u16string& root = server_.WebRoot;
    const std::u16string common = app + u"_root\\file\\common\\";
    std::vector<PlannedPath> planned = {{root, app + u"\\bin\\" + app + u".dll"},
                                        {root, common + u"c\\~pl_\\Quentor.Zolvar.System.zvd"}};
    for (const auto* list : {&in_.AssemblyFiles, &in_.Win32DllFiles})
      for (const std::u16string& file : *list)
        planned.push_back({root, app + u"\\bin\\" + NameOf(file)});
    for (const SetupResource& r : in_.Resources)
      planned.push_back({root, common + WithoutColons(r.Target) + u"\\" + NameOf(r.Source)});
    return planned;
  }

  // The texts the batches will name, each checked before anything runs. Paths of this machine go
  // by the form a batch can hold (short names where the code page lacks a letter); names that
  // are no such path (a folder inside the application, a site's name, a remote server's own
  // paths) only as they are.
  bool AllSayable() {
    said_ = in_;
    const auto path = [this](std::u16string& text) {
      std::u16string form = text.empty() ? text : host_.BatchPath(text);
      if (!text.empty() && form.empty()) {
        host_.Error(UnsayableInBatchText(text));
        return false;
      }
      text = std::move(form);
      return true;
    };
    std::vector<std::u16string*> paths = {&said_.RegistryFilePath};
    for (auto* list : {&said_.AssemblyFiles, &said_.Win32DllFiles, &said_.JavaScriptFiles, &said_.ZVLibraryFiles})
      for (std::u16string& text : *list)
        paths.push_back(&text);
    for (SetupResource& r : said_.Resources)
      paths.push_back(&r.Source);
    std::vector<std::u16string> texts;
    // A folder still to be made has no short name: the target makes its tree, once all is checked.
    const bool tree = !host_.Sayable(in_.InitialCurrentDirectory) && BatchQuotable(in_.InitialCurrentDirectory);
    if (!tree)
      texts.push_back(in_.InitialCurrentDirectory);
    if (!in_.BuildSetupFile) {
      texts.push_back(server_.SiteName);
      for (std::u16string* text : {&server_.WebRoot, &server_.ToolFolder}) {
        if (server_.IsRemote)
          texts.push_back(*text);
        else
          paths.push_back(text);
      }
    }
    for (const SetupResource& r : in_.Resources)
      texts.push_back(r.Target);
    for (std::u16string* text : paths)
      if (!path(*text))
        return false;
    for (const std::u16string& text : texts)
      if (!host_.Sayable(text)) {
        host_.Error(UnsayableInBatchText(text));
        return false;
      }
    return !tree || MakeInitialFolderTree();
  }

  // The initial current directory's folders, made in the build folder through the file system,
  // where no batch can name them; the batches copy the tree.
  bool MakeInitialFolderTree() {
    const std::u16string tree = in_.BuildFolder + u"\\" + kInitialFolderTree;
    host_.RemoveTree(tree);
    std::u16string folder = tree;
    bool made = host_.MakeFolder(folder);
    const std::u16string initial = WithoutColons(in_.InitialCurrentDirectory);
    for (size_t start = 0; made && start < initial.size();) {
      size_t end = initial.find(u'\\', start);
      if (end == std::u16string::npos)
        end = initial.size();
      if (end > start)
        made = host_.MakeFolder(folder += u"\\" + initial.substr(start, end - start));
      start = end + 1;
    }
    if (!made) {
      host_.Error(u"Cannot create the folder " + folder + u".");
      return false;
    }
    initialLeaf_ = folder;
    return true;
  }

  // ltcspy's findings are warnings; they do not fail the build.
  BuildResult CheckDataControls() {
    const RunOutcome r = host_.RunProgram(in_.ToolHome + u"\\bin\\ltcspy.exe ",
                                          DataControlParameters(in_.BuildFolder, in_.ZVLibraryFiles));
    if (r.Cancelled)
      return BuildResult::Cancelled;
    if (r.ExitCode == 0) {
      host_.Log(u"ltcspy succeeded.\n");
      return BuildResult::Succeeded;
    }
    host_.Log(u"Warning: Lattica column name use JavaScript keyword.\n");
    std::string findings;
    host_.ReadBytes(in_.BuildFolder + u"\\" + kDataControlOutput, findings);
    size_t start = 0;
    while (start < findings.size()) {
      size_t end = findings.find('\n', start);
      if (end == std::string::npos)
        end = findings.size();
      std::string line = findings.substr(start, end - start);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (!line.empty())
        host_.Warning(std::u16string(line.begin(), line.end()));
      start = end + 1;
    }
    return BuildResult::Succeeded;
  }

  // Runs a batch written into `folder`; the log one level up when the batch runs in staging.
  RunOutcome RunBatch(const std::u16string& folder, const std::u16string& name,
                      const std::vector<std::u16string>& lines, const std::u16string& logName) {
    if (lines.empty() || !host_.WriteBatch(folder + u"\\" + name, lines)) {
      host_.Log(u"Error: Cannot create the " + folder + u"\\" + name + u" file\n");
      return {false, 1};
    }
    return host_.RunCommand(folder, BatchParameters(name, logName));
  }

  bool CopyByBatch(const std::vector<std::u16string>& lines, const std::u16string& from, const std::u16string& to,
                   bool& cancelled) {
    const RunOutcome r = RunBatch(in_.BuildFolder, kCopyBatch, lines, kLog);
    host_.RemoveFile(in_.BuildFolder + u"\\" + kCopyBatch);
    cancelled = r.Cancelled;
    const bool ok = !r.Cancelled && r.ExitCode == 0;
    host_.Log((ok ? u"Copying files from " : u"Error: Copying files from ") + from + u" to " + to +
              (ok ? u" succeeded.\n" : u" failed.\n"));
    return ok;
  }

  BuildResult GenerateAssemblies() {
    const std::u16string app = in_.ApplicationName;
    const std::u16string cfg = ConfigurationFolder(in_.DebugBuild);
    if (!host_.MakeFolder(staging_)) {
      host_.Error(u"Cannot create the folder " + staging_ + u".");
      return BuildResult::Failed;
    }
    bool cancelled = false;
    // The incremental state: the configuration's output, and for debug builds the C# sources.
    if (!full_) {
      CopyByBatch(FolderCopyBatchLines(cfg, app + u"\\" + cfg, false), cfg, app + u"\\" + cfg, cancelled);
      if (cancelled)
        return BuildResult::Cancelled;
      if (in_.DebugBuild) {
        if (!host_.Exists(in_.BuildFolder + u"\\_inc_src"))
          full_ = true;
        else if (!CopyByBatch(SourceCopyBatchLines(u"_inc_src", app, false), u"_inc_src", app, cancelled))
          full_ = true;
        if (cancelled)
          return BuildResult::Cancelled;
      }
    }
    // The custom permission set, for the translator (named in the project information).
    const bool security = !in_.PermissionSet.empty();
    if (security)
      host_.WriteBytes(staging_ + u"\\" + kSecurityFile, utf8(WithCrLf(in_.PermissionSet)));
    // The batch renames the new source over none: the one kept from the last build (restored
    // with the other sources) would stay, with the last build's attributes.
    host_.RemoveFile(staging_ + u"\\AssemblyInfo.cs");
    host_.WriteAssemblyInfo(staging_, u"AssemblyInfo.bak", in_.AssemblyInfo);
    host_.WriteProjectInfo(ProjectInfo(security), in_.BuildFolder + u"\\projectinfo.txt");
    TranslateBatchInput batch;
    batch.ApplicationName = app;
    batch.DebugBuild = in_.DebugBuild;
    batch.BuildArgument = host_.BuildCall(in_.DebugBuild);
    const RunOutcome r = RunBatch(staging_, kTranslateBatch, TranslateBatchLines(batch), u"..\\DeployLog.txt");
    if (r.Cancelled)
      return BuildResult::Cancelled;
    if (r.ExitCode != 0) {
      host_.Log(u"Error: Generating Zolvar .NET assemblies failed.\n");
      ReportTranslationFailure(r.ExitCode);
      return BuildResult::Failed;
    }
    host_.Log(u"Generating Zolvar .NET assemblies succeeded.\n");
    // The incremental state for the next build; the staging folder keeps only the application.
    if (full_ && host_.Exists(in_.BuildFolder + u"\\" + cfg))
      host_.RemoveTree(in_.BuildFolder + u"\\" + cfg);
    CopyByBatch(FolderCopyBatchLines(app + u"\\" + cfg, cfg, true), app + u"\\" + cfg, cfg, cancelled);
    if (!cancelled && in_.DebugBuild)
      CopyByBatch(SourceCopyBatchLines(app, u"_inc_src", true), app, u"_inc_src", cancelled);
    if (cancelled)
      return BuildResult::Cancelled;
    // Nothing of the build's own reaches the web root or the package.
    for (const char16_t* file : {kTranslateBatch, u"build.bat", kSecurityFile})
      if (!host_.RemoveFile(staging_ + u"\\" + file))
        host_.Log(u"Warning: Cannot delete the " + staging_ + u"\\" + file + u" file.\n");
    // The translator's findings, which the IDE reads from the build folder after the run.
    if (!host_.CopyOneFile(staging_ + u"\\log.txt", in_.BuildFolder + u"\\log.txt"))
      host_.Log(u"Warning: Cannot copy the log.txt file to the target directory.\n");
    RewriteFiles();
    return BuildResult::Succeeded;
  }

  void ReportTranslationFailure(std::int32_t code) {
    switch (code) {
      case 2:
        host_.CompilerErrors(in_.BuildFolder + u"\\csc_output_file_name.txt");
        break;
      case 3:
        host_.Error(kCompilerMissingText);
        break;
      case 4:
        host_.Error(kManifestToolMissingText);
        break;
      case 5:
        host_.Error(kAssemblyInfoMissingText);
        break;
      case 130:
        if (!full_)
          host_.Error(kDamagedFilesText);
        break;
      case 1:
        // The translator's own words reach the IDE through the deploy log's error summary.
        host_.Error(u"The translation of the application to C# failed: see DeployLog.txt.");
        break;
      default:
        // Any code the translation batch does not name (9009, negative ones) is a failure.
        if (IsCrashExitCode(static_cast<std::uint32_t>(code)))
          host_.Error(CrashExitText(kTranslateBatch, static_cast<std::uint32_t>(code)));
        else
          host_.Error(zv::format(u"The translation batch ended with exit code %d.", code));
        break;
    }
  }

  void RewriteFiles() {
    std::string text;
    if (host_.ReadBytes(staging_ + u"\\web.config", text))
      host_.WriteBytes(staging_ + u"\\web.config", RewriteWebConfigText(text, in_.ConfigSettings, in_.DebugBuild));
    text.clear();
    if (host_.ReadBytes(staging_ + u"\\default.aspx", text))
      host_.WriteBytes(staging_ + u"\\default.aspx", RewriteDefaultPageText(text, in_.JavaScriptFiles));
  }

  // The translator's project information.
  BuildFileSetValues ProjectInfo(bool security) const {
    BuildFileSetValues v;
    v.Libraries = in_.LibraryList;
    v.TargetBaseName = in_.TargetBaseName;
    v.DebugBuild = in_.DebugBuild;
    v.EnableDebugSymbol = in_.EnableDebugSymbol;
    v.DashesInIdentifiers = in_.DashesInIdentifiers;
    v.OutputFolder = staging_;
    v.ReferenceAssemblies = JoinedPaths(in_.AssemblyFiles);
    v.VirtualDirectoryName = in_.ApplicationName;
    v.IsFullBuild = full_;
    v.StrongnameKeyfile = in_.StrongnameKeyfile;
    v.DelaySignOnly = in_.DelaySignOnly;
    v.KeyContainerName = in_.KeyContainerName;
    if (security)
      v.SecurityFile = staging_ + u"\\" + kSecurityFile;
    return v;
  }

  static std::u16string WithCrLf(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text) {
      if (c == u'\n' && (out.empty() || out.back() != u'\r'))
        out += u'\r';
      out += c;
    }
    return out;
  }

  BuildResult MakeSetup() {
    // Nothing of an earlier package's build may end up in this one.
    host_.RemoveTree(in_.BuildFolder + u"\\_setup_");
    for (const char16_t* file : {u"productlist.wxs", u"sourcefile.wxs", u"wixui_installdir.wxs", u"productlist.wixobj",
                                 u"sourcefile.wixobj", u"wixui_installdir.wixobj"})
      host_.RemoveFile(in_.BuildFolder + u"\\" + file);
    const SetupStagingInput staging = FileSet();
    const std::u16string system =
        in_.BuildFolder + u"\\" + in_.ApplicationName + u"_root\\file\\common\\c\\~pl_\\Quentor.Zolvar.System.zvd";
    if (!initialLeaf_.empty() && host_.Exists(system))
      host_.CopyOneFile(system, initialLeaf_ + u"\\Quentor.Zolvar.System.zvd");
    if (const BuildResult r = RunSetupBatch(u"mymkmsi.bat", SetupStagingBatchLines(staging)); r != BuildResult::Succeeded)
      return r;
    const GuidSource guid = [this] { return host_.NewGuid(); };
    for (const auto& [file, fill] :
         {std::pair<const char16_t*, int>{u"\\productlist.wxs", 0}, std::pair<const char16_t*, int>{u"\\sourcefile.wxs", 1}}) {
      std::string text;
      host_.ReadBytes(in_.BuildFolder + file, text);
      host_.WriteBytes(in_.BuildFolder + file, fill == 0 ? FillProductList(text, "_setup_", guid)
                                                         : FillSetupSource(text, utf8(in_.ApplicationName), guid));
    }
    if (const BuildResult r = RunSetupBatch(u"compilewix.bat", WixCompileBatchLines(in_.ApplicationName));
        r != BuildResult::Succeeded)
      return r;
    for (const std::u16string& folder : {in_.ApplicationName, in_.ApplicationName + u"_root", std::u16string(u"_setup_"),
                                         std::u16string(u"Bitmaps")})
      host_.RemoveTree(in_.BuildFolder + u"\\" + folder);
    for (const char16_t* file : {u"productlist.wxs", u"productlist.wixobj", u"sourcefile.wxs", u"wixui_installdir.wxs",
                                 u"sourcefile.wixobj", u"wixui_installdir.wixobj", u"License.rtf", u"MsiCA.dll"})
      host_.RemoveFile(in_.BuildFolder + u"\\" + file);
    // The package goes where the settings say; a copy that fails keeps the package and fails.
    const std::u16string package = in_.BuildFolder + u"\\" + in_.ApplicationName + u".msi";
    if (!host_.CopyOneFile(package, in_.SetupFileName)) {
      host_.Error(u"Cannot copy the setup file " + package + u" to " + in_.SetupFileName + u".");
      return BuildResult::Failed;
    }
    host_.RemoveFile(package);
    if (!host_.WrittenSinceStart(in_.SetupFileName)) {
      host_.Error(NotBuiltText(in_.SetupFileName));
      return BuildResult::Failed;
    }
    return BuildResult::Succeeded;
  }

  // The application's files as the settings name them, with the compiled libraries that exist.
  ApplicationFileSet FileSet() {
    ApplicationFileSet files;
    files.ApplicationName = in_.ApplicationName;
    files.InitialCurrentDirectory = said_.InitialCurrentDirectory;
    if (!initialLeaf_.empty())
      files.InitialFolderTree = kInitialFolderTree;
    files.RegistryFilePath = said_.RegistryFilePath;
    files.Resources = said_.Resources;
    files.AssemblyFiles = said_.AssemblyFiles;
    files.Win32DllFiles = said_.Win32DllFiles;
    files.JavaScriptFiles = said_.JavaScriptFiles;
    for (const std::u16string& library : said_.ZVLibraryFiles) {
      const size_t slash = library.rfind(u'\\');
      std::u16string zvd = u"zvd\\" + (slash == std::u16string::npos ? library : library.substr(slash + 1));
      zvd.back() = u'd';
      if (host_.Exists(in_.BuildFolder + u"\\" + zvd))
        files.ZvdFiles.push_back(zvd);
    }
    return files;
  }

  // Every file of the deployment is composed before one is written; a text that cannot stand in
  // a batch or script refuses the deployment before anything runs.
  BuildResult DeployToServer() {
    ServerDeployInput input;
    input.Files = FileSet();
    input.RemoveDeployedAssemblies = full_ || in_.ConfigurationChanged;
    ServerStepNames names;
    names.AppPoolScript = host_.TempName(u".vbs");
    names.AppPoolBatch = host_.TempName(u".bat");
    names.AppPoolListing = host_.TempName(u".txt");
    names.ConfigDirScript = host_.TempName(u".vbs");
    names.ConfigDirBatch = host_.TempName(u".bat");
    const std::vector<BatchFile> files = ServerDeploymentFiles(input, server_, names);
    if (files.empty()) {
      host_.Log(u"Error: Cannot create a batch file to deploy webapp.\n");
      return BuildResult::Failed;
    }
    for (const BatchFile& file : files)
      if (!host_.WriteBatch(in_.BuildFolder + u"\\" + file.Name, file.Lines)) {
        host_.Log(u"Error: Cannot create the " + in_.BuildFolder + u"\\" + file.Name + u" file\n");
        return BuildResult::Failed;
      }
    const RunOutcome r = host_.RunElevatedCommand(in_.BuildFolder, BatchParameters(kServerDeployBatch, kLog));
    if (r.Cancelled)
      return BuildResult::Cancelled;
    if (r.ExitCode != 0) {
      host_.Log(u"Error: Deploying Zolvar .NET assemblies failed.\n");
      return BuildResult::Failed;
    }
    const std::u16string assembly =
        server_.WebRoot + u"\\" + in_.ApplicationName + u"\\bin\\" + in_.ApplicationName + u".dll";
    if (!host_.WrittenSinceStart(assembly)) {
      host_.Error(NotBuiltText(assembly));
      return BuildResult::Failed;
    }
    host_.Log(u"Deploying Zolvar .NET assemblies succeeded.\n");
    return BuildResult::Succeeded;
  }

  BuildResult RunSetupBatch(const std::u16string& name, const std::vector<std::u16string>& lines) {
    if (lines.empty()) {
      host_.Log(u"Error: Generating the MSI file failed.\n");
      return BuildResult::Failed;
    }
    const RunOutcome r = RunBatch(in_.BuildFolder, name, lines, kLog);
    if (r.Cancelled)
      return BuildResult::Cancelled;
    if (r.ExitCode != 0) {
      host_.Log(u"Error: Generating the MSI file failed.\n");
      return BuildResult::Failed;
    }
    host_.Log(u"Generating the MSI file succeeded.\n");
    host_.RemoveFile(in_.BuildFolder + u"\\" + name);
    return BuildResult::Succeeded;
  }

  static std::string utf8(const std::u16string& text) { return RecordUtf8(text); }

  const WebFormBuildInput& in_;
  WebFormBuildInput said_;  // the input with its paths as the batches name them
  // The initial current directory in the build folder's tree (kInitialFolderTree), if made.
  std::u16string initialLeaf_;
  BuildHost& host_;
  const std::u16string staging_;
  bool full_;
  IisServerFacts server_;
};

}  // namespace

BuildResult RunWebFormBuild(const WebFormBuildInput& input, BuildHost& host) { return Build(input, host).Run(); }
