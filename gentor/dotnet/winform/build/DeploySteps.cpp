/*
 * Works out the names, paths and argument texts of a deployment without touching the disk. The
 * results are plain strings and lists, which code such as CreateNestedFolder and the copy steps
 * then carries out. The name checks decide on the text alone, so they say nothing about whether a
 * file exists.
 */
#include "DeploySteps.h"

#include "TextCompare.h"
#include "settings/WinFrmProjectSettings.h"

const char16_t* const kRuntimeFiles[24] = {
    u"Lattica.dll",  u"LatticaInterop.dll", u"FennickControl.dll", u"FennickInterop.dll",
    u"Plotwise.dll", u"PlotwiseCore.dll",   u"PlotwiseInterop.dll", u"Stylet.dll",
    u"Stylet.resources.dll", u"Scrivel.dll", u"ScrivelInterop.dll", u"Quentor.Zolvar.ADO.dll",
    u"Quentor.Zolvar.Common.dll", u"Quentor.Zolvar.Core.dll", u"Quentor.Zolvar.Db.dll",
    u"Quentor.Zolvar.DbExt.dll", u"Quentor.Zolvar.Interop.dll", u"Quentor.Zolvar.Win.dll",
    u"Lattica.xml", u"LatticaInterop.pdb", u"Stylet.xml", u"Quentor.Zolvar.Db.tlb",
    u"Quentor.Zolvar.Interop.pdb", u"log.txt"};

std::vector<std::u16string> NestedFolderPrefixes(const std::u16string& path) {
  std::vector<std::u16string> prefixes;
  bool network = path.rfind(u"\\\\", 0) == 0;
  // For C:\a\b the scan starts after the drive and yields C:\a, then C:\a\b. For \\srv\share\x the
  // first backslash found only ends the server name, so the list is \\srv\share, then the whole
  // path.
  std::size_t i = network ? 2 : 3;
  bool serverPassed = !network;
  for (; i < path.size(); ++i) {
    bool last = i + 1 == path.size();
    if (path[i] == u'\\') {
      if (serverPassed)
        prefixes.push_back(path.substr(0, i));
      // A path ending in a backslash gets no second entry for its last folder, since the branch
      // below needs another final character.
      serverPassed = true;
    } else if (last && serverPassed) {
      prefixes.push_back(path);
    }
  }
  return prefixes;
}

std::u16string XcopyArguments(const std::u16string& switches, const std::u16string& source,
                              const std::u16string& destination) {
  return switches + u" \"" + source + u"\" \"" + destination + u"\"";
}

std::u16string BackslashFileName(const std::u16string& path) {
  std::size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? u"\\" + path : path.substr(slash);
}

std::u16string ZvdFileName(const std::u16string& libraryPath) {
  std::size_t slash = libraryPath.rfind(u'\\');
  std::u16string name = slash == std::u16string::npos ? libraryPath : libraryPath.substr(slash + 1);
  // The cut comes before the replacement, so the d always lands on the last character kept:
  // Main.abc becomes Main.abd.
  name = name.substr(0, 259);
  if (!name.empty())
    name.back() = u'd';
  return name;
}

bool IsSafeName(const std::u16string& name) noexcept {
  for (char16_t c : name)
    if (c == u'"' || c < 0x20 || c == 0x7F)
      return false;
  return true;
}

bool IsBareFileName(const std::u16string& name) noexcept {
  return !name.empty() && name.find_first_of(u"\\/:") == std::u16string::npos && name != u"." && name != u"..";
}

bool HasExeExtension(const std::u16string& name) noexcept {
  // Exactly four characters would be a bare .exe with no name before it.
  if (name.size() <= 4)
    return false;
  std::u16string ext = name.substr(name.size() - 4);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c + 32);
  return ext == u".exe";
}

bool StaysInside(const std::u16string& relative) noexcept {
  // Refusing every colon also rules out drive forms such as C:x, which have no leading slash.
  if (relative.empty() || relative[0] == u'\\' || relative[0] == u'/' || relative.find(u':') != std::u16string::npos)
    return false;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of(u"\\/", start);
    if (end == std::u16string::npos)
      end = relative.size();
    // Whole parts are compared, so a..b passes while a\..\b does not. After a trailing separator
    // start equals the size, and the empty last part compares as harmless.
    if (relative.compare(start, end - start, u"..") == 0)
      return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::u16string> DeployedFilesToRemove(const WinFrmProjectSettings& s, bool sameFolder) {
  const std::u16string o = s.OutputPath + u"\\";
  std::vector<std::u16string> files;
  for (const char16_t* name : kRuntimeFiles)
    files.push_back(o + name);
  files.push_back(o + s.ExeFileName);
  files.push_back(o + s.ExeFileName + u".manifest");
  files.push_back(o + s.ExeFileName + u".config");
  // App.exe gives App.pdb; the size test keeps the subtraction from wrapping on names under four
  // characters.
  files.push_back(o + s.ExeFileName.substr(0, s.ExeFileName.size() >= 4 ? s.ExeFileName.size() - 4 : 0) + u".pdb");
  for (const std::u16string& dll : s.Win32LibraryFiles) {
    std::size_t slash = dll.rfind(u'\\');
    std::u16string target = o + (slash == std::u16string::npos ? dll : dll.substr(slash + 1));
    // A DLL that already lies in the output folder is its own source and must not be listed for
    // removal.
    if (!EqualIgnoringCase(target, dll))
      files.push_back(target);
  }
  // Resources and libraries are listed only when sameFolder is false.
  if (!sameFolder) {
    for (const WinFrmResourceFile& file : s.ResourceFiles)
      files.push_back(o + file.FileName);
    for (const std::u16string& library : s.ZVLibraryFiles)
      files.push_back(o + ZvdFileName(library));
  }
  return files;
}
