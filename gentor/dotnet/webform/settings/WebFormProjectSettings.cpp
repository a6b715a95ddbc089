/*
 * Gives a new project its default settings, merges stored web.config pairs over them and builds
 * the application's address. The constructor derives the start folder first and then fills
 * ConfigSettings from the visible rows of the system table. ReadWebConfigSettings later works on a
 * plain copy of those pairs and writes the result back by position.
 */
#include "WebFormProjectSettings.h"

#include <string_view>

#include "HostText.h"
#include "PropertyReader.h"
#include "StoredConfigSettings.h"
#include "Tables.h"
#include "host/genshared.h"
#include "zv/format.h"

namespace {

// The current target's folder without its trailing backslash; "c:" when there is none.
std::u16string initialCurrentDirectory(ZVSession* session) {
  char16_t folder[ZV_PATH_CHARS] = {};
  if (ZVGenGetTargetFolder(session, folder) != 1 || !folder[0])
    return u"c:";
  std::u16string text(folder);
  // "c:\web\" becomes "c:\web", and a drive root "c:\" becomes "c:".
  if (text.back() == u'\\')
    text.pop_back();
  return text;
}

}  // namespace

WebFormProjectSettings::WebFormProjectSettings(ZVSession* session) : Session(session) {
  // Without a session or project the name stays an empty holder.
  if (session && session->Project)
    VirtualDirectoryName = HostText(session->Project->Name);
  TargetName = HostText(u"");
  SetupFileName = HostText(u"");
  ServerName = HostText(u"localhost");
  InitialCurrentDirectory = HostText(initialCurrentDirectory(session).c_str());
  CommandLineParameters = HostText(u"");
  TargetFolderString = HostText(u"");
  DeployDestination = HostText(u"");
  RegistryFilename = CZV_String(u"");
  for (const SystemConfigSetting& row : SystemConfigSettings) {
    if (!row.Visible)
      continue;
    // This row takes the start folder instead of its table default, so InitialCurrentDirectory
    // must be set before the loop. For other rows the text ends at the first zero character, so
    // "share\0copy\0" gives the default "share".
    bool currentDir = std::u16string_view(row.Key) == u"ZVCurrentDir";
    ConfigSettings.push_back({CZV_String(row.Key), currentDir ? CZV_String(TextOf(InitialCurrentDirectory))
                                                              : CZV_String(row.Values)});
  }
  ProductName = CZV_String(u"");
  CompanyName = CZV_String(u"");
  Description = CZV_String(u"");
  Copyright = CZV_String(u"");
  ProductVersionString = CZV_String(u"1.0.0.1");
  FileVersionString = CZV_String(u"1.0.0.1");
  StrongnameKeyfile = CZV_String(u"");
  KeyContainerName = CZV_String(u"");
  ZVGenInitVersion(AssemblyVersion);
  ZVGenInitVersion(ProductVersion);
  ZVGenInitVersion(FileVersion);
}

// The three lists are matched by index, so they are emptied together.
void WebFormProjectSettings::ClearResourceFiles() {
  ResourceFiles.clear();
  ResourceTargetPaths.clear();
  ResourceAddSubfolders.clear();
}

std::u16string WebFormProjectSettings::ApplicationUrl() const {
  return zv::format(u"http://%s/%s", TextOf(ServerName), TextOf(VirtualDirectoryName));
}

ZVSTATUS WebFormProjectSettings::ReadWebConfigSettings(PropertyReader& reader) {
  std::vector<WebConfigSetting> pairs;
  for (const ConfigSetting& setting : ConfigSettings)
    pairs.emplace_back(TextOf(setting.Key), TextOf(setting.Value));
  // A failure does not stop the copy back below, which is how pairs merged before it are kept.
  const bool ok = ReadStoredConfigSettings(reader, pairs);
  // Pairs already held keep their place; their values and the added pairs come from the store.
  for (size_t i = 0; i < pairs.size(); ++i) {
    // Positions match because the merge overwrites values or appends, and never removes or
    // reorders. With 56 pairs held, an added pair has index 56, equal to the size, and is
    // appended; the size then grows in step with i.
    if (i < ConfigSettings.size())
      ConfigSettings[i].Value.AssignCopy(pairs[i].second.c_str());
    else
      ConfigSettings.push_back({CZV_String(pairs[i].first.c_str()), CZV_String(pairs[i].second.c_str())});
  }
  return ok ? ZV_OK : ZV_FAIL;
}
