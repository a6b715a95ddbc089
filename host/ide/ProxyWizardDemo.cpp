#include "ProxyWizardDemo.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "IdeStream.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorUI.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace zvide {

namespace {

constexpr int kLocation = 934;
constexpr int kSelection = 970;
constexpr int kServices = 971;
constexpr int kSelectionTree = 943;

// What the user does in the dialogs the pages open: the selection dialog gets every service
// checked (Space on the tree's root) and OK; a message box is read and confirmed.
std::vector<std::u16string> boxTexts;
HHOOK dialogHook = nullptr;

LRESULT CALLBACK answerDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND dialog = reinterpret_cast<HWND>(wParam);
    if (HWND tree = GetDlgItem(dialog, kSelectionTree)) {
      TreeView_SelectItem(tree, TreeView_GetRoot(tree));
      PostMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    } else if (HWND text = GetDlgItem(dialog, 0xFFFF)) {
      wchar_t said[1024]{};
      GetWindowTextW(text, said, 1024);
      boxTexts.push_back(zv::u16string(said));
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(dialogHook, code, wParam, lParam);
}

std::u16string cellText(HWND list, int row, int column) {
  wchar_t text[300]{};
  ListView_GetItemText(list, row, column, text, 300);
  return zv::u16string(text);
}

std::string projectStream(const std::u16string& location) {
  const std::u16string text = u"\r\nWSDLLOCATION:" + location +
                              u"\t\r\nCOMPONENT:0\r\nPACKAGE:0\r\nCOMMENT:shown by the stand-in IDE\r\n"
                              u"DEPLOYMENT:C:\\zvprojects\\calc\\calc.zvl\t1\t0\r\nPROJECT:calc\r\nPREFIX:ws_\r\n"
                              u"ASSEMBLY:0\t0\t\r\n";
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

}  // namespace

int ShowProxyWizard(const std::wstring& module, const std::wstring& wsdl,
                    const std::function<void(const std::u16string&)>& print) {
  wchar_t full[MAX_PATH] = {};
  if (!GetFullPathNameW(wsdl.c_str(), MAX_PATH, full, nullptr))
    return 2;
  PrepareSession();
  GeneratorModule loaded(module);
  ZVIGenerator* generator = loaded.CreateGenerator();
  if (!generator) {
    print(u"Cannot load " + zv::u16string(module) + u" or make its generator");
    return 2;
  }
  auto* in = new IdeStream(u"calc", projectStream(u"file://" + zv::u16string(full)));
  ZVSTATUS status = generator->LoadProperties(in);
  in->Release();
  ZVIGeneratorUI* ui = nullptr;
  HWND painter = CreateWindowExW(0, L"STATIC", L"calc - Web Service Proxy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 640, 520, nullptr, nullptr, nullptr, nullptr);
  if (status == ZV_OK)
    status = generator->QueryInterface(&zvguid::IID_ZVIGeneratorUI, reinterpret_cast<void**>(&ui));
  if (status == ZV_OK)
    status = ui->CreatePages(0, painter);
  HWND sheet = status == ZV_OK ? GetWindow(painter, GW_CHILD) : nullptr;
  int result = 3;
  if (sheet) {
    std::u16string tabs;
    HWND tabControl = PropSheet_GetTabControl(sheet);
    for (int i = 0; i < TabCtrl_GetItemCount(tabControl); ++i) {
      wchar_t name[100]{};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = name;
      item.cchTextMax = 100;
      TabCtrl_GetItem(tabControl, i, &item);
      tabs += (tabs.empty() ? u"" : u" | ") + zv::u16string(name);
    }
    print(u"Pages: " + tabs);
    PropSheet_SetCurSel(sheet, nullptr, 1);
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    wchar_t location[MAX_PATH + 8]{};
    GetDlgItemTextW(page, kLocation, location, MAX_PATH + 8);
    print(u"WSDL location: " + zv::u16string(location));
    dialogHook = SetWindowsHookExW(WH_CBT, answerDialogs, nullptr, GetCurrentThreadId());
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(kServices, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, kServices)));
    UnhookWindowsHookEx(dialogHook);
    for (const std::u16string& said : boxTexts)
      print(u"Message: " + said);
    HWND list = GetDlgItem(page, kSelection);
    const int rows = ListView_GetItemCount(list);
    print(zv::format(u"Selection after \"Services...\" with every service checked: %d rows", rows));
    for (int row = 0; row < rows; ++row)
      print(u"  " + cellText(list, row, 0) + u"\t" + cellText(list, row, 1));
    result = rows > 0 ? 0 : 4;
  } else {
    print(zv::format(u"The pages did not open: 0x%08X", static_cast<unsigned>(status)));
  }
  if (ui)
    ui->Release();
  // The generator lets its pages go first, as when the IDE closes the painter.
  generator->Release();
  DestroyWindow(painter);
  return result;
}

}  // namespace zvide
