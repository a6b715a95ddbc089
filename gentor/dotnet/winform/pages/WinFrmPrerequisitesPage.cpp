/*
 * Turns the subfolders of the packages folder into a ticked list, and the ticks back into the
 * project's prerequisites. LoadPage reads the configuration file of each subfolder, keeps the
 * folders that yield a caption and inserts them in the order of Packages; SavePage reads the ticks
 * back by the same index. That shared order is the only link between a row and its package, so
 * rows must not be sorted or removed without Packages. Loading starts true and mutes change
 * notices until the list is filled.
 */
#include "WinFrmPrerequisitesPage.h"

#include <commctrl.h>

#include <string>

#include "build/WindowsFiles.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 401;
constexpr std::int32_t kDialog = 132;
constexpr int kList = 1181;
constexpr std::size_t kConfigurationBytes = 1 << 20;

// The Windows code pages of the encodings a configuration file may declare.
struct CodePage {
  const char* Name;
  UINT Page;
};
// Names are compared exactly, so XmlEncodingOf has to deliver them in lower case. UTF-16 is absent
// because readConfiguration decodes it by hand.
constexpr CodePage kCodePages[] = {
    {"utf-8", CP_UTF8},         {"us-ascii", 20127},        {"ascii", 20127},         {"iso-8859-1", 28591},
    {"latin1", 28591},          {"iso_8859-1", 28591},      {"iso-8859-2", 28592},    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},      {"iso-8859-5", 28595},      {"iso-8859-6", 28596},    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},      {"iso-8859-9", 28599},      {"iso-8859-13", 28603},   {"iso-8859-15", 28605},
    {"windows-1250", 1250},     {"windows-1251", 1251},     {"windows-1252", 1252},   {"windows-1253", 1253},
    {"windows-1254", 1254},     {"windows-1255", 1255},     {"windows-1256", 1256},   {"windows-1257", 1257},
    {"windows-1258", 1258},     {"shift_jis", 932},         {"euc-jp", 20932},        {"gb2312", 936},
    {"gbk", 936},               {"big5", 950},              {"euc-kr", 949},          {"koi8-r", 20866},
};

// The configuration file as text, read in the encoding it declares; the empty text when it
// cannot be read or declares an encoding this reader does not know.
std::u16string readConfiguration(const std::wstring& path) {
  std::string bytes;
  if (!ReadBoundedFile(path, kConfigurationBytes, bytes))
    return {};
  const XmlBytesEncoding encoding = XmlEncodingOf(bytes);
  const std::string_view text = std::string_view(bytes).substr(encoding.Start);
  if (encoding.Name == "utf-16le" || encoding.Name == "utf-16be" || encoding.Name == "utf-16") {
    // An odd last byte is dropped: 5 bytes give 2 units. Plain "utf-16" is read as little-endian,
    // so the bytes 41 00 become 0x0041.
    std::u16string wide(text.size() / 2, u'\0');
    const bool big = encoding.Name == "utf-16be";
    for (std::size_t i = 0; i < wide.size(); ++i) {
      const auto first = static_cast<unsigned char>(text[2 * i]), second = static_cast<unsigned char>(text[2 * i + 1]);
      wide[i] = static_cast<char16_t>(big ? (first << 8) | second : (second << 8) | first);
    }
    return wide;
  }
  const CodePage* page = nullptr;
  for (const CodePage& known : kCodePages)
    if (encoding.Name == known.Name)
      page = &known;
  // MultiByteToWideChar fails on a length of zero, so empty text is turned away here.
  if (!page || text.empty())
    return {};
  // The first call only measures and the second converts into a buffer of that size. With an
  // explicit length no terminating zero is counted.
  const int n = MultiByteToWideChar(page->Page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0)
    return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(page->Page, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  return zv::u16string(wide);
}

}  // namespace

WinFrmPrerequisitesPage::WinFrmPrerequisitesPage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, kDialog, kHelpNumber, settings) {}

std::int32_t WinFrmPrerequisitesPage::LoadPage() {
  HWND list = GetDlgItem(Page(), kList);
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  FullWidthColumn(kList);

  Packages.clear();
  // The search pattern and the package names are appended directly, so this folder has to end with
  // its separator.
  const std::wstring folder = zv::wstring(PackagesFolder(zv::u16string(EnvironmentValue(L"ZVNET_HOME"))));
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // The search also reports plain files and the two dot entries, which are not packages.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
        continue;
      if (std::optional<std::u16string> caption = PackageCaption(readConfiguration(folder + name + L"\\configuration.xml")))
        Packages.push_back({zv::u16string(name), *caption});
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Runs parallel to Packages: checked[i] is the tick for row i.
  const std::vector<bool> checked = CheckedPackages(Packages, Settings->Prerequisites);
  for (std::size_t i = 0; i < Packages.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(zv::wide(Packages[i].Caption.c_str()));
    int row = ListView_InsertItem(list, &item);
    ListView_SetCheckState(list, row, checked[i] ? TRUE : FALSE);
  }
  // Inserting and ticking rows raises LVN_ITEMCHANGED too; only from here on does such a notice
  // mark the page as changed.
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

// Rebuilds the ticks in the order of Packages, which must still be as LoadPage left it, and
// replaces the saved prerequisites as a whole.
std::int32_t WinFrmPrerequisitesPage::SavePage() {
  HWND list = GetDlgItem(Page(), kList);
  std::vector<bool> checked;
  for (std::size_t i = 0; i < Packages.size(); ++i)
    checked.push_back(ListView_GetCheckState(list, static_cast<int>(i)) != 0);
  Settings->Prerequisites = ChosenPrerequisites(Packages, checked);
  return 1;
}
