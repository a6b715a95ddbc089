// The General page under Xvfb, driven by messages: hooks see the page's WM_INITDIALOG return and
// then the sheet's loop take a posted message, at which the test works the controls as a user
// would and presses the sheet's OK button.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "GeneratorModule.h"
#include "IdeStream.h"
#include "host/ZVIGenerator.h"
#include "legacysharedControl.h"
#include "zv/wtext.h"

namespace {

constexpr int kInterface = 1041;
constexpr int kUrlPath = 1042;
constexpr int kIniFile = 1043;
constexpr int kFileName = 1050;
constexpr int kSection = 1051;
constexpr int kForm = 1053;

struct PageRun {
  std::wstring urlPathAfterIsapi;
  std::wstring fileNameAfterLeaving;
  std::wstring dottedNameAfterLeaving;
  int sections = -1;
  std::wstring firstSection;
};
constexpr UINT kWorkMessage = WM_APP + 7;

PageRun* run = nullptr;
HHOOK sentHook = nullptr;
HHOOK postedHook = nullptr;

std::wstring textOf(HWND page, int id) {
  wchar_t text[300] = {};
  GetDlgItemTextW(page, id, text, 300);
  return text;
}

void command(HWND page, int id, int code) {
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

void workThePage(HWND page) {
  HWND interfaces = GetDlgItem(page, kInterface);
  SendMessageW(interfaces, CB_SETCURSEL, 1, 0);  // "ISAPI"
  command(page, kInterface, CBN_SELCHANGE);
  run->urlPathAfterIsapi = textOf(page, kUrlPath);

  SetDlgItemTextW(page, kFileName, L"C:\\web.site\\page");
  command(page, kFileName, EN_KILLFOCUS);
  run->dottedNameAfterLeaving = textOf(page, kFileName);
  SetDlgItemTextW(page, kFileName, L"C:\\web\\page");
  command(page, kFileName, EN_KILLFOCUS);
  run->fileNameAfterLeaving = textOf(page, kFileName);

  // The ini file's sections, the gateway's own left out, in sorted order.
  std::wstring ini = zv::wstring(u"" ZV_TEST_SOURCE_DIR) + L"/tests/fixtures/zvweb.ini";
  SetDlgItemTextW(page, kIniFile, ini.c_str());  // EN_CHANGE refills the list
  HWND sections = GetDlgItem(page, kSection);
  run->sections = static_cast<int>(SendMessageW(sections, CB_GETCOUNT, 0, 0));
  wchar_t first[100] = {};
  SendMessageW(sections, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  run->firstSection = first;

  CheckRadioButton(page, 1052, kForm, kForm);
  // As after any edit the user makes: the sheet then answers that changes were saved.
  SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
  PostMessageW(GetParent(page), PSM_PRESSBUTTON, PSBTN_OK, 0);
}

// The page's WM_INITDIALOG has returned: the sheet is still setting itself up, so the work is
// posted and done when the sheet's message loop takes it.
LRESULT CALLBACK afterSentMessages(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_INITDIALOG && GetDlgItem(message->hwnd, kInterface))
    PostMessageW(message->hwnd, kWorkMessage, 0, 0);
  return CallNextHookEx(sentHook, code, wParam, lParam);
}

LRESULT CALLBACK onPostedMessages(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message->message == kWorkMessage) {
    message->message = WM_NULL;
    workThePage(message->hwnd);
  }
  return CallNextHookEx(postedHook, code, wParam, lParam);
}

TEST(GatewaySheet, InterfaceSetsTheUrlPathAndAFileNameGetsHtm) {
  InitCommonControls();
  zvide::GeneratorModule module(zvide::BesideProgram(L"gatewaygen.dll"));
  ZVIGenerator* generator = module.CreateGenerator();
  ASSERT_NE(generator, nullptr);

  PageRun result;
  run = &result;
  sentHook = SetWindowsHookExW(WH_CALLWNDPROCRET, afterSentMessages, nullptr, GetCurrentThreadId());
  postedHook = SetWindowsHookExW(WH_GETMESSAGE, onPostedMessages, nullptr, GetCurrentThreadId());
  ASSERT_NE(sentHook, nullptr);
  ASSERT_NE(postedHook, nullptr);
  EXPECT_EQ(generator->EditProperties(), ZV_OK);
  UnhookWindowsHookEx(postedHook);
  UnhookWindowsHookEx(sentHook);
  run = nullptr;

  EXPECT_EQ(result.urlPathAfterIsapi, L"/scripts");
  EXPECT_EQ(result.fileNameAfterLeaving, L"C:\\web\\page.htm");
  EXPECT_EQ(result.dottedNameAfterLeaving, L"C:\\web.site\\page");
  EXPECT_EQ(result.sections, 2);
  EXPECT_EQ(result.firstSection, L"orders");
  EXPECT_GT(ZVLegacyStubCommandHookCalls(), 0);

  // The confirmed sheet gave its texts back and marked the project modified.
  std::int32_t modified = 0;
  generator->GetIsModified(&modified);
  EXPECT_EQ(modified, 1);
  auto* stream = new zvide::IdeStream(u"web");
  generator->SaveProperties(stream);
  const std::string& bytes = stream->Bytes();
  std::u16string saved(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  EXPECT_NE(saved.find(u"URLPATH:/scripts\r\n"), std::u16string::npos);
  EXPECT_NE(saved.find(u"FILENAME:C:\\web\\page.htm\r\n"), std::u16string::npos);
  EXPECT_NE(saved.find(u"PAGESTYLE:form\r\n"), std::u16string::npos);
  stream->Release();
  generator->Release();
}

}  // namespace
