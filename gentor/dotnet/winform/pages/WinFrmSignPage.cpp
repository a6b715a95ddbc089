/*
 * Chooses the strong-name key of the assembly and the certificate for the manifests. LoadPage
 * copies the settings into members, the buttons change those members or the key file box, and
 * nothing reaches the settings before SavePage. A .pfx file goes through OpenFile, which runs a
 * modal password dialog; PasswordDlgProc hands the text back in Typed, which is wiped as soon as
 * it has been copied. For a key file, the same password is then used to import the key into a
 * container.
 */
#include "WinFrmSignPage.h"

#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageLists.h"
#include "common/pages/SignPageSupport.h"
#include "common/pages/StrongNameKey.h"
#include "CertificateOpen.h"
#include "PageResources.h"
#include "PageStrings.h"
#include "PageTexts.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 452;
// Counts the terminator, so a path has at most 259 characters.
constexpr int kPathChars = 260;
constexpr int kTextLimit = 1023;
constexpr std::int32_t kManifestPurpose = 1;
constexpr std::int32_t kKeyPurpose = 0;
constexpr int kManifestControls[] = {WINFRM_IDC_SIGN_MANIFESTS, WINFRM_IDC_CERTIFICATE_SUMMARY,
                                     WINFRM_IDC_CERTIFICATE_FROM_STORE, WINFRM_IDC_CERTIFICATE_FROM_FILE};

// The values are matched by position, so their order must follow the fields of WinFrmCertificate.
WinFrmCertificate certificateOf(const ZVCertificateRecord& r) {
  return {r.HashCode, r.IssueBy, r.IssueTo, r.ValidFrom, r.ValidTo, r.KeyUsages};
}

// clear() alone would leave the characters in the buffer, and an ordinary memset before it could
// be optimized away; SecureZeroMemory is not.
void wipe(std::u16string& secret) {
  if (!secret.empty())
    SecureZeroMemory(&secret[0], secret.size() * sizeof(char16_t));
  secret.clear();
}

}  // namespace

WinFrmSignPage::WinFrmSignPage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, WINFRM_IDD_SIGN_PAGE, kHelpNumber, settings) {}

WinFrmSignPage::~WinFrmSignPage() { WipeTyped(); }

void WinFrmSignPage::WipeTyped() { wipe(Typed); }

void WinFrmSignPage::UpdateControls() const {
  Apply(SignPageEnabling(Checked(WINFRM_IDC_SIGN_MANIFESTS), Checked(WINFRM_IDC_SIGN_ASSEMBLY)));
}

void WinFrmSignPage::EnableManifestSigning(bool enable) const {
  // Without a window there are no controls to switch; LoadPage later sets the manifest box from
  // EnableSmartClient.
  if (!Window)
    return;
  for (int id : kManifestControls)
    EnableWindow(GetDlgItem(Page(), id), enable);
}

void WinFrmSignPage::ShowCertificate() const { SetText(WINFRM_IDC_CERTIFICATE_SUMMARY, FormatCertificate(Certificate)); }

std::int32_t WinFrmSignPage::LoadPage() {
  const WinFrmProjectSettings& s = *Settings;
  Check(WINFRM_IDC_SIGN_ASSEMBLY, s.SignAssembly != 0);
  KeyFile = s.StrongnameKeyfile;
  SetText(WINFRM_IDC_KEY_FILE, KeyFile);
  Check(WINFRM_IDC_DELAY_SIGN, s.DelaySignOnly != 0);
  KeyContainer = s.KeyContainerName;
  CertificateFile = s.CertificateFileName;
  Certificate = s.Certificate;
  EnableWindow(GetDlgItem(Page(), WINFRM_IDC_SIGN_MANIFESTS), s.EnableSmartClient != 0);
  Check(WINFRM_IDC_SIGN_MANIFESTS, s.SignManifests != 0);
  ShowCertificate();
  // Comes after both signing boxes are set, because their states decide what is enabled.
  UpdateControls();
  return 1;
}

// Supplies OpenCertificateFile with three steps: try a password, ask for one, show a message. The
// steps capture locals by reference, so they are good only during this call. On false, record is
// left untouched.
bool WinFrmSignPage::OpenFile(const std::u16string& path, std::int32_t purpose, int passwordDialog,
                              WinFrmCertificate& record, std::u16string& password) {
  CryptoWrapperHandle wrapper;
  if (!wrapper)
    return false;
  ZVCertificateRecord opened{};
  WinFrmCertificateOpening steps;
  steps.Open = [&](const std::u16string& typed, std::u16string& detail) {
    const std::int32_t answer = wrapper->OpenCertificateFile(path.c_str(), typed.c_str(), &opened, purpose);
    // Read straight after the attempt it belongs to; a null text becomes an empty detail.
    const char16_t* error = wrapper->GetErrorText();
    detail = error ? error : u"";
    return answer;
  };
  steps.AskPassword = [&]() -> std::optional<std::u16string> {
    // Set before the dialog starts, because PasswordDlgProc builds its prompt from this name.
    AskedFile = path;
    WipeTyped();
    const INT_PTR answer = DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(passwordDialog),
                                           Page(), PasswordDlgProc, reinterpret_cast<LPARAM>(this));
    // Any answer but 1 counts as no password, including the -1 that DialogBoxParamW returns when
    // it cannot create the dialog.
    if (answer != 1)
      return std::nullopt;
    // Copied out first because WipeTyped empties the member.
    std::u16string typed = Typed;
    WipeTyped();
    return typed;
  };
  steps.Show = [&](int messageId) {
    ShowMessage(Page(), ModuleText(messageId), WINFRM_IDS_SELECT_CERTIFICATE_CAPTION, MB_OK | MB_ICONSTOP);
  };
  if (!OpenCertificateFile(steps, password))
    return false;
  record = certificateOf(opened);
  return true;
}

void WinFrmSignPage::SelectFromStore() {
  CryptoWrapperHandle wrapper;
  if (!wrapper)
    return;
  const std::u16string title = ModuleText(WINFRM_IDS_SELECT_CERTIFICATE_TITLE, 127);
  const std::u16string prompt = ModuleText(WINFRM_IDS_SELECT_CERTIFICATE_PROMPT);
  ZVCertificateRecord chosen{};
  const std::int32_t answer = wrapper->SelectCertificate(title.c_str(), prompt.c_str(), &chosen, Window);
  // Answer 0 brings a certificate and 5 an error text to show. Any other answer leaves the page as
  // it was, without a message.
  if (answer == 0) {
    CertificateFile.clear();  // a store certificate has no file
    Certificate = certificateOf(chosen);
    ShowCertificate();
  } else if (answer == 5) {
    const char16_t* detail = wrapper->GetErrorText();
    ShowMessage(Page(), detail ? detail : u"", WINFRM_IDS_SELECT_CERTIFICATE_CAPTION, MB_OK | MB_ICONSTOP);
  }
}

void WinFrmSignPage::SelectFromFile() {
  wchar_t file[kPathChars] = {};
  // copy() writes no terminator; the zeroed buffer supplies it because at most 259 of its 260
  // characters are filled. A longer stored path is cut to fit.
  Settings->CertificateFileName.substr(0, kPathChars - 1).copy(zv::u16(file), kPathChars - 1);
  // The filter list must end with two nulls: the one written in the literal and the one the
  // compiler appends.
  const OneFileChoice choice{L"Certificate File(*.pfx)\0*.pfx\0", ModuleText(WINFRM_IDS_CERTIFICATE_FILE_TITLE),
                             L"pfx", OFN_HIDEREADONLY};
  if (!ChooseOneFile(Page(), false, choice, file))
    return;
  CertificateFile = zv::u16(file);
  WinFrmCertificate opened;
  std::u16string password;
  if (OpenFile(CertificateFile, kManifestPurpose, WINFRM_IDD_CERTIFICATE_PASSWORD, opened, password)) {
    Certificate = opened;
    ShowCertificate();
  } else {
    CertificateFile = Settings->CertificateFileName;
  }
  // Wiped whether or not the file opened, since a manifest certificate is kept as a record without
  // its password.
  wipe(password);
}

void WinFrmSignPage::ChooseKeyFile() {
  wchar_t file[kPathChars] = {};
  Settings->StrongnameKeyfile.substr(0, kPathChars - 1).copy(zv::u16(file), kPathChars - 1);
  const OneFileChoice choice{L"All files(*.snk,*.pfx)\0*.snk;*.pfx\0", ModuleText(WINFRM_IDS_CERTIFICATE_FILE_TITLE),
                             nullptr, OFN_HIDEREADONLY};
  if (!ChooseOneFile(Page(), false, choice, file))
    return;
  const std::u16string path = zv::u16(file);
  switch (KeyFileKindOf(path)) {
    case KeyFileKind::StrongNameKey:
      KeyFile = path;
      // A strong-name key file is used directly, so a container from an earlier certificate choice
      // must not be saved along with it.
      KeyContainer.clear();
      SetText(WINFRM_IDC_KEY_FILE, path);
      break;
    case KeyFileKind::Certificate: {
      KeyFile = path;
      WinFrmCertificate opened;
      std::u16string password;
      if (!OpenFile(path, kKeyPurpose, WINFRM_IDD_KEY_PASSWORD, opened, password)) {
        KeyFile = Settings->StrongnameKeyfile;
        break;
      }
      // The container name depends on the certificate's hash code alone, not on the path of the
      // file.
      const std::u16string container = KeyContainerFor(opened.HashCode);
      CryptoWrapperHandle wrapper;
      // The container and the box change together, and only when the import returns 0; otherwise
      // both keep their earlier values.
      if (wrapper && wrapper->ImportKeyContainer(path.c_str(), password.c_str(), container.c_str()) == 0) {
        KeyContainer = container;
        SetText(WINFRM_IDC_KEY_FILE, path);
      }
      // Not wiped sooner because the import needs the password that opened the file.
      wipe(password);
      break;
    }
    case KeyFileKind::Other:
      break;
  }
}

void WinFrmSignPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  // The boxes refresh the controls on any code, while the buttons require BN_CLICKED, so that
  // another notice with the same id does not open a dialog.
  if (id == WINFRM_IDC_SIGN_MANIFESTS || id == WINFRM_IDC_SIGN_ASSEMBLY || id == WINFRM_IDC_DELAY_SIGN)
    UpdateControls();
  else if (code == BN_CLICKED && id == WINFRM_IDC_CERTIFICATE_FROM_STORE)
    SelectFromStore();
  else if (code == BN_CLICKED && id == WINFRM_IDC_CERTIFICATE_FROM_FILE)
    SelectFromFile();
  else if (code == BN_CLICKED && id == WINFRM_IDC_CHOOSE_KEY)
    ChooseKeyFile();
  else if (code == BN_CLICKED && id == WINFRM_IDC_NEW_KEY)
    DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(WINFRM_IDD_NEW_KEY), Page(),
                    NewKeyDlgProc, reinterpret_cast<LPARAM>(this));
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WinFrmSignPage::SavePage() {
  WinFrmProjectSettings& s = *Settings;
  s.SignAssembly = Checked(WINFRM_IDC_SIGN_ASSEMBLY) ? 1 : 0;
  // Taken from the box because that is where NewKeyDlgProc puts the path of a new key. The
  // container and the certificate below come from members, as no control holds them in full.
  s.StrongnameKeyfile = Text(WINFRM_IDC_KEY_FILE);
  s.DelaySignOnly = Checked(WINFRM_IDC_DELAY_SIGN) ? 1 : 0;
  s.KeyContainerName = KeyContainer;
  s.CertificateFileName = CertificateFile;
  s.Certificate = Certificate;
  s.SignManifests = Checked(WINFRM_IDC_SIGN_MANIFESTS) ? 1 : 0;
  return 1;
}

INT_PTR CALLBACK WinFrmSignPage::PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SignPageDialog<WinFrmSignPage>(
      dialog, message, wParam, lParam, WINFRM_IDC_PASSWORD,
      [](HWND d, WinFrmSignPage& page) {
        std::u16string prompt =
            zv::format(ModuleText(WINFRM_IDS_CERTIFICATE_PASSWORD_PROMPT), KeyFileNamePart(page.AskedFile));
        if (prompt.size() > kTextLimit)
          prompt.resize(kTextLimit);
        SetDlgItemTextW(d, WINFRM_IDC_PASSWORD_PROMPT, zv::wide(prompt.c_str()));
      },
      [](HWND d, WinFrmSignPage& page) {
        // One element above the limit leaves room for the terminator: 1024 elements hold 1023
        // characters.
        wchar_t typed[kTextLimit + 1] = {};
        GetDlgItemTextW(d, WINFRM_IDC_PASSWORD, typed, kTextLimit + 1);
        page.WipeTyped();
        page.Typed = zv::u16(typed);
        // The stack buffer still holds the password after the copy to Typed, so it is cleared
        // before the function returns.
        SecureZeroMemory(typed, sizeof(typed));
        return true;
      });
}

INT_PTR CALLBACK WinFrmSignPage::NewKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SignPageDialog<WinFrmSignPage>(
      dialog, message, wParam, lParam, WINFRM_IDC_NEW_KEY_NAME, [](HWND, WinFrmSignPage&) {},
      [](HWND d, WinFrmSignPage& page) {
        wchar_t typed[kTextLimit + 1] = {};
        GetDlgItemTextW(d, WINFRM_IDC_NEW_KEY_NAME, typed, kTextLimit + 1);
        const NewKeyOutcome made = CreateStrongNameKey(d, zv::u16(typed), page.Settings->ZVTargetFolder,
                                                       WINFRM_IDS_NEW_KEY_FAILED, WINFRM_IDS_NEW_KEY_CAPTION);
        // An empty path leaves the box as it is. End is passed on separately, so the outcome of
        // the attempt is not inferred from the path.
        if (!made.KeyPath.empty())
          page.SetText(WINFRM_IDC_KEY_FILE, made.KeyPath);
        return made.End;
      });
}
