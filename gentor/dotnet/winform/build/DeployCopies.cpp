// The copy steps of a desktop deployment: the build output (renamed to the configured
// executable), Win32 DLLs, referenced assemblies, resource files and the kept C# sources. No
// copy stops the deployment; each failure is an error or a warning.
#include "DeployCopies.h"

#include <windows.h>
#include <shlobj.h>

#include "DeployProcess.h"
#include "HostEnvironment.h"
#include "TextCompare.h"
#include "DeploySteps.h"
#include "Strings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/genshared.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// Without a date, /D copies a file only when the source is newer than the copy already there, so
// repeated runs skip unchanged files. /R overwrites read-only files, and /Y answers the overwrite
// question, which would otherwise wait for input.
constexpr const char16_t* kXcopy = u"/H /D /R /Y";
// /E adds the subfolders, empty ones included.
constexpr const char16_t* kXcopyTree = u"/H /E /D /R /Y";

// Makes one level only, so the parent must exist. A folder that is already there counts as
// success.
bool createFolder(const std::u16string& path) {
  return CreateDirectoryW(zv::wstring(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool CreateNestedFolder(const std::u16string& path) {
  if (path.size() >= 1024)
    return false;
  // CreateDirectoryW makes a single level, so the order matters: C:\a has to exist before C:\a\b.
  // A failure part way leaves the levels made so far.
  for (const std::u16string& prefix : NestedFolderPrefixes(path))
    if (!createFolder(prefix))
      return false;
  return true;
}

bool ZVIWinFrmGeneratorImpl::RunCopyCommand(const std::u16string& arguments) {
  WinFrmProcessOutcome outcome = RunSystemProgram(*this, u"xcopy.exe", arguments, nullptr);
  // xcopy: 1 (no file found) keeps its meaning as a failure; 2 (interrupted), 4 (initialisation
  // error) and 5 (disk write error) are failures too. A cancelled copy is no success.
  const std::uint32_t code = outcome.ExitCode;
  // Tested before the ordinary codes, because the return below refuses only 1, 2, 4 and 5 and
  // would take a crash code for success. CopyToolDied keeps the fact for the run after this method
  // has returned.
  if (outcome.Started && !outcome.Cancelled && IsCrashExitCode(code)) {
    ReportDeployError(CrashExitText(u"xcopy.exe", code));
    CopyToolDied = true;
    return false;
  }
  // A program that never started leaves ExitCode at 0, so Started has to be tested as well.
  return outcome.Started && !outcome.Cancelled && code != 1 && code != 2 && code != 4 && code != 5;
}

bool ZVIWinFrmGeneratorImpl::CopySourceFiles(const std::u16string& source, const std::u16string& destination,
                                             bool clean) {
  // xcopy adds and overwrites but does not delete; without clean, sources from earlier runs stay
  // beside the new ones.
  if (clean && ZVGenFileExists(destination.c_str()))
    ZVGenDeleteFiles(destination.c_str(), u"*.cs");
  // With the folder in place first, xcopy does not ask whether the destination is a file or a
  // folder. This failure returns false without a message and with the last error cleared.
  if (!createFolder(destination)) {
    SetLastError(0);
    return false;
  }
  if (!RunCopyCommand(XcopyArguments(kXcopy, source + u"\\*.cs", destination))) {
    ReportDeployError(zv::format(u"" WINFRM_TEXT_COPY_FOLDER_FAILED, source));
    return false;
  }
  return true;
}

bool ZVIWinFrmGeneratorImpl::CopyBuildOutput() {
  const WinFrmProjectSettings& s = Settings;
  std::u16string out = s.OutputPath;
  // The file names below are appended directly to out, so it must end in a backslash.
  if (!out.empty() && out.back() != u'\\')
    out += u'\\';
  std::u16string source = BuildFolder() + u"\\" + (s.DebugBuild ? u"debug" : u"release") + u"\\";
  if (!RunCopyCommand(XcopyArguments(kXcopy, source + u"*.*", out))) {
    ReportDeployError(zv::format(u"" WINFRM_TEXT_COPY_FOLDER_FAILED, source));
    return false;
  }
  std::u16string built = s.TargetName + u".exe";
  // With TargetName Shop and ExeFileName Start.exe, Shop.exe, Shop.exe.config and
  // Shop.exe.manifest take the names Start.exe, Start.exe.config and Start.exe.manifest, replacing
  // those of an earlier run. A build without a config or manifest just leaves that move undone.
  // Since Shop.exe is then gone from the output folder, /D does not keep the next run from copying
  // it again.
  if (!EqualIgnoringCase(built, s.ExeFileName)) {
    for (const char16_t* suffix : {u"", u".config", u".manifest"})
      MoveFileExW(zv::wstring(out + built + suffix).c_str(), zv::wstring(out + s.ExeFileName + suffix).c_str(),
                  MOVEFILE_REPLACE_EXISTING);
  }
  return true;
}

// Each file is copied on its own and a failure becomes a warning, so one locked file does not keep
// the rest from being copied. Entries with the same file name share one destination, where the
// last copy wins.
void ZVIWinFrmGeneratorImpl::CopyFileList(const std::vector<std::u16string>& files, const char16_t* heading,
                                          const char16_t* lockedWarning, const char16_t* otherWarning,
                                          bool skipFolders) {
  if (files.empty())
    return;
  WriteOutput(heading);
  for (const std::u16string& file : files) {
    std::u16string name = BackslashFileName(file);
    if (skipFolders && HostEnvironment().IsFolder(name.substr(1)))
      continue;
    // The name brings its own separator: C:\lib\a.dll gives \a.dll, and with the output path
    // C:\Out the destination is C:\Out\a.dll.
    std::u16string destination = Settings.OutputPath + name;
    if (!CopyFileW(zv::wstring(file).c_str(), zv::wstring(destination).c_str(), FALSE)) {
      // The error code must be read before another system call replaces it.
      const char16_t* form = GetLastError() == ERROR_ACCESS_DENIED ? lockedWarning : otherWarning;
      ReportWarning(zv::format(form, file, destination).c_str(), nullptr);
    }
  }
}

bool ZVIWinFrmGeneratorImpl::CopyWin32Dlls() {
  CopyFileList(Settings.Win32LibraryFiles, u"" WINFRM_TEXT_COPYING_DLLS, u"" WINFRM_TEXT_DLL_LOCKED,
               u"" WINFRM_TEXT_DLL_COPY_FAILED, false);
  return true;
}

bool ZVIWinFrmGeneratorImpl::CopyReferencedAssemblies() {
  CopyFileList(Settings.ReferenceAssemblyFiles, u"" WINFRM_TEXT_COPYING_ASSEMBLIES, u"" WINFRM_TEXT_ASSEMBLY_LOCKED,
               u"" WINFRM_TEXT_ASSEMBLY_COPY_FAILED, true);
  return true;
}

bool ZVIWinFrmGeneratorImpl::CopyResourceFiles() {
  const WinFrmProjectSettings& s = Settings;
  // With equal folders each source would be its own destination, and the DeleteFileW below would
  // remove the only copy.
  if (s.ResourceFiles.empty() || EqualIgnoringCase(s.OutputPath, s.ZVTargetFolder))
    return true;
  WriteOutput(u"" WINFRM_TEXT_COPYING_RESOURCES);
  for (const WinFrmResourceFile& entry : s.ResourceFiles) {
    std::u16string relative =
        HostEnvironment().ResolvePath(s.ZVTargetFolder + u"\\" + entry.FileName, s.ZVTargetFolder);
    // Sources lie inside the target folder and destinations inside the output folder.
    if (!IsSafeName(relative) || !StaysInside(relative)) {
      ReportDeployError(zv::format(u"" WINFRM_TEXT_RESOURCE_OUTSIDE, entry.FileName));
      continue;
    }
    std::size_t slash = relative.rfind(u'\\');
    if (slash != std::u16string::npos)
      SHCreateDirectoryExW(nullptr, zv::wstring(s.OutputPath + u"\\" + relative.substr(0, std::min<std::size_t>(slash, 260))).c_str(),
                           nullptr);
    std::u16string source = s.ZVTargetFolder + u"\\" + relative;
    std::u16string destination = s.OutputPath + u"\\" + relative;
    if (!relative.empty() && relative.back() == u'\\') {
      destination.pop_back();
      if (!RunCopyCommand(XcopyArguments(entry.Recursive == 1 ? kXcopyTree : kXcopy, source + u"*.*", destination)))
        ReportDeployError(zv::format(u"" WINFRM_TEXT_COPY_FOLDER_FAILED, source));
      continue;
    }
    // A missing destination is no error here. Once the old file is deleted, a failed copy leaves
    // no stale version behind.
    DeleteFileW(zv::wstring(destination).c_str());
    if (!CopyFileW(zv::wstring(source).c_str(), zv::wstring(destination).c_str(), FALSE)) {
      const char16_t* form =
          GetLastError() == ERROR_ACCESS_DENIED ? u"" WINFRM_TEXT_RESOURCE_LOCKED : u"" WINFRM_TEXT_RESOURCE_COPY_FAILED;
      ReportWarning(zv::format(form, source, destination).c_str(), nullptr);
    }
  }
  return true;
}
