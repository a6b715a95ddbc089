// Whether the last deployment of a desktop project is still current: the settings, the IDE's
// library list and the deployed files compared with the deployment record, group by group. The
// first group that differs ends the comparison; its explanation lines follow "Project Changes: ".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WinFrmDeployedInfo.h"

struct WinFrmProjectSettings;
class WinFrmEnvironment;

struct WinFrmCurrentState {
  std::vector<std::u16string> Libraries;            // the IDE's library list of the target
  std::vector<std::u16string> ReferenceAssemblies;  // as the IDE lists them now
  std::u16string ApplicationLibrary;                // the application's own library path
  // Whether a library whose file time differs from the recorded one holds changes since then.
  std::function<bool(const std::u16string& library, const ZVSystemTime& recorded, bool application,
                     bool projectLibrary)>
      LibraryChangedSince;
};

// The text that explains an unreadable record.
extern const char16_t* const kWinFrmRecordUnreadable;

// True when the deployment is out of date; `changes` explains why.
bool IsDeploymentOutOfDate(const WinFrmProjectSettings& settings, const WinFrmDeployedInfo& recorded,
                           const WinFrmCurrentState& current, const WinFrmEnvironment& environment,
                           std::u16string& changes);

// Equal when year, month, day, hour, minute and second are equal.
bool SameCalendarTime(const ZVSystemTime& a, const ZVSystemTime& b) noexcept;
