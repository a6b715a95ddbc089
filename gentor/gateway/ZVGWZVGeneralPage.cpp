/*
 * Runs the General page of the property sheet, moving texts between the record Info and the
 * dialog's controls. PageProc ties the window to the page object at WM_INITDIALOG and hands
 * messages to HandleMessage. There initialise fills the controls from Info, command reacts to the
 * user's changes, and apply writes the controls back to Info when the sheet sends its apply
 * notice. Until then edits live only in the controls. The section list comes from the ini file
 * named in its field and is rebuilt by fillSections.
 */
#include "ZVGWZVGeneralPage.h"

#include <commctrl.h>
#include <commdlg.h>

#include "GatewayResources.h"
#include "IniSections.h"
#include "ModuleInstance.h"
#include "TextCompare.h"
#include "host/legacy.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr int kNotifyApply = -202;  // PSN_APPLY
constexpr int kNotifyHelp = -205;   // PSN_HELP
constexpr DWORD kIniBlockBytes = 32768;
constexpr UINT kHelpContext = 341;

// A string resource of the module, cut at `room` characters; empty when missing.
std::u16string resourceText(UINT id, int room) {
  std::wstring text(static_cast<std::size_t>(room), L'\0');
  // LoadStringW counts the closing zero in `room`, so 80 yields at most 79 characters. `room` must
  // be above zero, as zero makes the call store a pointer in the buffer instead of text.
  int length = LoadStringW(static_cast<HINSTANCE>(ModuleInstance), id, text.data(), room);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return zv::u16string(text);
}

// Settings shown in edit fields and combo boxes' edit fields, by control.
struct SettingControl {
  GatewaySetting Setting;
  int Control;
};
// PageStyle and Section are handled apart: the style lives in two radio buttons, and the section's
// field has to be set after its list is filled.
constexpr SettingControl kSettingControls[] = {
    {GatewaySetting::FunctionName, IDC_FUNCTION_NAME}, {GatewaySetting::FileName, IDC_FILE_NAME},
    {GatewaySetting::PageTitle, IDC_PAGE_TITLE},       {GatewaySetting::LinkText, IDC_LINK_TEXT},
    {GatewaySetting::FormMethod, IDC_FORM_METHOD},     {GatewaySetting::Interface, IDC_INTERFACE},
    {GatewaySetting::UrlPath, IDC_URL_PATH},           {GatewaySetting::IniFile, IDC_INI_FILE},
};

}  // namespace

// Stops at the first string that cannot be made; the texts after it stay as they were.
ZVSTATUS ZVGWZVGeneralInfo::Init() {
  for (auto& text : Texts) {
    ZVIString* empty = nullptr;
    ZVSTATUS status = CreateZVIString(u"", &empty);
    if (status < 0 || !empty)
      return status < 0 ? status : ZV_FAIL;
    text = HostReference<ZVIString>(empty);
  }
  return ZV_OK;
}

ZVGWZVGeneralPage::ZVGWZVGeneralPage() : ZVGWZVDialog(IDD_GATEWAY_GENERAL) {}

INT_PTR CALLBACK ZVGWZVGeneralPage::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return zv::Barrier<INT_PTR>(0, [&]() -> INT_PTR {
    if (message == WM_INITDIALOG) {
      auto* sheetPage = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
      auto* page = sheetPage ? reinterpret_cast<ZVGWZVGeneralPage*>(sheetPage->lParam) : nullptr;
      SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
      // The window must be stored before the message goes on, because initialise reaches the
      // controls through window_.
      if (page)
        page->window_ = window;
    }
    // Messages that come before WM_INITDIALOG find no page pointer and get 0, which leaves them to
    // the default handling.
    auto* page = reinterpret_cast<ZVGWZVGeneralPage*>(GetWindowLongPtrW(window, DWLP_USER));
    return page ? page->HandleMessage(message, wParam, lParam) : 0;
  });
}

INT_PTR ZVGWZVGeneralPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise();
      return 1;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && static_cast<int>(header->code) == kNotifyApply) {
        apply();
        // A dialog procedure's own return value only says that the message was handled; the sheet
        // reads the answer to the notice from DWLP_MSGRESULT.
        SetWindowLongPtrW(window_, DWLP_MSGRESULT, PSNRET_NOERROR);
        return 1;
      }
      if (header && static_cast<int>(header->code) == kNotifyHelp)
        help();
      return 0;
    }
    case WM_COMMAND:
      ZVDialogCommandHook(this, window_, WM_COMMAND, wParam, lParam);
      command(wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

std::u16string ZVGWZVGeneralPage::controlText(int id) const {
  HWND control = GetDlgItem(window_, id);
  int length = control ? GetWindowTextLengthW(control) : 0;
  // One more character than the length makes room for the closing zero, which the resize drops
  // again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  int got = control ? GetWindowTextW(control, text.data(), length + 1) : 0;
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return zv::u16string(text);
}

void ZVGWZVGeneralPage::setControlText(int id, const std::u16string& text) {
  SetDlgItemTextW(window_, id, zv::wide(text.c_str()));
}

void ZVGWZVGeneralPage::initialise() {
  HWND interfaces = GetDlgItem(window_, IDC_INTERFACE);
  for (UINT id : {IDS_INTERFACE_CGI, IDS_INTERFACE_ISAPI, IDS_INTERFACE_NSAPI})
    SendMessageW(interfaces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(resourceText(id, 80).c_str())));
  HWND methods = GetDlgItem(window_, IDC_FORM_METHOD);
  for (UINT id : {IDS_METHOD_GET, IDS_METHOD_POST})
    SendMessageW(methods, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(resourceText(id, 80).c_str())));
  HWND functions = GetDlgItem(window_, IDC_FUNCTION_NAME);
  for (const auto& name : Info.FunctionNames)
    SendMessageW(functions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(HostText(name.get()).c_str())));

  // Combo boxes take the text into their edit field: no list item is selected, so the URL path
  // is not replaced.
  for (const SettingControl& entry : kSettingControls)
    setControlText(entry.Control, text(entry.Setting));
  bool form = EqualIgnoringCase(text(GatewaySetting::PageStyle), u"form");
  CheckRadioButton(window_, IDC_ANCHOR, IDC_FORM, form ? IDC_FORM : IDC_ANCHOR);
  // Resetting the combo box in fillSections also clears its edit field, so the section's text is
  // set afterwards.
  fillSections();
  setControlText(IDC_SECTION, text(GatewaySetting::Section));
}

void ZVGWZVGeneralPage::apply() {
  for (const SettingControl& entry : kSettingControls) {
    // The old text is replaced only once the new string exists, so a failure keeps the setting's
    // former text.
    HostReference<ZVIString> value;
    if (CreateZVIString(controlText(entry.Control).c_str(), value.put()) >= 0 && value)
      Info.Texts[index(entry.Setting)] = std::move(value);
  }
  HostReference<ZVIString> section, style;
  if (CreateZVIString(controlText(IDC_SECTION).c_str(), section.put()) >= 0 && section)
    Info.Texts[index(GatewaySetting::Section)] = std::move(section);
  // The anchor button is stored as an empty style, which IsFormPage takes as no form.
  bool form = IsDlgButtonChecked(window_, IDC_FORM) == BST_CHECKED;
  if (CreateZVIString(form ? u"form" : u"", style.put()) >= 0 && style)
    Info.Texts[index(GatewaySetting::PageStyle)] = std::move(style);
}

void ZVGWZVGeneralPage::command(WPARAM wParam, LPARAM) {
  int control = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (control == IDC_INTERFACE && code == CBN_SELCHANGE) {
    LRESULT item = SendMessageW(GetDlgItem(window_, IDC_INTERFACE), CB_GETCURSEL, 0, 0);
    // Item 1 loads the string IDS_URL_PATH_CGI + 1, so the three ids must be consecutive and in
    // the list's order. With no selection CB_GETCURSEL gives -1 and the path stays.
    if (item >= 0 && item <= 2)
      setControlText(IDC_URL_PATH, resourceText(IDS_URL_PATH_CGI + static_cast<UINT>(item), 80));
  } else if (control == IDC_INI_FILE && code == EN_CHANGE) {
    fillSections();
  } else if (control == IDC_BROWSE_INI && code == BN_CLICKED) {
    browse(IDC_INI_FILE, IDS_BROWSE_INI_TITLE, IDS_BROWSE_INI_PATTERN, IDS_BROWSE_INI_EXTENSION);
  } else if (control == IDC_BROWSE_HTML && code == BN_CLICKED) {
    browse(IDC_FILE_NAME, IDS_BROWSE_HTML_TITLE, IDS_BROWSE_HTML_PATTERN, IDS_BROWSE_HTML_EXTENSION);
  } else if (control == IDC_FILE_NAME && code == EN_KILLFOCUS) {
    std::u16string name = controlText(IDC_FILE_NAME);
    // A name such as "index" becomes "index.htm"; one with a dot is left alone.
    std::u16string withExtension = WithPageExtension(name);
    if (withExtension != name)
      setControlText(IDC_FILE_NAME, withExtension);
  }
}

void ZVGWZVGeneralPage::fillSections() {
  HWND sections = GetDlgItem(window_, IDC_SECTION);
  // Emptied first, so that an empty path or a file that cannot be opened leaves no sections of the
  // former file.
  SendMessageW(sections, CB_RESETCONTENT, 0, 0);
  std::u16string path = controlText(IDC_INI_FILE);
  if (path.empty())
    return;
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  IniSectionScanner scanner;
  std::vector<unsigned char> block(kIniBlockBytes);
  DWORD read = 0;
  // A read error ends the loop like the end of the file, and the sections found so far are still
  // listed. The scanner keeps a character split between two blocks.
  while (ReadFile(file, block.data(), kIniBlockBytes, &read, nullptr) && read > 0)
    scanner.Feed(block.data(), read);
  CloseHandle(file);
  for (const std::u16string& name : scanner.Sections())
    SendMessageW(sections, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(name.c_str())));
}

void ZVGWZVGeneralPage::browse(int editId, UINT titleId, UINT patternId, UINT extensionId) {
  std::u16string title = resourceText(titleId, 80);
  std::u16string extension = resourceText(extensionId, 4);
  std::u16string pattern = zv::format(resourceText(patternId, 128), extension);

  std::wstring chosen(MAX_PATH, L'\0');
  // The pattern is cut to MAX_PATH - 1 characters so that the buffer, filled with zeros, keeps its
  // closing zero. The same buffer receives the chosen path.
  std::wstring initial = zv::wstring(pattern).substr(0, MAX_PATH - 1);
  initial.copy(chosen.data(), initial.size());
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);

  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = window_;
  record.hInstance = static_cast<HINSTANCE>(ModuleInstance);
  record.lpstrFile = chosen.data();
  record.nMaxFile = MAX_PATH;
  record.lpstrInitialDir = folder;
  record.lpstrTitle = zv::wide(title.c_str());
  record.Flags = OFN_HIDEREADONLY;
  record.lpstrDefExt = zv::wide(extension.c_str());
  // When the call gives no file, the field keeps its text.
  if (ZVGetOpenFileName(&record))
    SetDlgItemTextW(window_, editId, chosen.c_str());
}

const std::u16string& GatewayHelpFile() {
  static const std::u16string path = [] {
    char16_t buffer[MAX_PATH] = {};
    ZVGetHelpFilePath(u"zvhlp126.hlp", buffer, MAX_PATH);
    return std::u16string(buffer);
  }();
  return path;
}

void ZVGWZVGeneralPage::help() {
  WinHelpW(window_, zv::wide(GatewayHelpFile().c_str()), HELP_CONTEXT, kHelpContext);
}
