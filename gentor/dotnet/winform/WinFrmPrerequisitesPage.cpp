/*
 * Shows the prerequisite packages as a list with check boxes. LoadPage collects each folder below
 * the packages folder whose configuration.xml yields a caption, and checks those already in the
 * settings. Row i of the list is package i, which SavePage relies on when it reads the checks
 * back.
 */
#include "WinFrmPrerequisitesPage.h"

#include <commctrl.h>

#include <string>

#include "WindowsFiles.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 401;
constexpr std::int32_t kDialog = 132;
constexpr int kList = 1181;
// 1 << 20 bytes is 1 MiB, the limit handed to ReadBoundedFile. A file that cannot be read gives an
// empty text, and no caption is found in it.
constexpr std::size_t kConfigurationBytes = 1 << 20;

// The configuration file as text: UTF-16 after its byte-order mark, else UTF-8.
std::u16string readConfiguration(const std::wstring& path) {
  std::string bytes;
  if (!ReadBoundedFile(path, kConfigurationBytes, bytes))
    return {};
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  std::wstring text(bytes.size(), L'\0');
  int n = bytes.empty() ? 0
                        : MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                              static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  // The conversion keeps a UTF-8 byte-order mark as U+FEFF, which must not reach the XML parser.
  if (!text.empty() && text[0] == 0xFEFF)
    text.erase(0, 1);
  return zv::u16string(text);
}

}  // namespace

WinFrmPrerequisitesPage::WinFrmPrerequisitesPage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, kDialog, kHelpNumber, settings) {}

std::int32_t WinFrmPrerequisitesPage::LoadPage() {
  HWND list = GetDlgItem(Page(), kList);
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  FullWidthColumn(kList);

  Packages.clear();
  const std::wstring folder = zv::wstring(PackagesFolder(zv::u16string(EnvironmentValue(L"ZVNET_HOME"))));
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
        continue;
      // A folder without a readable caption is left out, so it takes up no row.
      if (std::optional<std::u16string> caption = PackageCaption(readConfiguration(folder + name + L"\\configuration.xml")))
        Packages.push_back({zv::u16string(name), *caption});
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  const std::vector<bool> checked = CheckedPackages(Packages, Settings->Prerequisites);
  for (std::size_t i = 0; i < Packages.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(zv::wide(Packages[i].Caption.c_str()));
    int row = ListView_InsertItem(list, &item);
    ListView_SetCheckState(list, row, checked[i] ? TRUE : FALSE);
  }
  // Cleared last, because inserting rows and setting their checks raises LVN_ITEMCHANGED too;
  // OnPageNotify would otherwise mark an untouched page as changed.
  Loading = false;
  return 1;
}

std::intptr_t WinFrmPrerequisitesPage::OnPageNotify(void* header) {
  const auto* notice = static_cast<const NMHDR*>(header);
  if (!notice || notice->idFrom != kList || notice->code != LVN_ITEMCHANGED || Loading)
    return 0;
  Changed();
  SetDirty();
  return 1;
}

std::int32_t WinFrmPrerequisitesPage::SavePage() {
  HWND list = GetDlgItem(Page(), kList);
  std::vector<bool> checked;
  for (std::size_t i = 0; i < Packages.size(); ++i)
    checked.push_back(ListView_GetCheckState(list, static_cast<int>(i)) != 0);
  // The stored list is replaced as a whole by the checked rows, in the order of the list.
  Settings->Prerequisites = ChosenPrerequisites(Packages, checked);
  return 1;
}
