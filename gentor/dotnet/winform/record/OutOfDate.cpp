/*
 * Compares the project's settings and present files with the record of the last deployment and
 * names what differs. IsDeploymentOutOfDate turns down a record that was not loaded, then hands
 * its inputs to a temporary Comparison, whose OutOfDate runs the checks in a fixed order and
 * appends lines to the caller's text. The checks leave their inputs unchanged, compare texts
 * without regard to case and take file times from WinFrmEnvironment. When nothing differs, the
 * text still holds its heading, so callers must go by the returned value.
 */
#include "OutOfDate.h"

#include "TextCompare.h"
#include "settings/WinFrmEnvironment.h"
#include "settings/WinFrmProjectSettings.h"

const char16_t* const kWinFrmRecordUnreadable = u"Found errors while reading deployed information.";

bool SameCalendarTime(const ZVSystemTime& a, const ZVSystemTime& b) noexcept {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute &&
         a.Second == b.Second;
}

namespace {

class Comparison {
public:
  Comparison(const WinFrmProjectSettings& s, const WinFrmDeployedInfo& r, const WinFrmCurrentState& c,
             const WinFrmEnvironment& env)
      : s_(s), r_(r), c_(c), env_(env) {}

  bool OutOfDate(std::u16string& changes) {
    changes = u"Project Changes: ";
    // Names runs only when no build flag differs, because || stops at the first true. Within each
    // of the two, all differences are listed: a changed debug symbol state and build type give two
    // lines, but a changed exe name beside them goes unmentioned.
    bool changed = BuildFlags(changes) || Names(changes);
    if (!changed) {
      // The order matters: LibraryCount comes first, so TargetLibraries, at the end, is reached
      // only with equal counts.
      const std::pair<bool (Comparison::*)() const, const char16_t*> groups[] = {
          {&Comparison::LibraryCount, u"Target LibList count"},
          {&Comparison::ProjectLibraries, u"Project ZVD file list"},
          {&Comparison::Win32Libraries, u"Win32 DLLs"},
          {&Comparison::Assemblies, u".NET assemblies"},
          {&Comparison::Resources, u"Resource files"},
          {&Comparison::Version, u"Version information"},
          {&Comparison::TargetLibraries, u"Target Library List"}};
      for (const auto& [group, text] : groups)
        if ((this->*group)()) {
          changes += std::u16string(text) + u"\n";
          return true;
        }
    }
    return changed;
  }

private:
  bool BuildFlags(std::u16string& changes) const {
    const std::pair<bool, const char16_t*> flags[] = {
        {s_.EnableDebugSymbol != r_.EnableDebugSymbol, u"DebugSymbol state"},
        {s_.DebugBuild != r_.DebugBuild, u"Debug/Release build type"},
        {s_.FullBuild != r_.FullBuild, u"Incremental/Full rebuild mode"}};
    bool changed = false;
    for (const auto& [differs, text] : flags)
      if (differs) {
        changes += std::u16string(text) + u"\n";
        changed = true;
      }
    return changed;
  }
  bool Names(std::u16string& changes) const {
    bool changed = false;
    if (!EqualIgnoringCase(s_.ExeFileName, r_.ExeFileName)) {
      changes += u"Application exe name\n";
      changed = true;
    }
    if (!EqualIgnoringCase(s_.OutputPath, r_.OutputPath)) {
      changes += u"Deploy output path\n";
      changed = true;
    }
    return changed;
  }
  // A file whose time cannot be read counts as changed.
  bool TimeDiffers(const std::u16string& path, const ZVSystemTime& recorded, bool folder = false) const {
    std::optional<ZVSystemTime> now = env_.LastWriteTime(path, folder);
    return !now || !SameCalendarTime(*now, recorded);
  }
  bool LibraryCount() const { return c_.Libraries.size() != r_.LibList.Count(); }
  bool ProjectLibraries() const {
    if (s_.ZVLibraryFiles.size() != r_.ZVLibraryFiles.Count())
      return true;
    // Position counts, so the same libraries in another order are a change. File times are not
    // compared in this group.
    for (std::size_t i = 0; i < s_.ZVLibraryFiles.size(); ++i)
      if (!EqualIgnoringCase(s_.ZVLibraryFiles[i], r_.ZVLibraryFiles.FileNames[i]))
        return true;
    return false;
  }
  bool Win32Libraries() const {
    if (s_.Win32LibraryFiles.size() != r_.Win32LibraryFiles.Count())
      return true;
    // The time is read only after the name at the same position has matched, since a recorded time
    // means nothing for another file.
    for (std::size_t i = 0; i < s_.Win32LibraryFiles.size(); ++i)
      if (!EqualIgnoringCase(s_.Win32LibraryFiles[i], r_.Win32LibraryFiles.FileNames[i]) ||
          TimeDiffers(s_.Win32LibraryFiles[i], r_.Win32LibraryFiles.ModifyTimes[i]))
        return true;
    return false;
  }
  bool Assemblies() const {
    const std::vector<std::u16string>& now = c_.ReferenceAssemblies;
    if (now.size() != r_.ReferenceAssemblyFiles.Count())
      return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (!EqualIgnoringCase(now[i], r_.ReferenceAssemblyFiles.FileNames[i]))
        return true;
      // C:\lib\a.dll gives a.dll. Without a backslash rfind returns npos, and npos + 1 wraps to 0,
      // so the whole text is kept.
      std::u16string name = now[i].substr(now[i].rfind(u'\\') + 1);
      if (!env_.IsFolder(name) && TimeDiffers(now[i], r_.ReferenceAssemblyFiles.ModifyTimes[i]))
        return true;
    }
    return false;
  }
  bool Resources() const {
    if (s_.ResourceFiles.size() != r_.ResourceFiles.Count())
      return true;
    // Order does not matter here, unlike in the other file groups: each recorded name is looked up
    // in the settings and the first match is taken. A record of a.ico, b.ico matches settings of
    // b.ico, a.ico.
    for (std::size_t i = 0; i < r_.ResourceFiles.Count(); ++i) {
      const std::u16string& name = r_.ResourceFiles.FileNames[i];
      const WinFrmResourceFile* entry = nullptr;
      for (const WinFrmResourceFile& file : s_.ResourceFiles)
        if (!entry && EqualIgnoringCase(file.FileName, name))
          entry = &file;
      if (!entry)
        return true;
      std::u16string path = s_.ZVTargetFolder + u"\\" + entry->FileName;
      // A path ending in a backslash, as an entry with an empty name gives, names no file, so its
      // time is not compared.
      if (path.back() != u'\\' && TimeDiffers(path, r_.ResourceFiles.ModifyTimes[i]))
        return true;
    }
    return false;
  }
  bool Version() const {
    // The pairs hold references, not copies, so both sides must live until the loop ends. That is
    // why FormatVersionText returns a member and not a temporary.
    const std::pair<const std::u16string&, const std::u16string&> texts[] = {
        {s_.ProductVersionString, r_.ProductVersionString}, {s_.FileVersionString, r_.FileVersionString},
        {FormatVersionText(), r_.AssemblyVersionString},     {s_.CompanyName, r_.CompanyName},
        {s_.CopyRight, r_.CopyRight},                         {s_.Description, r_.Description},
        {s_.ProductName, r_.ProductName}};
    for (const auto& [now, then] : texts)
      if (!EqualIgnoringCase(now, then))
        return true;
    return false;
  }
  const std::u16string& FormatVersionText() const {
    assemblyVersion_ = FormatVersion(s_.AssemblyVersion);
    return assemblyVersion_;
  }
  bool TargetLibraries() const {
    for (std::size_t i = 0; i < c_.Libraries.size() && i < r_.LibList.Count(); ++i) {
      const std::u16string& library = c_.Libraries[i];
      if (!EqualIgnoringCase(library, r_.LibList.FileNames[i]))
        return true;
      const ZVSystemTime& recorded = r_.LibList.ModifyTimes[i];
      if (!TimeDiffers(library, recorded))
        continue;
      bool projectLibrary = false;
      for (const std::u16string& own : s_.ZVLibraryFiles)
        projectLibrary = projectLibrary || EqualIgnoringCase(own, library);
      // A different file time alone does not make the deployment out of date: the callback decides
      // whether the library really changed. Without a callback the different time counts as a
      // change.
      if (!c_.LibraryChangedSince ||
          c_.LibraryChangedSince(library, recorded, EqualIgnoringCase(library, c_.ApplicationLibrary), projectLibrary))
        return true;
    }
    return false;
  }

  // Only references are kept, so the inputs must outlive the object. IsDeploymentOutOfDate creates
  // and uses it within one expression.
  const WinFrmProjectSettings& s_;
  const WinFrmDeployedInfo& r_;
  const WinFrmCurrentState& c_;
  const WinFrmEnvironment& env_;
  mutable std::u16string assemblyVersion_;
};

}  // namespace

bool IsDeploymentOutOfDate(const WinFrmProjectSettings& settings, const WinFrmDeployedInfo& recorded,
                           const WinFrmCurrentState& current, const WinFrmEnvironment& environment,
                           std::u16string& changes) {
  if (!recorded.Loaded) {
    changes = kWinFrmRecordUnreadable;
    return true;
  }
  return Comparison(settings, recorded, current, environment).OutOfDate(changes);
}
