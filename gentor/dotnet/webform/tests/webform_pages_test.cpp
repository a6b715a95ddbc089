// The Web Forms property sheet inside a parent window, as the project painter shows it: the
// General page's preview, the run arguments and the applied values in the saved stream.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "GeneratorModule.h"
#include "HostText.h"
#include "IdeSession.h"
#include "WebFormPageResources.h"
#include "WebFormProjectSettings.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVIGenerator.h"

namespace {

std::u16string text(HWND page, int id) {
  wchar_t buffer[512] = {};
  GetDlgItemTextW(page, id, buffer, 512);
  return reinterpret_cast<const char16_t*>(buffer);
}

std::u16string textOf(const CZV_String& s) { return s.GetText() ? s.GetText() : u""; }

void CALLBACK closeErrorBox(HWND, UINT, UINT_PTR id, DWORD) {
  if (HWND box = FindWindowW(L"#32770", L"Error")) {
    KillTimer(nullptr, id);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
}

class WebformPagesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    zvide::PrepareSession();
    module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"aspxtarget.dll"));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
    parent_ = CreateWindowExW(0, L"STATIC", L"painter", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(nullptr, parent_);
    ASSERT_EQ(ZV_OK, framework()->CreatePages(0, parent_));
    sheet_ = static_cast<HWND>(framework()->SheetWindow);
    ASSERT_NE(nullptr, sheet_);
  }
  void TearDown() override {
    EXPECT_EQ(0u, generator_->Release());
    DestroyWindow(parent_);
  }
  ZVIGeneratorBaseImpl* framework() const { return static_cast<ZVIGeneratorBaseImpl*>(generator_); }
  WebFormProjectSettings& settings() const {
    return *static_cast<WebFormProjectSettings*>(framework()->GetProperties());
  }
  HWND page() const { return PropSheet_GetCurrentPageHwnd(sheet_); }

  static zvide::GeneratorModule* module_;
  ZVIGenerator* generator_ = nullptr;
  HWND parent_ = nullptr;
  HWND sheet_ = nullptr;
};
zvide::GeneratorModule* WebformPagesTest::module_ = nullptr;

TEST_F(WebformPagesTest, GeneralPreviewFollowsTheName) {
  HWND general = page();
  ASSERT_NE(nullptr, general);
  SetDlgItemTextW(general, GeneralNameBox, L"  shop  ");
  EXPECT_EQ(u"http://localhost/  shop  ", text(general, GeneralUrlPreviewBox));
}

TEST_F(WebformPagesTest, ApplyStoresTrimmedNameAndBuildScope) {
  SetDlgItemTextW(page(), GeneralNameBox, L" store ");
  CheckRadioButton(page(), GeneralIncrementalRadio, GeneralFullRadio, GeneralFullRadio);
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  EXPECT_EQ(u"store", textOf(settings().VirtualDirectoryName));
  EXPECT_EQ(1, settings().IsFullBuild);
}

TEST_F(WebformPagesTest, ApplyWithoutRunPageUpdatesRunArguments) {
  SetDlgItemTextW(page(), GeneralNameBox, L"store");
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  // The Run page was never opened: the General page brought the arguments along.
  EXPECT_EQ(u"http://localhost/store", textOf(framework()->RunInfo->Arguments));
}

TEST_F(WebformPagesTest, RunPageShowsTheAddress) {
  SetDlgItemTextW(page(), GeneralNameBox, L"app");
  PropSheet_SetCurSel(sheet_, nullptr, 9);
  EXPECT_EQ(u"http://localhost/app", text(page(), RunArgumentsBox));
}

// The Version page refuses a letter in the file version without storing anything; a message box
// owned by the page answers the refusal.
TEST_F(WebformPagesTest, VersionRefusesABadPartAndStoresNothing) {
  PropSheet_SetCurSel(sheet_, nullptr, 6);
  HWND version = page();
  SetDlgItemTextW(version, VersionCompanyNameBox, L"Acme");
  SetDlgItemTextW(version, VersionFileBuild, L"b");
  // The refusal's message box is modal: its own message loop runs the timer that closes it.
  SetTimer(nullptr, 0, 0, closeErrorBox);
  framework()->ApplyPages();
  EXPECT_EQ(u"", textOf(settings().CompanyName));
  SetDlgItemTextW(version, VersionFileBuild, L"0");
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  EXPECT_EQ(u"Acme", textOf(settings().CompanyName));
}

// A new post-build line edited in place ends its edit with Return and is stored on apply; a line
// left empty is not.
TEST_F(WebformPagesTest, PostBuildLineEditedInPlaceWithReturn) {
  PropSheet_SetCurSel(sheet_, nullptr, 7);
  HWND postBuild = page();
  HWND list = GetDlgItem(postBuild, PostBuildList);
  SendMessageW(postBuild, WM_COMMAND, MAKEWPARAM(PostBuildAddButton, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(postBuild, PostBuildAddButton)));
  HWND editor = ListView_GetEditControl(list);
  ASSERT_NE(nullptr, editor);
  SetWindowTextW(editor, L"copy a b");
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(nullptr, ListView_GetEditControl(list)) << "Return ended the edit";
  SendMessageW(postBuild, WM_COMMAND, MAKEWPARAM(PostBuildAddButton, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(postBuild, PostBuildAddButton)));
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  ASSERT_EQ(1u, settings().PostBuildCmdLines.size());
  EXPECT_EQ(u"copy a b", textOf(settings().PostBuildCmdLines[0]));
}

// Unsigned, the key controls are disabled but keep their contents, which are still stored.
TEST_F(WebformPagesTest, SignKeyControlsFollowTheCheckBox) {
  PropSheet_SetCurSel(sheet_, nullptr, 10);
  HWND sign = page();
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sign, SignKeyFileBox)));
  CheckDlgButton(sign, SignAssemblyCheck, BST_CHECKED);
  SendMessageW(sign, WM_COMMAND, MAKEWPARAM(SignAssemblyCheck, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(sign, SignAssemblyCheck)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sign, SignKeyFileBox)));
  SetDlgItemTextW(sign, SignKeyFileBox, L"c:\\keys\\app.snk");
  CheckDlgButton(sign, SignAssemblyCheck, BST_UNCHECKED);
  SendMessageW(sign, WM_COMMAND, MAKEWPARAM(SignAssemblyCheck, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(sign, SignAssemblyCheck)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sign, SignDelayCheck)));
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  EXPECT_EQ(0, settings().SignAssembly);
  EXPECT_EQ(u"c:\\keys\\app.snk", textOf(settings().StrongnameKeyfile));
}

// The JavaScript files show and are stored in ascending text order, whatever the stored order.
TEST_F(WebformPagesTest, JavaScriptFilesInTextOrder) {
  settings().JavaScriptFiles.push_back(HostText(u"c:\\js\\b.js"));
  settings().JavaScriptFiles.push_back(HostText(u"c:\\js\\a.js"));
  PropSheet_SetCurSel(sheet_, nullptr, 4);
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  ASSERT_EQ(2u, settings().JavaScriptFiles.size());
  EXPECT_EQ(u"c:\\js\\a.js", textOf(settings().JavaScriptFiles[0]));
  EXPECT_EQ(u"c:\\js\\b.js", textOf(settings().JavaScriptFiles[1]));
}

}  // namespace
