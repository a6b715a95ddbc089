/*
 * Edits where the application is installed from, when it looks for updates and where it finds
 * them. LoadPage fills the controls, and after each choice UpdateControls gathers the button
 * states, has UpdatePageEnabling judge them and applies the answer, which also shows or hides the
 * notify page in the sheet. A change of the install location is mirrored into the update location.
 * SavePage checks the numbers before it stores anything; NotifyPageVisible is the exception, as
 * UpdateControls writes it to the settings at once.
 */
#include <string>

#include "PageChecks.h"
#include "PageResources.h"
#include "PageTexts.h"
#include "WinFrmPublishPages.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 397;
constexpr int kNotifyPage = 10;
constexpr int kMirrorChars = 256;

}  // namespace

WinFrmUpdatePage::WinFrmUpdatePage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, WINFRM_IDD_UPDATE_PAGE, kHelpNumber, settings) {}

std::int32_t WinFrmUpdatePage::LoadPage() {
  const WinFrmProjectSettings& s = *Settings;
  HWND unit = GetDlgItem(Page(), WINFRM_IDC_FREQUENCY_UNIT);
  // The units are added in array order, so a combo index is also an index into
  // kWinFrmFrequencyUnits. SavePage relies on this, and a sorted combo would break it.
  for (const char16_t* name : kWinFrmFrequencyUnits)
    SendMessageW(unit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(name)));
  SendMessageW(unit, CB_SETCURSEL, static_cast<WPARAM>(FrequencyUnitIndex(s.UpdateFrequencyUnit)), 0);
  Check(WINFRM_IDC_INSTALL_WEB, s.InstallLocationMode == WinFrmInstallWebSite);
  Check(WINFRM_IDC_INSTALL_SHARE, s.InstallLocationMode == WinFrmInstallFilePath);
  Check(WINFRM_IDC_INSTALL_MEDIA, s.InstallLocationMode == WinFrmInstallMedia);
  // Changing an edit box's text sends EN_CHANGE, which can run the mirrors in OnCommand. The
  // update source and its two texts are therefore set further down, so that the stored values have
  // the last word.
  SetText(WINFRM_IDC_INSTALL_WEB_SITE, s.InstallWebSite);
  SetText(WINFRM_IDC_INSTALL_FILE_PATH, s.InstallFilePath);
  // Both buttons of a pair are set from the same flag, which leaves exactly one of them checked.
  Check(WINFRM_IDC_ONLINE_ONLY, s.IsOnlineOnly != 0);
  Check(WINFRM_IDC_ONLINE_OR_START, s.IsOnlineOnly == 0);
  // A stored mode other than 0, 1 or 2 checks none of the three. UpdateControls and SavePage then
  // read it as 2, so a stored 5 is saved as 2.
  Check(WINFRM_IDC_NEVER_CHECK, s.UpdateMode == 0);
  Check(WINFRM_IDC_CHECK_BEFORE, s.UpdateMode == 1);
  Check(WINFRM_IDC_CHECK_AFTER, s.UpdateMode == 2);
  Check(WINFRM_IDC_EVERYTIME, s.UpdateEverytime != 0);
  Check(WINFRM_IDC_AT_LEAST, s.UpdateEverytime == 0);
  SetText(WINFRM_IDC_FREQUENCY_COUNT, zv::u16string(std::to_wstring(s.UpdateFrequencyCount)));
  Check(WINFRM_IDC_MANDATORY, s.NeedUpdateMinVersion != 0);
  SetVersion(WINFRM_IDC_MIN_VERSION, s.UpdateMinVersion);
  Check(WINFRM_IDC_UPDATE_FROM_WEB, s.UpdateFromWebSite != 0);
  Check(WINFRM_IDC_UPDATE_FROM_SHARE, s.UpdateFromWebSite == 0);
  SetText(WINFRM_IDC_UPDATE_WEB_SITE, s.UpdateWebSite);
  SetText(WINFRM_IDC_UPDATE_SHARE_PATH, s.UpdateUNCPath);
  // Needs the buttons in their final state, so it follows the last of them.
  UpdateControls();
  return 1;
}

void WinFrmUpdatePage::UpdateControls() {
  WinFrmUpdateChoices c;
  c.OnlineOnly = Checked(WINFRM_IDC_ONLINE_ONLY);
  c.InstallWeb = Checked(WINFRM_IDC_INSTALL_WEB);
  c.InstallShare = Checked(WINFRM_IDC_INSTALL_SHARE);
  c.InstallMedia = Checked(WINFRM_IDC_INSTALL_MEDIA);
  // Mode 2 is the remainder: it is taken when neither the "never" nor the "before" button is
  // checked.
  c.UpdateMode = Checked(WINFRM_IDC_NEVER_CHECK) ? 0 : Checked(WINFRM_IDC_CHECK_BEFORE) ? 1 : 2;
  c.Everytime = Checked(WINFRM_IDC_EVERYTIME);
  c.Mandatory = Checked(WINFRM_IDC_MANDATORY);
  c.UpdateFromWeb = Checked(WINFRM_IDC_UPDATE_FROM_WEB);
  WinFrmUpdateEnabling e = UpdatePageEnabling(c);
  Apply(e.Enabled);
  // In this list a set Enabled means read-only, the reverse of its sense in the list passed to
  // Apply.
  for (const WinFrmControlState& r : e.ReadOnly)
    SendDlgItemMessageW(Page(), r.Id, EM_SETREADONLY, r.Enabled ? TRUE : FALSE, 0);
  Settings->NotifyPageVisible = e.NotifyPageVisible ? 1 : 0;
  // The parent of the page is the sheet, which is told on each update, so its pages follow the
  // choice without waiting for a save.
  SendMessageW(GetParent(Page()), e.NotifyPageVisible ? WINFRM_PSM_SHOW_PAGE : WINFRM_PSM_HIDE_PAGE, kNotifyPage, 0);
}

void WinFrmUpdatePage::MirrorInstallWebSite() {
  // At most 256 characters are carried over: an install address of 300 characters gives an update
  // address of its first 256.
  SetText(WINFRM_IDC_UPDATE_WEB_SITE, Text(WINFRM_IDC_INSTALL_WEB_SITE).substr(0, kMirrorChars));
  // Both buttons are set because only a real click makes a radio button clear its neighbour.
  Check(WINFRM_IDC_UPDATE_FROM_WEB, true);
  Check(WINFRM_IDC_UPDATE_FROM_SHARE, false);
}

void WinFrmUpdatePage::MirrorInstallFilePath() {
  SetText(WINFRM_IDC_UPDATE_SHARE_PATH, Text(WINFRM_IDC_INSTALL_FILE_PATH).substr(0, kMirrorChars));
  Check(WINFRM_IDC_UPDATE_FROM_SHARE, true);
  Check(WINFRM_IDC_UPDATE_FROM_WEB, false);
}

void WinFrmUpdatePage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  switch (id) {
    case WINFRM_IDC_INSTALL_WEB:
      // The mirror changes the update source buttons, so it must run before UpdateControls reads
      // them.
      MirrorInstallWebSite();
      UpdateControls();
      break;
    case WINFRM_IDC_INSTALL_SHARE:
      MirrorInstallFilePath();
      UpdateControls();
      break;
    case WINFRM_IDC_INSTALL_WEB_SITE:
      // Mirrors while the text changes. Other codes, such as a change of focus, must not do so, or
      // they would overwrite an update address that the user has entered separately.
      if (code == EN_CHANGE)
        MirrorInstallWebSite();
      break;
    case WINFRM_IDC_INSTALL_FILE_PATH:
      if (code == EN_CHANGE)
        MirrorInstallFilePath();
      break;
    case WINFRM_IDC_ONLINE_ONLY:
      // An application run from the browser only is installed from the web site.
      if (Checked(WINFRM_IDC_INSTALL_MEDIA))
        SendDlgItemMessageW(Page(), WINFRM_IDC_INSTALL_WEB, BM_CLICK, 0, 0);
      // The simulated click is handled before SendDlgItemMessageW returns, so the install-from-web
      // case has already run, mirror included, and this call sees the final buttons.
      UpdateControls();
      break;
    case WINFRM_IDC_INSTALL_MEDIA:
    case WINFRM_IDC_NEVER_CHECK:
    case WINFRM_IDC_CHECK_BEFORE:
    case WINFRM_IDC_CHECK_AFTER:
    case WINFRM_IDC_EVERYTIME:
    case WINFRM_IDC_AT_LEAST:
    case WINFRM_IDC_ONLINE_OR_START:
    case WINFRM_IDC_MANDATORY:
    case WINFRM_IDC_UPDATE_FROM_WEB:
    case WINFRM_IDC_UPDATE_FROM_SHARE:
      UpdateControls();
      break;
    case WINFRM_IDC_CHOOSE_INSTALL:
      if (code == BN_CLICKED)
        ChooseFolderInto(WINFRM_IDC_INSTALL_FILE_PATH, u"Select Application Source File Path",
                         u"Specify a file path where end user can find this application and install it.");
      break;
    case WINFRM_IDC_CHOOSE_UPDATE:
      if (code == BN_CLICKED)
        ChooseFolderInto(WINFRM_IDC_UPDATE_SHARE_PATH, u"Select Application Update File Path",
                         u"Specify a file path where the application will check for updates.");
      break;
    default:
      break;
  }
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WinFrmUpdatePage::SavePage() {
  WinFrmProjectSettings& s = *Settings;
  const std::vector<std::u16string> minimum = VersionTexts(WINFRM_IDC_MIN_VERSION);
  const WinFrmVersionTexts minimumViews = VersionTextViews(minimum);
  const std::u16string count = Text(WINFRM_IDC_FREQUENCY_COUNT);
  // The enabled state, which follows from the choices UpdateControls last applied, goes into the
  // check together with the text.
  const bool countEnabled = IsWindowEnabled(GetDlgItem(Page(), WINFRM_IDC_FREQUENCY_COUNT)) != FALSE;
  // Comes before the first store, so a refusal returns 0 and this call has changed no setting.
  if (int refusal = UpdatePageRefusal(Checked(WINFRM_IDC_MANDATORY), minimumViews, countEnabled, count)) {
    Refuse(refusal);
    return 0;
  }
  s.InstallWebSite = Normalized(Text(WINFRM_IDC_INSTALL_WEB_SITE));
  s.InstallFilePath = NormalizedLocal(Text(WINFRM_IDC_INSTALL_FILE_PATH));
  s.UpdateWebSite = Normalized(Text(WINFRM_IDC_UPDATE_WEB_SITE));
  s.UpdateUNCPath = NormalizedLocal(Text(WINFRM_IDC_UPDATE_SHARE_PATH));
  if (IsPageNumber(count, true))
    s.UpdateFrequencyCount = static_cast<std::int32_t>(VersionOfTexts({count, u"0", u"0", u"0"}).Major);
  // Media is the remainder, so it is also stored when none of the three buttons is checked.
  s.InstallLocationMode = Checked(WINFRM_IDC_INSTALL_WEB) ? WinFrmInstallWebSite
                          : Checked(WINFRM_IDC_INSTALL_SHARE) ? WinFrmInstallFilePath
                                                              : WinFrmInstallMedia;
  s.IsOnlineOnly = Checked(WINFRM_IDC_ONLINE_ONLY) ? 1 : 0;
  s.UpdateFromWebSite = Checked(WINFRM_IDC_UPDATE_FROM_WEB) ? 1 : 0;
  s.UpdateMode = Checked(WINFRM_IDC_NEVER_CHECK) ? 0 : Checked(WINFRM_IDC_CHECK_BEFORE) ? 1 : 2;
  s.UpdateEverytime = Checked(WINFRM_IDC_EVERYTIME) ? 1 : 0;
  s.NeedUpdateMinVersion = Checked(WINFRM_IDC_MANDATORY) ? 1 : 0;
  // No unit chosen (the stored one is none of the three): the stored unit stays.
  const LRESULT unit = SendDlgItemMessageW(Page(), WINFRM_IDC_FREQUENCY_UNIT, CB_GETCURSEL, 0, 0);
  if (unit >= 0 && unit < 3)
    s.UpdateFrequencyUnit = kWinFrmFrequencyUnits[unit];
  // Stored even without the mandatory box; only its check is skipped then.
  bool numbers = true;
  for (const std::u16string& part : minimum)
    numbers = numbers && IsPageNumber(part, true);
  // One unusable part keeps the whole stored version: 1, 2, x, 0 changes nothing, so a version is
  // not saved in part.
  if (numbers)
    s.UpdateMinVersion = VersionOfTexts(minimumViews);
  return 1;
}
