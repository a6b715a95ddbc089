// The settings' ZVL libraries against the target's library list, and their ZVD files built by
// the IDE's virtual machine.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "GenSharedText.h"
#include "HostText.h"
#include "PathCompare.h"
#include "TargetLibraries.h"
#include "ZVIGeneratorBaseImpl.h"
#include "ZVLib.h"
#include "ZvdName.h"
#include "host/genshared.h"
#include "host/hostdev.h"
#include "host/hostshared.h"
#include "host/hostvm.h"
#include "zv/wtext.h"

namespace {

constexpr unsigned kNotOnListText = 135;
constexpr unsigned kNotOnListCaption = 130;
constexpr unsigned kNotOnListQuestion = 137;
constexpr unsigned kBuildFailedText = 125;
constexpr std::size_t kCaptionChars = 99;
// Leaves room for the terminator in a buffer of ZV_PATH_CHARS characters.
constexpr std::size_t kMaxPathChars = ZV_PATH_CHARS - 1;
constexpr std::int32_t kWholeLibrary = 3;

}  // namespace

std::vector<std::u16string> TargetLibraries(ZVSession* session) {
  std::vector<std::u16string> libraries;
  if (!session || !session->Project)
    return libraries;
  const char16_t* text = ZVDevGetLibraryList(session, &session->Project->LibraryListOwner, session->Project);
  if (!text)
    return libraries;
  std::u16string_view list(text);
  for (std::size_t start = 0; start < list.size();) {
    // In "a.zvl;;b.zvl" the first entry ends at 5, the second pass finds start and end both at 6
    // and adds nothing, and the last has no separator, so the minimum gives the list's size, 12.
    std::size_t end = std::min(list.find(u';', start), list.size());
    if (end > start)
      libraries.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  // The entries are copies, so the pool text can go back once the loop is done.
  ZVPoolFree(session->Pool, text);
  return libraries;
}

// Answers whether the given files are all on the target's library list. The first one that is not
// ends the check with a single message, and no files at all count as listed.
bool ZVIGeneratorBaseImpl::GetLibraryList(std::int32_t count, const CZV_String* files, bool interactive) {
  if (count <= 0 || !files)
    return true;
  const std::vector<std::u16string> libraries = TargetLibraries(Session);
  for (std::int32_t i = 0; i < count; ++i) {
    // Paths are combined with the target folder before they are compared with the list.
    const char16_t* full = ZVGenCombinePath(TextOf(files[i]), TargetFolder);
    std::u16string file = full ? full : u"";
    bool listed = false;
    for (const std::u16string& library : libraries)
      listed = listed || SamePath(file, library);
    if (listed)
      continue;
    // An interactive caller gets a message box, any other an entry through ReportErrorText; the
    // answer is false either way.
    if (interactive) {
      std::u16string caption = GenSharedText(kNotOnListCaption).substr(0, kCaptionChars);
      MessageBoxW(GetActiveWindow(), zv::wide(GenSharedText(kNotOnListQuestion).c_str()), zv::wide(caption.c_str()), MB_OK);
    } else {
      ReportErrorText(GenSharedText(kNotOnListText).c_str());
    }
    return false;
  }
  return true;
}

// Works in two passes: the first picks the libraries to build, the second replaces their ZVD
// files. Having nothing to build is a success.
bool ZVIGeneratorBaseImpl::BuildZvdFiles(std::int32_t count, const CZV_String* libraries, const char16_t* zvdFolder,
                                         bool incremental) {
  std::vector<std::u16string> selected;
  for (std::int32_t i = 0; libraries && i < count; ++i) {
    const char16_t* library = TextOf(libraries[i]);
    // An invalid path or an absent file is passed over and does not make the build fail.
    if (!ZVGenIsValidPath(library) || !ZVGenFileExists(library))
      continue;
    // Stays without a value when the caller named no folder, which keeps that case apart from an
    // empty folder text.
    std::optional<std::u16string_view> folder;
    if (zvdFolder)
      folder = zvdFolder;
    if (incremental && !ZVLib::CheckChanged(library, folder))
      continue;
    selected.emplace_back(library);
  }
  if (selected.empty())
    return true;

  // One failure does not stop the loop: the remaining libraries are still built, and a single
  // error is reported at the end.
  bool allBuilt = true;
  void* vm = Session ? Session->VirtualMachine : nullptr;
  for (const std::u16string& library : selected) {
    // A library whose name does not end in ".zvl" would get its own name as ZVD: it is not built,
    // so it is never deleted in place of its ZVD.
    std::u16string target = ZvdTargetPath(library, zvdFolder ? zvdFolder : u"", kMaxPathChars);
    if (target.empty()) {
      allBuilt = false;
      continue;
    }
    // An old ZVD goes first, so a failed build leaves none behind.
    std::int32_t file = ZVOpenFile(target.c_str());
    // Opening the file serves as the test for its existence. The handle is closed before the
    // deletion, as an open one can block it.
    if (file != HFILE_ERROR) {
      _lclose(file);
      DeleteFileW(zv::wide(target.c_str()));
    }
    const char16_t* sources[] = {library.c_str()};
    const std::int32_t flags[] = {kWholeLibrary};
    if (!ZVVMBuildLibrary(vm, target.c_str(), 1, sources, flags, 0, 0, 0, 0, 0, 0))
      allBuilt = false;
  }
  if (!allBuilt) {
    ReportErrorText(GenSharedText(kBuildFailedText).c_str());
    return false;
  }
  // Reached only when all selected libraries were built.
  ZVVMFinishBuild(vm);
  return true;
}
