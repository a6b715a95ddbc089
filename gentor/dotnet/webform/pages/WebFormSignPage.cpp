/*
 * Moves the signing choices between the project settings and the dialog, and lets the user pick or
 * create a key on the way. A picked path is sorted by kind: a strong-name key is taken as it is,
 * while a certificate goes through ImportCertificate, which may run the password dialog and ends
 * in a key container. Until SavePage runs, the path lives in the key file box and the container
 * name in ContainerName, so the settings stay as they were. Both dialogs get the page itself as
 * their parameter and work directly on its members.
 */
#include "WebFormSignPage.h"

#include <windows.h>

#include <string>

#include "common/pages/CryptoStatusText.h"
#include "HostText.h"
#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageControls.h"
#include "common/pages/PageLists.h"
#include "common/pages/SignPageSupport.h"
#include "common/pages/StrongNameKey.h"
#include "PageResources.h"
#include "host/cipherbridge.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/format.h"

namespace {

constexpr int SignHelpNumber = 453;
constexpr int KeyControls[] = {SignKeyFileBox, SignChooseButton, SignNewKeyButton, SignDelayCheck};
// Counts the terminating zero, so the start path handed to the file chooser is cut at 259
// characters.
constexpr int PathChars = 260;
// One less than the size of the page's Password buffer, which leaves room for the terminating
// zero.
constexpr int TextLimit = 1023;

}  // namespace

WebFormSignPage::WebFormSignPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormSignDialog, SignHelpNumber, settings) {}

WebFormSignPage::~WebFormSignPage() {
  WipePassword();
  WorkingKeyFile.Clear();
  ContainerName.Clear();
}

// SecureZeroMemory, unlike memset, is not dropped by the compiler when the buffer is not read
// again. sizeof covers the whole array, not just the characters in use.
void WebFormSignPage::WipePassword() { SecureZeroMemory(Password, sizeof(Password)); }

CZV_String WebFormSignPage::GetFileNamePart() const {
  return HostText(KeyFileNamePart(TextOf(WorkingKeyFile)).c_str());
}

// With signing switched off the key controls are greyed but keep their contents, and SavePage
// still stores them.
void WebFormSignPage::enableKeyControls() {
  HWND page = static_cast<HWND>(Window);
  const BOOL on = IsChecked(page, SignAssemblyCheck) ? TRUE : FALSE;
  for (int id : KeyControls)
    EnableWindow(GetDlgItem(page, id), on);
}

std::int32_t WebFormSignPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  CheckDlgButton(page, SignAssemblyCheck, Settings->SignAssembly ? BST_CHECKED : BST_UNCHECKED);
  WorkingKeyFile = Settings->StrongnameKeyfile;
  SetControlText(page, SignKeyFileBox, Settings->StrongnameKeyfile.GetText());
  CheckDlgButton(page, SignDelayCheck, Settings->DelaySignOnly ? BST_CHECKED : BST_UNCHECKED);
  ContainerName = Settings->KeyContainerName;
  // Has to follow the setting of the sign check box, because it reads the state back from the
  // control.
  enableKeyControls();
  return 1;
}

void WebFormSignPage::ImportCertificate(const std::u16string& path) {
  HWND page = static_cast<HWND>(Window);
  // Set before the first attempt because the password dialog builds its prompt from this name
  // through GetFileNamePart. A failed open puts the settings' path back.
  WorkingKeyFile = HostText(path.c_str());
  CryptoWrapperHandle wrapper;
  bool asked = false;
  bool opened = false;
  ZVCertificateRecord record{};
  // The first attempt uses an empty password. Another round needs both an AskPassword outcome and
  // a password dialog that ended with 1; every other way leaves the loop. Without a wrapper the
  // loop is skipped and the page ends up as after a failed open, with no message.
  while (wrapper && !opened) {
    const std::int32_t status = wrapper->OpenCertificateFile(path.c_str(), Password, &record, 0);
    const CertificateOutcome outcome = CertificateOpenOutcome(status, wrapper->GetErrorText(), asked);
    if (outcome == CertificateOutcome::Opened) {
      opened = true;
      break;
    }
    // The password that was just tried is erased before the dialog can ask for another.
    if (status == ZVCryptoCannotOpen)
      WipePassword();
    if (outcome == CertificateOutcome::AskPassword &&
        DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(KeyPasswordDialog), page,
                        KeyFilePasswordDlgProc, reinterpret_cast<LPARAM>(this)) == 1) {
      asked = true;
      continue;
    }
    // Zero means the outcome has no text to show. AskPassword also arrives here when the user left
    // the password dialog without confirming.
    if (const int message = CertificateOutcomeMessage(outcome))
      ShowMessage(page, ModuleText(message), SignCertificateCaption, MB_OK | MB_ICONERROR);
    break;
  }
  if (!opened) {
    WorkingKeyFile = Settings->StrongnameKeyfile;
    WipePassword();
    return;
  }
  const std::u16string container = KeyContainerFor(record.HashCode);
  // The import needs the password a second time, so it is wiped only after this call. The
  // container name and the box change only when the import succeeded.
  if (wrapper->ImportKeyContainer(path.c_str(), Password, container.c_str()) == ZVCryptoOk) {
    ContainerName = HostText(container.c_str());
    SetControlText(page, SignKeyFileBox, path);
  }
  WipePassword();
}

void WebFormSignPage::chooseKeyFile() {
  HWND page = static_cast<HWND>(Window);
  wchar_t file[PathChars] = {};
  // copy() writes no terminator; the zeroed buffer and the limit of PathChars - 1 supply it. The
  // same buffer then receives the chosen path.
  std::u16string(TextOf(Settings->StrongnameKeyfile)).copy(reinterpret_cast<char16_t*>(file), PathChars - 1);
  const std::u16string title = ModuleText(SignChooserTitle);
  const OneFileChoice choice{L"All files(*.snk,*.pfx)\0*.snk;*.pfx\0", title, nullptr, OFN_HIDEREADONLY};
  if (!ChooseOneFile(page, false, choice, file))
    return;
  const std::u16string path = reinterpret_cast<const char16_t*>(file);
  switch (KeyFileKindOf(path)) {
    case KeyFileKind::StrongNameKey:
      WorkingKeyFile = HostText(path.c_str());
      // SavePage stores the path and the container name together, so the name from an earlier
      // certificate must not outlive the change to a plain key file.
      ContainerName = HostText(u"");
      SetControlText(page, SignKeyFileBox, path);
      break;
    case KeyFileKind::Certificate:
      ImportCertificate(path);
      break;
    case KeyFileKind::Other:
      break;
  }
}

void WebFormSignPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  if (id == SignAssemblyCheck || id == SignDelayCheck)
    enableKeyControls();
  else if (id == SignChooseButton && code == BN_CLICKED)
    chooseKeyFile();
  else if (id == SignNewKeyButton && code == BN_CLICKED)
    DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(NewKeyDialog), page, NewKeyDlgProc,
                    reinterpret_cast<LPARAM>(this));
  // The base class sees each command too, after the page has dealt with it.
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WebFormSignPage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  Settings->SignAssembly = IsChecked(page, SignAssemblyCheck) ? 1 : 0;
  // The path comes from the box, not from WorkingKeyFile, so whatever the box shows is what gets
  // stored. The container name has no control here and comes from the member.
  Settings->StrongnameKeyfile = HostText(ControlTextOrEmpty(page, SignKeyFileBox).c_str());
  Settings->DelaySignOnly = IsChecked(page, SignDelayCheck) ? 1 : 0;
  Settings->KeyContainerName = ContainerName;
  return 1;
}

INT_PTR CALLBACK WebFormSignPage::KeyFilePasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SignPageDialog<WebFormSignPage>(
      dialog, message, wParam, lParam, KeyPasswordBox,
      [](HWND d, WebFormSignPage& page) {
        std::u16string prompt = zv::format(ModuleText(SignPasswordPrompt), TextOf(page.GetFileNamePart()));
        // A long file name can push the prompt past the limit; one of 1100 characters is cut to
        // 1023.
        if (prompt.size() > TextLimit)
          prompt.resize(TextLimit);
        SetControlText(d, KeyPasswordPrompt, prompt);
      },
      [](HWND d, WebFormSignPage& page) {
        // Straight into the page's buffer; the box is emptied when the dialog ends.
        page.WipePassword();
        // The count includes the terminator, so 1024 fills the buffer exactly and a longer
        // password is cut to 1023 characters.
        GetDlgItemTextW(d, KeyPasswordBox, reinterpret_cast<wchar_t*>(page.Password), TextLimit + 1);
        return true;
      });
}

INT_PTR CALLBACK WebFormSignPage::NewKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SignPageDialog<WebFormSignPage>(
      dialog, message, wParam, lParam, NewKeyNameBox, [](HWND, WebFormSignPage&) {},
      [](HWND d, WebFormSignPage& page) {
        const NewKeyOutcome made = CreateStrongNameKey(d, ControlTextOrEmpty(d, NewKeyNameBox, TextLimit),
                                                       TextOf(page.Settings->TargetFolderString), SignNewKeyMessage,
                                                       SignNewKeyCaption);
        // An empty path means there is no new key to show, and the box keeps the one it had.
        if (!made.KeyPath.empty())
          SetControlText(static_cast<HWND>(page.Window), SignKeyFileBox, made.KeyPath);
        return made.End;
      });
}
