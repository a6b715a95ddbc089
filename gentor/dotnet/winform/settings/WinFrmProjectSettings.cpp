/*
 * Fills a new settings record with defaults derived from the target's folder and name, and works
 * out the publish and install locations from the mode fields. The folder helpers normalise the
 * text first, so the stored folder and the target name agree. The location methods compute their
 * result on each call and change nothing.
 */
#include "WinFrmProjectSettings.h"

#include "WinFrmEnvironment.h"

namespace {

// The local machine's web server; the default publish, install and update locations lie on it.
constexpr std::u16string_view kLocalWebServer = u"http://localhost/";

}  // namespace

std::u16string SettingsTargetFolder(const std::u16string& folderText) {
  // Cuts first and strips afterwards, so a backslash that the cut leaves at the end goes too.
  std::u16string folder = folderText.substr(0, 259);
  if (!folder.empty() && folder.back() == u'\\')
    folder.pop_back();
  return folder;
}

std::u16string TargetNameOfFolder(const std::u16string& folderText) {
  std::u16string folder = SettingsTargetFolder(folderText);
  // "C:\work\demo\" gives "demo". Without a separator, npos + 1 wraps to 0 and the whole text is
  // the name.
  return folder.substr(folder.find_last_of(u"\\/:") + 1);
}

// InstallWebSite and UpdateWebSite copy PublishWebSite, so it must stay declared before them in
// the struct: members are initialised in declaration order.
WinFrmProjectSettings::WinFrmProjectSettings(const std::u16string& folderText, const std::u16string& targetName,
                                             const WinFrmEnvironment& environment)
    : TargetName(targetName),
      ZVTargetFolder(SettingsTargetFolder(folderText)),
      ExeFileName(targetName + u".exe"),
      ZVDFileName(targetName + u".zvd"),
      ProductName(targetName),
      OutputPath(environment.QuotePath(folderText + targetName + u"_WinformOutput")),
      PublishWebSite(std::u16string(kLocalWebServer) + targetName),
      InstallWebSite(PublishWebSite),
      UpdateWebSite(PublishWebSite),
      WindowTitle(targetName) {}

std::u16string WinFrmProjectSettings::GetPublishLocation(const WinFrmEnvironment& environment) const {
  if (PublishLocationMode == WinFrmPublishWebSite)
    return PublishWebSite;
  if (PublishLocationMode != WinFrmPublishFtp)
    return PublishFilePath;
  std::u16string location = PublishFtpSite.Server;
  std::u16string directory = environment.NormalizePath(PublishFtpSite.Directory);
  if (directory.empty())
    return location;
  if (location.empty() || location.back() != u'/')
    location += u'/';
  location += directory[0] == u'/' ? directory.substr(1) : directory;
  return location;
}

std::u16string WinFrmProjectSettings::GetInstallLink() const {
  switch (InstallLocationMode) {
    case WinFrmInstallWebSite: return InstallWebSite;
    case WinFrmInstallFilePath: return InstallFilePath;
    default: return {};
  }
}
