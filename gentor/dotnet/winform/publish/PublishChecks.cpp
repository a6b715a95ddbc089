/*
 * Collects the reasons why a desktop program cannot be published yet, and works out the path of
 * the program that publishes it. CheckPublishSettings hands one error list from helper to helper,
 * so the order of the calls is the order of the texts. Questions about files, addresses and
 * certificates go to the probe. The settings are only read, except that the certificate check may
 * fill in the certificate.
 */
#include "PublishChecks.h"

#include "common/pages/PageText.h"
#include "TextCompare.h"
#include "PageStrings.h"
#include "PublishRules.h"
#include "zv/format.h"

namespace {

// Pointers to members let one loop check the icon and the background file alike, each with its own
// texts for a blank name and an absent file.
struct Notifier {
  std::uint8_t WinFrmProjectSettings::*UseDefault;
  std::u16string WinFrmProjectSettings::*FileName;
  const char16_t* Empty;
  const char16_t* Missing;
};

constexpr Notifier kNotifierFiles[] = {
    {&WinFrmProjectSettings::UseDefaultIcon, &WinFrmProjectSettings::IconFileName, u"" WINFRM_TEXT_ICON_EMPTY,
     u"" WINFRM_TEXT_ICON_MISSING},
    {&WinFrmProjectSettings::UseDefaultBackgroundFile, &WinFrmProjectSettings::BackgroundFileName,
     u"" WINFRM_TEXT_BACKGROUND_EMPTY, u"" WINFRM_TEXT_BACKGROUND_MISSING},
};

void checkLocation(const WinFrmProjectSettings& s, const WinFrmPublishProbe& probe, std::vector<std::u16string>& errors) {
  switch (s.PublishLocationMode) {
    case WinFrmPublishFolder:
      // An empty path gets its own text and is not handed to the probe.
      if (s.PublishFilePath.empty())
        errors.push_back(u"" WINFRM_TEXT_PUBLISH_PATH_EMPTY);
      else if (!probe.CanCreateFileIn(s.PublishFilePath))
        errors.push_back(zv::format(u"" WINFRM_TEXT_PUBLISH_PATH_INVALID, s.PublishFilePath));
      break;
    case WinFrmPublishWebSite:
      if (!probe.IsHttpUrl(s.PublishWebSite))
        errors.push_back(zv::format(u"" WINFRM_TEXT_PUBLISH_URL_INVALID, s.PublishWebSite) + u"\n");
      break;
    default:
      if (!probe.IsFtpLocation(s.PublishFtpSite.Server))
        errors.push_back(zv::format(u"" WINFRM_TEXT_PUBLISH_FTP_INVALID, s.PublishFtpSite.Server) + u"\n");
      break;
  }
}

void checkCertificate(WinFrmProjectSettings& s, const WinFrmPublishProbe& probe, std::vector<std::u16string>& errors) {
  if (!s.SignManifests)
    return;
  // A hash means the certificate was already read, so the file is opened only while the hash is
  // empty. After a successful opening the store lookup below uses the new hash. A file that is
  // missing or does not open leaves the hash empty, which skips the lookup: one problem gives one
  // text.
  if (!s.CertificateFileName.empty() && s.Certificate.HashCode.empty()) {
    if (!probe.FileExists(s.CertificateFileName)) {
      errors.push_back(u"" WINFRM_TEXT_CERTIFICATE_FILE_MISSING + s.CertificateFileName);
    } else {
      WinFrmCertificate opened;
      if (probe.OpenCertificate(s.CertificateFileName, opened) != 0)
        errors.push_back(u"" WINFRM_TEXT_CERTIFICATE_PROTECTED);
      else
        s.Certificate = opened;
    }
  }
  if (!s.Certificate.HashCode.empty() && probe.FindCertificate(s.Certificate.HashCode) != 0)
    errors.push_back(u"" WINFRM_TEXT_CERTIFICATE_NOT_IN_STORE);
}

void checkInstallAndUpdate(const WinFrmProjectSettings& s, const WinFrmPublishProbe& probe,
                           std::vector<std::u16string>& errors) {
  if (s.InstallLocationMode == WinFrmInstallWebSite && !probe.IsHttpUrl(s.InstallWebSite))
    errors.push_back(zv::format(u"" WINFRM_TEXT_INSTALL_URL_INVALID, s.InstallWebSite) + u"\n");
  else if (s.InstallLocationMode == WinFrmInstallFilePath && !probe.IsUncPath(s.InstallFilePath))
    errors.push_back(zv::format(u"" WINFRM_TEXT_INSTALL_SHARE_INVALID, s.InstallFilePath));
  // The update source is checked only for a program that is not online-only and has updates on;
  // the install location above is checked in either case.
  if (s.IsOnlineOnly || s.UpdateMode == 0)
    return;
  if (s.UpdateFromWebSite) {
    if (!probe.IsHttpUrl(s.UpdateWebSite))
      errors.push_back(zv::format(u"" WINFRM_TEXT_UPDATE_URL_INVALID, s.UpdateWebSite));
  } else if (!probe.IsUncPath(s.UpdateUNCPath)) {
    errors.push_back(zv::format(u"" WINFRM_TEXT_UPDATE_SHARE_INVALID, s.UpdateUNCPath));
  }
}

bool isFullPath(std::u16string_view path) noexcept {
  // Setting bit 0x20 folds ASCII capitals, so 'C' (0x43) is compared as 'c' (0x63). "C:bin" fails
  // for want of the backslash.
  const bool drive = path.size() >= 3 && ((path[0] | 0x20) >= u'a' && (path[0] | 0x20) <= u'z') && path[1] == u':' &&
                     path[2] == u'\\';
  const bool share = path.size() >= 3 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\';
  return drive || share;
}

}  // namespace

std::vector<std::u16string> CheckPublishSettings(WinFrmProjectSettings& s, const WinFrmPublishProbe& probe) {
  std::vector<std::u16string> errors;
  checkLocation(s, probe, errors);
  checkCertificate(s, probe, errors);
  if (s.GeneratePublishPage && !IsPublishPageName(s.PublishPageName))
    errors.push_back(u"" WINFRM_TEXT_PUBLISH_PAGE_NAME);
  checkInstallAndUpdate(s, probe, errors);
  if (s.ShowIcon) {
    for (const Notifier& n : kNotifierFiles) {
      if (s.*n.UseDefault)
        continue;
      // Only this copy is trimmed, the setting keeps its blanks; a name made of blanks counts as
      // empty.
      std::u16string name = TrimmedBlanks(s.*n.FileName);
      if (name.empty())
        errors.push_back(n.Empty);
      else if (!probe.FileExists(name))
        errors.push_back(n.Missing + name);
    }
  }
  // Publishing clears the output folder's publication afterwards: a publish folder that is the
  // output folder or lies inside it would lose the new publication.
  if (s.PublishLocationMode == WinFrmPublishFolder && !s.PublishFilePath.empty()) {
    // Equality is tested first because PublishFolderInsideOutput is also true for the same folder.
    // "C:\out\" against "C:\out" is not equal here and gets the second text.
    if (EqualIgnoringCase(s.PublishFilePath, s.OutputPath))
      errors.push_back(u"" WINFRM_TEXT_PUBLISH_IS_OUTPUT + s.OutputPath);
    else if (PublishFolderInsideOutput(s.PublishFilePath, s.OutputPath))
      errors.push_back(zv::format(u"" WINFRM_TEXT_PUBLISH_INSIDE_OUTPUT, s.PublishFilePath));
  }
  return errors;
}

std::optional<std::u16string> PublisherProgram(std::u16string_view home) {
  if (!isFullPath(home) || home.find(u"..") != std::u16string_view::npos)
    return std::nullopt;
  // The check above guarantees at least three characters, so back() has something to read. "C:\"
  // becomes "C:" and then "C:\bin\zvbp.exe", without a doubled backslash.
  std::u16string program(home);
  if (program.back() == u'\\')
    program.pop_back();
  return program + u"\\bin\\zvbp.exe";
}
