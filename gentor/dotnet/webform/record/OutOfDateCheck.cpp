/*
 * Decides whether a project has moved on from the record of its last deployment, comparing flags
 * and names first, file times next, and opening libraries last. CompareWithRecord drives the
 * helpers and stops at the first group that differs, though build mode and address gather all
 * their lines before returning. The helpers ask ProjectFiles for path identity and write times. A
 * library is opened through LibrarySavedSince only when its write time has moved, to learn whether
 * its objects changed too.
 */
#include "OutOfDateCheck.h"

#include "TextCompare.h"
#include "settings/Tables.h"
#include "ZVLib.h"

namespace {

bool sameText(const std::u16string& a, const std::u16string& b) { return EqualIgnoringCase(a, b); }

// A time that could not be read is recorded as no time at all (every field 0).
bool isNoTime(const RecordTime& t) {
  // Midnight on 1 January 2024 is still a time, since its Year, Month and Day are not 0.
  return !t.Year && !t.Month && !t.Day && !t.Hour && !t.Minute && !t.Second;
}

// Unreadable now and unreadable at the deployment is no change; readable on one side only, or
// another time, is.
bool timesDiffer(const std::optional<RecordTime>& now, const RecordTime& recorded) {
  return now ? DeployTimeDiffers(*now, recorded) : !isNoTime(recorded);
}

bool timeChanged(ProjectFiles& files, const std::u16string& path, const RecordTime& recorded) {
  return timesDiffer(files.WriteTime(path), recorded);
}

// Names at the same positions, and the times of the entries `timed` accepts.
template <typename Timed>
bool listChanged(ProjectFiles& files, const DeployedFileList& recorded, const std::vector<std::u16string>& current,
                 Timed timed) {
  // The sizes must match first, because the loop below indexes both lists with the same i.
  if (recorded.size() != current.size())
    return true;
  // Order counts: two swapped entries are a change. The time is asked for only once the names
  // match and `timed` accepts the path.
  for (size_t i = 0; i < current.size(); ++i)
    if (!files.SamePath(recorded[i].FileName, current[i]) ||
        (timed(current[i]) && timeChanged(files, current[i], recorded[i].ModifyTime)))
      return true;
  return false;
}

// Every recorded resource somewhere in the current list (any order); folders are not timed.
bool resourcesChanged(ProjectFiles& files, const DeployedFileList& recorded, const std::vector<std::u16string>& current) {
  if (recorded.size() != current.size())
    return true;
  for (const DeployedFile& entry : recorded) {
    // Points into `current`, so the time is read through the project's spelling of the path. Null
    // after the search means the recorded resource has left the project.
    const std::u16string* found = nullptr;
    for (const std::u16string& path : current)
      if (files.SamePath(entry.FileName, path)) {
        found = &path;
        break;
      }
    if (!found)
      return true;
    // The empty() test must stay first, as back() on an empty string is undefined. A folder is
    // told by its trailing backslash alone.
    if ((found->empty() || found->back() != u'\\') && timeChanged(files, *found, entry.ModifyTime))
      return true;
  }
  return false;
}

bool versionChanged(const WebFormDeployedInfo& r, const ProjectState& p) {
  // Pairs by index with ProjectState::VersionTexts, so [2] is the assembly version and [6] the
  // product name. DeploymentSnapshot::VersionTexts has another order, starting with ProductName.
  const std::u16string* recorded[7] = {&r.ProductVersionString, &r.FileVersionString, &r.AssemblyVersionString,
                                       &r.CompanyName,          &r.CopyRight,         &r.Description,
                                       &r.ProductName};
  for (int i = 0; i < 7; ++i)
    if (!sameText(p.VersionTexts[i], *recorded[i]))
      return true;
  return false;
}

// The project's file name is tested for being empty before Exists or WriteTime is asked about it.
bool registryChanged(const WebFormDeployedInfo& r, const ProjectState& p, ProjectFiles& files) {
  if (!files.SamePath(r.RegistryFileName, p.RegistryFilename))
    return true;
  // A registry file deleted since is not compared by time.
  return !p.RegistryFilename.empty() && files.Exists(p.RegistryFilename) &&
         timeChanged(files, p.RegistryFilename, r.RegistryFileTime);
}

bool configurationChanged(const WebFormDeployedInfo& r, const ProjectState& p) {
  if (r.Configuration.size() != p.Configuration.size())
    return true;
  for (size_t i = 0; i < p.Configuration.size(); ++i) {
    const RecordConfigItem& current = p.Configuration[i];
    const RecordConfigItem& recorded = r.Configuration[i];
    // Items pair by position. For a key that IsSystemConfigKey accepts, the recorded key may
    // differ, but the value below must still match.
    if (!IsSystemConfigKey(current.Key) && !sameText(current.Key, recorded.Key))
      return true;
    if (!sameText(current.Value, recorded.Value))
      return true;
  }
  return false;
}

bool libraryChanged(const std::u16string& path, const DeployedFile& recorded, const ProjectState& p,
                    ProjectFiles& files) {
  if (!files.SamePath(path, recorded.FileName))
    return true;
  const std::optional<RecordTime> now = files.WriteTime(path);
  // An equal time ends the check without opening the library; a different one is only a hint that
  // LibrarySavedSince must confirm.
  if (!timesDiffer(now, recorded.ModifyTime))
    return false;
  // Reached with no current time only if the record holds one: the library was readable then and
  // is not now.
  if (!now)
    return true;
  bool alsoData = false;
  for (const std::u16string& zvd : p.ZVLibraryFiles)
    if (files.SamePath(path, zvd)) {
      alsoData = true;
      break;
    }
  return LibrarySavedSince(path, recorded.ModifyTime, files.SamePath(path, p.ApplicationLibrary), alsoData);
}

// Days since 1 January 1970 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day at the end of the year, so month lengths follow
  // one formula.
  y -= m <= 2;
  // Rounds down for negative years too: y = -1 gives -400 / 400 = -1, which keeps yoe within 0 to
  // 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March. For 1 May the month index is 2, and (153 * 2 + 2) / 5 = 61, the days of
  // March and April.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 January 1970, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

bool LibrarySavedSince(const std::u16string& path, const RecordTime& since, bool isApplication, bool alsoData) {
  // Also catches a recorded time of all zeros, so such a library counts as saved without being
  // opened.
  if (since.Year < 1601 || since.Month < 1 || since.Month > 12 || since.Day < 1 || since.Day > 31)
    return true;  // a recorded time that names no moment cannot vouch for the library
  // The ll factors keep the sum in 64 bits. The last term moves the start from 1970 to 1601, where
  // file times begin.
  const long long seconds = daysFromCivil(since.Year, since.Month, since.Day) * 86400 + since.Hour * 3600ll +
                            since.Minute * 60ll + since.Second + zvlib::kSecondsFrom1601To1970;
  const auto time = static_cast<zvlib::FileTime>(seconds) * zvlib::kFileTimeUnitsPerSecond;
  ZVLib library(path);
  bool saved = library.ListEntries(time, isApplication);
  // Data objects are asked about only if the listing found nothing newer.
  if (!saved && alsoData)
    saved = library.IsChangedSince(time);
  library.Close();
  return saved;
}

OutOfDate CompareWithRecord(const WebFormDeployedInfo& r, const ProjectState& p, ProjectFiles& files,
                            std::u16string& text) {
  text = u"Project Changes: ";
  // The length of the heading alone; a longer text later means that some line was added.
  const size_t unchanged = text.size();

  const std::pair<bool, const char16_t*> buildMode[] = {
      {r.EnableDebugSymbol != p.EnableDebugSymbol, u"DebugSymbol state\n"},
      {r.DebugBuild != p.DebugBuild, u"Debug/Release build type\n"},
      {r.FullBuild != p.FullBuild, u"Incremental/Full rebuild mode\n"}};
  for (const auto& [differs, line] : buildMode)
    if (differs)
      text += line;
  if (text.size() > unchanged)
    return OutOfDate::BuildMode;

  if (!sameText(r.WebAppName, p.WebAppName))
    text += u"Web application name\n";
  // The writer stores the server name in the OutputPath element, hence the two different field
  // names.
  if (!sameText(r.OutputPath, p.ServerName))
    text += u"Deploy output path\n";
  if (text.size() > unchanged)
    return OutOfDate::Address;

  // Must come before the final loop, which indexes r.LibList by the project's positions.
  if (p.Libraries.size() != r.LibList.size()) {
    text += u"Target LibList count\n";
    return OutOfDate::Libraries;
  }

  // ZVD files are compared by name and position only; one that is also a target library has its
  // data checked in the final loop. Assembly folders are matched by name without a time.
  auto never = [](const std::u16string&) { return false; };
  auto always = [](const std::u16string&) { return true; };
  auto unlessFolder = [&files](const std::u16string& path) { return !files.IsFolder(path); };
  if (listChanged(files, r.ZVLibraryFiles, p.ZVLibraryFiles, never)) {
    text += u"Project ZVD file list\n";
    return OutOfDate::Files;
  }
  if (listChanged(files, r.Win32LibraryFiles, p.Win32DllFiles, always)) {
    text += u"Win32 DLLs\n";
    return OutOfDate::Files;
  }
  if (listChanged(files, r.ReferenceAssemblyFiles, p.AssemblyFiles, unlessFolder)) {
    text += u".NET assemblies\n";
    return OutOfDate::Files;
  }
  if (resourcesChanged(files, r.ResourceFiles, p.ResourceFiles)) {
    text += u"Resource files\n";
    return OutOfDate::Files;
  }

  if (versionChanged(r, p)) {
    text += u"Version information\n";
    return OutOfDate::Content;
  }
  if (registryChanged(r, p, files)) {
    text += u"Registry file\n";
    return OutOfDate::Content;
  }
  if (configurationChanged(r, p)) {
    text += u"Configuration\n";
    return OutOfDate::Content;
  }

  // Runs last because it may have to open libraries, and stops at the first one that changed.
  for (size_t k = 0; k < p.Libraries.size(); ++k)
    if (libraryChanged(p.Libraries[k], r.LibList[k], p, files)) {
      text += u"Target Library List\n";
      return OutOfDate::Libraries;
    }
  return OutOfDate::Current;
}
