// The settings check before a desktop build: every problem is reported, the check goes on.
#include <windows.h>

#include <vector>

#include "build/DeployCopies.h"
#include "build/HostEnvironment.h"
#include "common/build/AssemblyReferences.h"
#include "build/DeploySteps.h"
#include "Strings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/genshared.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// Keeps the order of the texts and gives the contiguous array that GetLibraryList takes as count
// and pointer.
std::vector<CZV_String> holders(const std::vector<std::u16string>& texts) {
  std::vector<CZV_String> out;
  for (const std::u16string& text : texts)
    out.emplace_back(text.c_str());
  return out;
}

}  // namespace

void ZVIWinFrmGeneratorImpl::ReportDeployError(const std::u16string& text) {
  ReportError(GetActiveWindow(), text.c_str(), u"", MB_ICONERROR);
}

// Tests whether the executable can be replaced by deleting it, so the old file is gone once this
// succeeds. A file that does not exist counts as success. For errors not listed, reason stays as
// the caller passed it and the message has no explanation.
bool ZVIWinFrmGeneratorImpl::RemoveOldExecutable(std::u16string& reason) {
  std::wstring path = zv::wstring(GetExecutablePath());
  if (DeleteFileW(path.c_str()))
    return true;
  // The error code must be read before another system call can replace it.
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND: return true;
    case ERROR_ACCESS_DENIED: reason = u"" WINFRM_TEXT_READ_ONLY_OR_IN_USE; return false;
    case ERROR_INVALID_NAME: reason = u"" WINFRM_TEXT_INVALID_FILE_NAME; return false;
    default: return false;
  }
}

std::int32_t ZVIWinFrmGeneratorImpl::ValidateProperties() {
  return zv::Barrier(0, [&] { return CheckSettings() ? 1 : 0; });
}

// Not a pure check: it may create the output folder, delete the old executable and set
// GenerateZvd. The result is true only when no step failed.
bool ZVIWinFrmGeneratorImpl::CheckSettings() {
  const WinFrmProjectSettings& s = Settings;
  bool ok = true;
  // Shows the message and records the failure without leaving, so later checks still run.
  auto fail = [&](const std::u16string& text) {
    ReportDeployError(text);
    ok = false;
  };
  WriteOutput(u"" WINFRM_TEXT_CHECKING);
  if (s.ProductName.empty())
    fail(u"" WINFRM_TEXT_NO_PRODUCT_NAME);

  // A path past the tools' limit makes cmd go on after "File name is too long." and xcopy make
  // folders of other names: such a run is refused before it makes anything, the output folder too.
  const std::vector<PlannedPath> planned = PlannedRunPaths();
  const std::u16string tooLong = FirstPathTooLong(planned);
  bool outputUsable = false;
  // Only the first matching problem is reported. Creating the folder comes last, so an unsafe or
  // overlong path never reaches the disk.
  if (!tooLong.empty())
    fail(PathTooLongText(FolderOfPathTooLong(planned), tooLong));
  else if (s.OutputPath.empty())
    fail(u"" WINFRM_TEXT_EMPTY_OUTPUT);
  else if (!IsSafeName(s.OutputPath))
    fail(zv::format(u"" WINFRM_TEXT_UNSAFE_NAME, s.OutputPath));
  else if (!CreateNestedFolder(s.OutputPath))
    fail(u"" WINFRM_TEXT_CANNOT_CREATE_OUTPUT + s.OutputPath);
  else
    outputUsable = true;

  // The executable's name goes into file operations and command lines: a bare, safe file name.
  bool exeUsable = true;
  if (!HasExeExtension(s.ExeFileName)) {
    fail(u"" WINFRM_TEXT_EXE_EXTENSION);
    exeUsable = false;
  } else if (!IsSafeName(s.ExeFileName)) {
    fail(zv::format(u"" WINFRM_TEXT_UNSAFE_NAME, s.ExeFileName));
    exeUsable = false;
  } else if (!IsBareFileName(s.ExeFileName)) {
    fail(zv::format(u"" WINFRM_TEXT_EXE_NOT_BARE, s.ExeFileName));
    exeUsable = false;
  }
  // Deleting needs both halves of the path to have passed; otherwise a rejected folder or name
  // would go into a file deletion.
  if (outputUsable && exeUsable) {
    std::u16string reason;
    if (!RemoveOldExecutable(reason))
      fail(u"" WINFRM_TEXT_CANNOT_WRITE + GetExecutablePath() + u"\". " + reason);
  }

  for (const std::u16string& dll : s.Win32LibraryFiles) {
    if (!IsSafeName(dll)) {
      fail(zv::format(u"" WINFRM_TEXT_UNSAFE_NAME, dll));
      // A refused name goes no further, neither to the library lookup nor to the existence test.
      continue;
    }
    ZVIString* refusal = nullptr;
    // A nonzero result means the library is refused, with the reason in refusal. The holder takes
    // over that string, and a missing text becomes an empty message.
    if (ZVGenFindLibraryFile(dll.c_str(), s.ExeFileName.c_str(), &refusal)) {
      CZV_String holder;
      holder.Attach(refusal);
      fail(holder.GetText() ? holder.GetText() : u"");
    }
    // Independent of the refusal above, so one library can produce two messages.
    if (!ZVGenFileExists(dll.c_str()))
      fail(u"" WINFRM_TEXT_DLL_MISSING + dll);
  }
  for (const WinFrmResourceFile& file : s.ResourceFiles) {
    // The name is tested as stored and again after resolving against the target folder; both forms
    // must stay inside it.
    std::u16string relative = HostEnvironment().ResolvePath(s.ZVTargetFolder + u"\\" + file.FileName, s.ZVTargetFolder);
    std::u16string path = s.ZVTargetFolder + u"\\" + file.FileName;
    if (!IsSafeName(file.FileName))
      fail(zv::format(u"" WINFRM_TEXT_UNSAFE_NAME, file.FileName));
    else if (!StaysInside(file.FileName) || !StaysInside(relative))
      fail(zv::format(u"" WINFRM_TEXT_RESOURCE_OUTSIDE, file.FileName));
    else if (!ZVGenFileExists(path.c_str()))
      fail(u"" WINFRM_TEXT_RESOURCE_MISSING + path);
  }

  std::vector<CZV_String> libraries = holders(s.ZVLibraryFiles);
  // The holders must live through this call, which works on their array. A failure adds no message
  // here but still fails the whole check.
  GenerateZvd = GetLibraryList(static_cast<std::int32_t>(libraries.size()), libraries.data(), false) ? 1 : 0;
  if (!GenerateZvd)
    ok = false;

  // Entries without text are skipped, since there is no path to test.
  for (const CZV_String& assembly : GetReferencedAssemblies(Session))
    if (assembly.GetText() && !ZVGenFileExists(assembly.GetText()))
      fail(u"" WINFRM_TEXT_ASSEMBLY_MISSING + std::u16string(assembly.GetText()));
  return ok;
}
