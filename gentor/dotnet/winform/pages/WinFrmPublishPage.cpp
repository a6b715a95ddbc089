/*
 * Shows and stores where a smart-client project is published and under which version. LoadPage
 * copies the settings into the controls, UpdateControls enables them to suit the chosen location,
 * and SavePage checks the input and writes it back. The page registers with the generator for its
 * lifetime, so that publishing can refresh the two version displays while the window is open.
 */
#include <string>

#include "PageChecks.h"
#include "PageResources.h"
#include "PageStrings.h"
#include "WinFrmPublishPages.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 396;

}  // namespace

WinFrmPublishPage::WinFrmPublishPage(ZVIWinFrmGeneratorImpl* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, WINFRM_IDD_PUBLISH_PAGE, kHelpNumber, settings), Owner(generator) {
  // Owner may be null; the page then works without being registered.
  if (Owner)
    Owner->SetPublishPage(this);
}

// Clears the registration only if it still names this page, so a page that registered later keeps
// its own. The generator must still be alive here, as it is read through Owner.
WinFrmPublishPage::~WinFrmPublishPage() {
  if (Owner && Owner->PublishPage == this)
    Owner->SetPublishPage(nullptr);
}

std::int32_t WinFrmPublishPage::LoadPage() {
  const WinFrmProjectSettings& s = *Settings;
  Check(WINFRM_IDC_PUBLISH_WEB, s.PublishLocationMode == WinFrmPublishWebSite);
  Check(WINFRM_IDC_PUBLISH_FOLDER, s.PublishLocationMode == WinFrmPublishFolder);
  // FTP is the fallback: a stored mode that is neither web site nor folder selects it, so one of
  // the three buttons is always checked.
  Check(WINFRM_IDC_PUBLISH_FTP, s.PublishLocationMode != WinFrmPublishWebSite && s.PublishLocationMode != WinFrmPublishFolder);
  SetText(WINFRM_IDC_PUBLISH_WEB_SITE, s.PublishWebSite);
  SetText(WINFRM_IDC_PUBLISH_FILE_PATH, s.PublishFilePath);
  SetText(WINFRM_IDC_FTP_SERVER, s.PublishFtpSite.Server);
  SetText(WINFRM_IDC_FTP_PORT, zv::u16string(std::to_wstring(s.PublishFtpSite.Port)));
  SetText(WINFRM_IDC_FTP_DIRECTORY, s.PublishFtpSite.Directory);
  Check(WINFRM_IDC_FTP_ANONYMOUS, s.PublishFtpSite.Anonymous != 0);
  SetText(WINFRM_IDC_FTP_USER, s.PublishFtpSite.UserName);
  SetText(WINFRM_IDC_FTP_PASSWORD, s.PublishFtpSite.Password);
  Check(WINFRM_IDC_GENERATE_PAGE, s.GeneratePublishPage != 0);
  Check(WINFRM_IDC_OPEN_PAGE, s.OpenPublishPage != 0);
  SetText(WINFRM_IDC_PAGE_NAME, s.PublishPageName);
  ShowPublishVersion();
  Check(WINFRM_IDC_AUTO_INCREMENT, s.PublishVersionAutoIncrement != 0);
  SetText(WINFRM_IDC_PUBLISH_DESCRIPTION, s.PublishDescription);
  // Has to follow the checks above, because the enabling is worked out from the buttons and not
  // from the settings.
  UpdateControls();
  return 1;
}

// May be called while the page has no window; the call then does nothing. LoadPage does not fill
// this field.
void WinFrmPublishPage::ShowLastPublishedVersion(const WinFrmVersion& version) {
  if (Window)
    SetText(WINFRM_IDC_LAST_PUBLISHED, FormatVersion(version));
}

void WinFrmPublishPage::ShowPublishVersion() {
  if (Window)
    SetVersion(WINFRM_IDC_PUBLISH_VERSION, Settings->PublishVersion);
}

void WinFrmPublishPage::UpdateControls() {
  // The numbers are those PublishPageEnabling takes: 0 for web site, 2 for folder and 1 for FTP,
  // which again is what remains when neither of the others is checked.
  const int mode = Checked(WINFRM_IDC_PUBLISH_WEB) ? 0 : Checked(WINFRM_IDC_PUBLISH_FOLDER) ? 2 : 1;
  Apply(PublishPageEnabling(mode, Checked(WINFRM_IDC_FTP_ANONYMOUS), Checked(WINFRM_IDC_GENERATE_PAGE)));
}

void WinFrmPublishPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  switch (id) {
    case WINFRM_IDC_PUBLISH_WEB:
    case WINFRM_IDC_PUBLISH_FOLDER:
    case WINFRM_IDC_PUBLISH_FTP:
    case WINFRM_IDC_FTP_ANONYMOUS:
    case WINFRM_IDC_GENERATE_PAGE:
      // Runs on whatever notification these controls send, since it only reads their present state
      // and repeating it does no harm.
      UpdateControls();
      break;
    case WINFRM_IDC_CHOOSE_PUBLISH:
      if (code == BN_CLICKED)
        ChooseFolderInto(WINFRM_IDC_PUBLISH_FILE_PATH, u"Choose Publish Path",
                         u"Specify a location to publish this application.");
      break;
    default:
      break;
  }
  // The base class sees every command, including those handled above.
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WinFrmPublishPage::SavePage() {
  WinFrmProjectSettings& s = *Settings;
  const std::vector<std::u16string> version = VersionTexts(WINFRM_IDC_PUBLISH_VERSION);
  // A disabled port field belongs to a location that does not use it, so the check is told whether
  // the field is in use.
  const bool portEnabled = IsWindowEnabled(GetDlgItem(Page(), WINFRM_IDC_FTP_PORT)) != FALSE;
  const std::u16string port = Text(WINFRM_IDC_FTP_PORT);
  if (int refusal = PublishPageRefusal(VersionTextViews(version), portEnabled, port)) {
    Refuse(refusal);
    return 0;
  }
  s.PublishLocationMode = Checked(WINFRM_IDC_PUBLISH_WEB) ? WinFrmPublishWebSite
                          : Checked(WINFRM_IDC_PUBLISH_FOLDER) ? WinFrmPublishFolder
                                                               : WinFrmPublishFtp;
  s.PublishWebSite = Normalized(Text(WINFRM_IDC_PUBLISH_WEB_SITE));
  s.PublishFilePath = NormalizedLocal(Text(WINFRM_IDC_PUBLISH_FILE_PATH));
  s.PublishFtpSite.Server = Normalized(Text(WINFRM_IDC_FTP_SERVER));
  s.PublishFtpSite.Directory = Normalized(Text(WINFRM_IDC_FTP_DIRECTORY));
  s.PublishPageName = Normalized(Text(WINFRM_IDC_PAGE_NAME));
  // User name and password are kept exactly as typed, unlike the paths and names above.
  s.PublishFtpSite.UserName = Text(WINFRM_IDC_FTP_USER);
  s.PublishFtpSite.Password = Text(WINFRM_IDC_FTP_PASSWORD);
  s.PublishFtpSite.Anonymous = Checked(WINFRM_IDC_FTP_ANONYMOUS) ? 1 : 0;
  // A text that is no port number leaves the stored port as it was. The version reader serves as
  // the number parser: with "8080" as the first of four parts, the port is the Major part.
  if (IsPortNumber(port))
    s.PublishFtpSite.Port = static_cast<std::int32_t>(VersionOfTexts({port, u"0", u"0", u"0"}).Major);
  s.GeneratePublishPage = Checked(WINFRM_IDC_GENERATE_PAGE) ? 1 : 0;
  s.OpenPublishPage = Checked(WINFRM_IDC_OPEN_PAGE) ? 1 : 0;
  const WinFrmVersion typed = VersionOfTexts(VersionTextViews(version));
  if (!PublishVersionAccepted(typed, s.LastPublishedVersion)) {
    // The empty u"" literal joins the macro's literal and makes the whole text UTF-16.
    Refuse(u"" WINFRM_TEXT_VERSION_NOT_INCREASED);
    return 0;
  }
  // Reached only when the typed version was accepted against the last published one; a refusal
  // leaves PublishVersion untouched.
  s.PublishVersion = typed;
  s.PublishVersionAutoIncrement = Checked(WINFRM_IDC_AUTO_INCREMENT) ? 1 : 0;
  s.PublishDescription = Text(WINFRM_IDC_PUBLISH_DESCRIPTION);
  return 1;
}
