/*
 * Edits the product texts and three version numbers. The tables kTexts and kVersions pair each
 * control with a member of the settings, so loading and saving walk the same entries. Texts with a
 * Subkey also keep a history under the current user's registry key, which LoadPage opens once and
 * the destructor closes; if it cannot be opened, the page works without history. SavePage checks
 * the versions first and then writes the settings and the history.
 */
#include "WinFrmVersionPage.h"

#include <string>

#include "PageChecks.h"
#include "PageResources.h"
#include "PageTexts.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 404;
constexpr char16_t kHistoryKey[] = u"Software\\Quentor\\Zolvar\\17.0\\Wizards\\Versioning";

// A new text needs just an entry in kTexts. Give it a Subkey only if its control is a combo box,
// since the history code sends combo messages.
struct TextBox {
  int Id;
  std::u16string WinFrmProjectSettings::*Field;
  const wchar_t* Subkey;  // none: no history
};
constexpr TextBox kTexts[] = {
    {WINFRM_IDC_PRODUCT_NAME, &WinFrmProjectSettings::ProductName, L"ProductName"},
    {WINFRM_IDC_COMPANY_NAME, &WinFrmProjectSettings::CompanyName, L"CompanyName"},
    {WINFRM_IDC_DESCRIPTION, &WinFrmProjectSettings::Description, L"Description"},
    {WINFRM_IDC_COPYRIGHT, &WinFrmProjectSettings::CopyRight, L"Copyright"},
    {WINFRM_IDC_PRODUCT_VERSION_TEXT, &WinFrmProjectSettings::ProductVersionString, nullptr},
    {WINFRM_IDC_FILE_VERSION_TEXT, &WinFrmProjectSettings::FileVersionString, nullptr},
};

struct VersionBoxes {
  int FirstId;
  WinFrmVersion WinFrmProjectSettings::*Field;
};
// In the order the page checks them: product, file, assembly.
constexpr VersionBoxes kVersions[] = {{WINFRM_IDC_PRODUCT_VERSION, &WinFrmProjectSettings::ProductVersion},
                                      {WINFRM_IDC_FILE_VERSION, &WinFrmProjectSettings::FileVersion},
                                      {WINFRM_IDC_ASSEMBLY_VERSION, &WinFrmProjectSettings::AssemblyVersion}};

}  // namespace

WinFrmVersionPage::WinFrmVersionPage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, WINFRM_IDD_VERSION_PAGE, kHelpNumber, settings) {}

WinFrmVersionPage::~WinFrmVersionPage() {
  if (History)
    RegCloseKey(History);
}

std::int32_t WinFrmVersionPage::LoadPage() {
  for (const TextBox& box : kTexts)
    SetText(box.Id, Settings->*box.Field);
  for (const VersionBoxes& v : kVersions)
    SetVersion(v.FirstId, Settings->*v.Field);
  // A repeated load keeps the key already open instead of leaking its handle.
  if (!History) {
    ZVHANDLE opened = nullptr;
    if (ZVRegOpenKey(HKEY_CURRENT_USER, kHistoryKey, KEY_READ | KEY_WRITE, &opened) == ERROR_SUCCESS)
      History = static_cast<HKEY>(opened);
  }
  if (History)
    for (const TextBox& box : kTexts)
      if (box.Subkey)
        LoadHistory(box.Id, box.Subkey);
  return 1;
}

void WinFrmVersionPage::LoadHistory(int id, const wchar_t* subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(History, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  // The sizes are declared inside the loop because RegEnumValueW overwrites them. The end of the
  // values stops the loop, and so does a name or value too long for its buffer.
  for (DWORD index = 0;; ++index) {
    wchar_t name[32];
    DWORD nameChars = 32;
    wchar_t value[1024] = {};
    // One character less than the zeroed buffer, 2048 - 2 = 2046 bytes, so a value stored without
    // a terminator still ends.
    DWORD bytes = sizeof(value) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegEnumValueW(key, index, name, &nameChars, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) !=
        ERROR_SUCCESS)
      break;
    if (type == REG_SZ)
      SendDlgItemMessageW(Page(), id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
  }
  RegCloseKey(key);
}

void WinFrmVersionPage::SaveHistory(int id, const wchar_t* subkey) {
  HWND combo = GetDlgItem(Page(), id);
  std::vector<std::u16string> history;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t entry[1024] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is asked first. An entry of 1024 characters
    // or more is kept as an empty string.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 1024)
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
    history.push_back(zv::u16string(entry));
  }
  // On false, neither the combo nor the registry is touched.
  if (!PushHistoryEntry(history, Text(id)))
    return;
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(history.front().c_str())));
  // The subkey is rebuilt from nothing, so that values of a longer earlier list do not remain
  // behind the new ones.
  RegDeleteKeyW(History, subkey);
  HKEY key = nullptr;
  if (RegCreateKeyExW(History, subkey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  for (std::size_t i = 0; i < history.size(); ++i) {
    // Names count from 1: the newest entry, history[0], is stored as "1".
    const std::wstring name = std::to_wstring(i + 1);
    const std::wstring value = zv::wstring(history[i]);
    // The size is in bytes and includes the terminator: "abc" takes (3 + 1) * 2 = 8.
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

std::int32_t WinFrmVersionPage::SavePage() {
  std::vector<std::u16string> texts[3];
  for (int g = 0; g < 3; ++g)
    texts[g] = VersionTexts(kVersions[g].FirstId);
  // A refusal returns before any setting or history entry is written.
  if (int refusal = VersionPageRefusal(VersionTextViews(texts[0]), VersionTextViews(texts[1]), VersionTextViews(texts[2]))) {
    Refuse(refusal);
    return 0;
  }
  for (const TextBox& box : kTexts)
    Settings->*box.Field = Text(box.Id);
  // Follows the loop, which stores the text as typed. SaveHistory reads the box again, so the
  // history keeps the typed form.
  Settings->ProductName = Normalized(Settings->ProductName);
  for (int g = 0; g < 3; ++g)
    Settings->*kVersions[g].Field = VersionOfTexts(VersionTextViews(texts[g]));
  if (History)
    for (const TextBox& box : kTexts)
      if (box.Subkey)
        SaveHistory(box.Id, box.Subkey);
  return 1;
}
