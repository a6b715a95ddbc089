// The Web Forms property sheet inside a parent window, as the project painter shows it: the
// General page's preview, the run arguments and the applied values in the saved stream.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <wincrypt.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "GeneratorModule.h"
#include "HostText.h"
#include "IdeSession.h"
#include "IdeStream.h"
#include "StoredTextEncodings.h"
#include "PageResources.h"
#include "settings/WebFormProjectSettings.h"
#include "pages/WebFormResourcePage.h"
#include "pages/WebFormSignPage.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/cipherbridge.h"
#include "hostshared/hostsharedControl.h"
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
  // An answer for the dialogs and boxes over the sheet only: the sheet (a dialog too) gets the
  // activation back when one of them ends, and that is no answer's business.
  std::function<void(HWND, int)> overTheSheet(std::function<void(HWND, int)> answer) const {
    return [this, answer](HWND window, int step) {
      if (window != sheet_)
        answer(window, step);
    };
  }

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

// "..." chooses the program: the chooser starts in the folder of the program now named, and the
// chosen one shows in the box and is stored on apply.
TEST_F(WebformPagesTest, RunPageChoosesTheProgram) {
  PropSheet_SetCurSel(sheet_, nullptr, 9);
  HWND run = page();
  SetDlgItemTextW(run, RunApplicationBox, L"C:\\apps\\old.exe");
  const std::u16string chosen = u"C:\\web (x86) & co\\view.exe";
  ZVStubAnswerOpenFileName(chosen.c_str(), static_cast<std::int32_t>(chosen.size()));
  SendMessageW(run, WM_COMMAND, MAKEWPARAM(RunChooseButton, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(run, RunChooseButton)));
  EXPECT_EQ(chosen, text(run, RunApplicationBox));
  char16_t seen[512] = {};
  ZVStubLastOpenFileName(seen, 512);
  EXPECT_EQ(0u, std::u16string(seen).find(u"C:\\apps|")) << "the chooser starts where the program lies";
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  EXPECT_EQ(chosen, textOf(framework()->RunInfo->Application));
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

std::wstring messageText(HWND box) {
  std::wstring text = DialogDriver::MessageOf(box);
  return text.empty() ? DialogDriver::TextOf(GetDlgItem(box, 100)) : text;
}

void click(HWND page, int id) {
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

std::vector<std::u16string> listTexts(HWND list) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < ListView_GetItemCount(list); ++i) {
    wchar_t buffer[300] = {};
    ListView_GetItemText(list, i, 0, buffer, 300);
    texts.emplace_back(reinterpret_cast<const char16_t*>(buffer));
  }
  return texts;
}

template <class Page>
Page* pageObject(HWND page) {
  return reinterpret_cast<Page*>(GetWindowLongPtrW(page, GWLP_USERDATA));
}

// A server typed on the Deploy page is stored, trimmed, as soon as the page is left, and the
// General page's preview shows it without any typing.
TEST_F(WebformPagesTest, DeployServerReachesTheGeneralPreviewWhenLeft) {
  SetDlgItemTextW(page(), GeneralNameBox, L"shop");
  PropSheet_SetCurSel(sheet_, nullptr, 1);
  HWND deploy = page();
  CheckRadioButton(deploy, DeploySetupRadio, DeployIisRadio, DeploySetupRadio);
  click(deploy, DeploySetupRadio);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(deploy, DeployServerBox)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(deploy, DeployBrowseButton)));
  CheckRadioButton(deploy, DeploySetupRadio, DeployIisRadio, DeployIisRadio);
  click(deploy, DeployIisRadio);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(deploy, DeployServerBox)));
  SetDlgItemTextW(deploy, DeployServerBox, L"  web01  ");
  PropSheet_SetCurSel(sheet_, nullptr, 0);
  EXPECT_EQ(u"web01", textOf(settings().ServerName));
  EXPECT_EQ(u"http://web01/shop", text(page(), GeneralUrlPreviewBox));
}

// A ZVR file's relative line lies in the target's folder, a folder line becomes a folder entry
// and a library object line is ignored; the list is stored in its order on apply.
TEST_F(WebformPagesTest, ZvrFileImportsIntoTheResourceList) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring zvr = std::wstring(folder) + L"pages_test.zvr";
  {
    std::ofstream out(zvr.c_str(), std::ios::binary);
    out << "images\\logo.gif\r\nc:\\shared\\styles\\\r\napp.zvl(w_main)\r\n";
  }
  PropSheet_SetCurSel(sheet_, nullptr, 2);
  HWND resources = page();
  auto* resourcePage = pageObject<WebFormResourcePage>(resources);
  ASSERT_NE(nullptr, resourcePage);
  resourcePage->ReadZvrFile(reinterpret_cast<const char16_t*>(zvr.c_str()));
  DeleteFileW(zvr.c_str());
  const std::u16string target = framework()->TargetFolder;
  const std::vector<std::u16string> expected = {target + u"images\\logo.gif", u"c:\\shared\\styles\\"};
  EXPECT_EQ(expected, listTexts(GetDlgItem(resources, ResourceList)));
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  ASSERT_EQ(2u, settings().ResourceFiles.size());
  EXPECT_EQ(expected[1], textOf(settings().ResourceFiles[1]));
  EXPECT_EQ(0, settings().ResourceAddSubfolders[1]);
}

// A ZVR file is read in whichever encoding it was stored: its non-ASCII line arrives whole.
TEST_F(WebformPagesTest, ZvrFileIsReadInEveryStoredEncoding) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring zvr = std::wstring(folder) + L"pages_encoding.zvr";
  PropSheet_SetCurSel(sheet_, nullptr, 2);
  HWND resources = page();
  auto* resourcePage = pageObject<WebFormResourcePage>(resources);
  ASSERT_NE(nullptr, resourcePage);
  const std::u16string target = framework()->TargetFolder;
  std::vector<std::u16string> expected;
  const size_t kinds = StoredTextEncodings(u"").size();
  for (size_t i = 0; i < kinds; ++i) {
    // Each encoding names a file of its own, so each adds an entry.
    const std::u16string line = u"images\\pr\u00f3j \u00e4\u00df" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".gif";
    const StoredText stored = StoredTextEncodings(line + u"\r\nstyles\\\r\n")[i];
    SCOPED_TRACE(stored.Encoding);
    {
      std::ofstream out(zvr.c_str(), std::ios::binary);
      out << stored.Bytes;
    }
    resourcePage->ReadZvrFile(reinterpret_cast<const char16_t*>(zvr.c_str()));
    expected.push_back(target + line);
    if (i == 0)
      expected.push_back(target + u"styles\\");
    EXPECT_EQ(expected, listTexts(GetDlgItem(resources, ResourceList)));
  }
  DeleteFileW(zvr.c_str());
}

// The registry file is stored as the other paths are: relative to the target folder when it lies
// there, with the system's separators, whether it was chosen or typed as a full path.
TEST_F(WebformPagesTest, RegistryFileIsStoredRelativeToTheTarget) {
  PropSheet_SetCurSel(sheet_, nullptr, 2);
  const std::u16string target = framework()->TargetFolder;
  struct Case {
    std::u16string typed;
    std::u16string stored;
  } cases[] = {{target + u"reg\\shop.xml", u"reg\\shop.xml"},
               {u"reg/other.xml", u"reg\\other.xml"},
               {u"D:\\data\\shop.xml", u"D:\\data\\shop.xml"}};
  for (const Case& c : cases) {
    SetDlgItemTextW(page(), ResourceRegistryBox, reinterpret_cast<const wchar_t*>(c.typed.c_str()));
    ASSERT_EQ(ZV_OK, framework()->ApplyPages());
    auto* stream = new zvide::IdeStream(u"shop");
    ASSERT_EQ(ZV_OK, generator_->SaveProperties(stream));
    const std::u16string saved(reinterpret_cast<const char16_t*>(stream->Bytes().data()), stream->Bytes().size() / 2);
    stream->Release();
    EXPECT_NE(std::u16string::npos, saved.find(u"\r\nRegistryFilename:" + c.stored + u"\r\n"))
        << std::string(c.typed.begin(), c.typed.end());
  }
}

// Adding a user-defined setting under a key the project holds already, in another letter case,
// is refused with the page's message and leaves the settings as they were.
TEST_F(WebformPagesTest, ConfigurationRefusesADuplicateKey) {
  PropSheet_SetCurSel(sheet_, nullptr, 5);
  HWND configuration = page();
  CheckRadioButton(configuration, ConfigSystemRadio, ConfigUserRadio, ConfigUserRadio);
  click(configuration, ConfigUserRadio);
  const size_t before = settings().ConfigSettings.size();
  ASSERT_GT(before, 0u);
  const std::u16string taken = textOf(settings().ConfigSettings[0].Key);
  std::wstring shown;
  DialogDriver driver([&](HWND window, int step) {
    if (step == 0) {
      std::wstring upper(reinterpret_cast<const wchar_t*>(taken.c_str()));
      CharUpperW(&upper[0]);
      SetDlgItemTextW(window, ConfigKeyBox, upper.c_str());
      DialogDriver::Press(window, IDOK);
    } else if (step == 1) {
      shown = messageText(window);
      DialogDriver::Press(window, IDOK);
    } else {
      DialogDriver::Press(window, IDCANCEL);
    }
  });
  click(configuration, ConfigAddButton);
  EXPECT_EQ(L"The configuration key name already exists. Please specify another name.", shown);
  EXPECT_EQ(before, settings().ConfigSettings.size());
}

// A permission text that is not XML keeps the permission dialog open with its status message.
TEST_F(WebformPagesTest, SecurityShowsTheMessageForBadPermissionXml) {
  PropSheet_SetCurSel(sheet_, nullptr, 8);
  HWND security = page();
  CheckRadioButton(security, SecurityFullTrustRadio, SecurityCustomRadio, SecurityCustomRadio);
  click(security, SecurityCustomRadio);
  HWND list = GetDlgItem(security, SecurityList);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);  // on by default: granted now
  std::wstring caption, shown;
  DialogDriver driver([&](HWND window, int step) {
    if (step == 0) {
      caption = DialogDriver::TextOf(window);
      SetDlgItemTextW(window, SecurityPermissionBox, L"<IPermission");
      DialogDriver::Press(window, IDOK);
    } else if (step == 1) {
      shown = messageText(window);
      DialogDriver::Press(window, IDOK);
    } else {
      DialogDriver::Press(window, IDCANCEL);
    }
  });
  click(security, SecurityDetailButton);
  EXPECT_EQ(L"Custom AspNetHostingPermission", caption);
  EXPECT_EQ(L"Invalid XML syntax.", shown);
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  EXPECT_EQ(1, settings().SecurityType);
  ASSERT_FALSE(settings().CustomSecurity.empty());
  EXPECT_EQ(u"AspNetHostingPermission", textOf(settings().CustomSecurity[0].Name));
}

// A .pfx file made with openssl pkcs12: a wrong password shows the invalid-password text and
// keeps the stored choice; the right one stores the key container named after the key.
TEST_F(WebformPagesTest, SignImportsAPasswordProtectedCertificate) {
  PropSheet_SetCurSel(sheet_, nullptr, 10);
  HWND sign = page();
  auto* signPage = pageObject<WebFormSignPage>(sign);
  ASSERT_NE(nullptr, signPage);
  // Chosen through the page's button, as the user does: the page's code and its module's
  // resources are the DLL's, not this program's copy of them. The file dialog answers the full
  // path with backslashes, once per choice.
  const std::string fixture = std::string(ZV_TEST_SOURCE_DIR) + "/../../../../host/cipherbridge/tests/fixtures/secret.pfx";
  wchar_t full[MAX_PATH] = {};
  ASSERT_NE(0u, GetFullPathNameW(std::wstring(fixture.begin(), fixture.end()).c_str(), MAX_PATH, full, nullptr));
  const std::u16string pfx(reinterpret_cast<const char16_t*>(full));
  const std::u16string answer = pfx + u'\0';
  std::wstring prompt, shown;
  const wchar_t* password = L"wrong";
  DialogDriver driver(overTheSheet([&](HWND window, int) {
    if (GetDlgItem(window, KeyPasswordBox)) {
      prompt = DialogDriver::TextOf(GetDlgItem(window, KeyPasswordPrompt));
      SetDlgItemTextW(window, KeyPasswordBox, password);
      DialogDriver::Press(window, IDOK);
    } else {
      shown = messageText(window);
      DialogDriver::Press(window, IDOK);
    }
  }));
  ZVStubAnswerOpenFileName(answer.c_str(), static_cast<std::int32_t>(answer.size() + 1));
  click(sign, SignChooseButton);
  EXPECT_EQ(L"Enter password to open file secret.pfx", prompt);
  EXPECT_EQ(L"The password is invalid", shown);
  EXPECT_EQ(u"", textOf(signPage->ContainerName));
  password = L"secret";
  ZVStubAnswerOpenFileName(answer.c_str(), static_cast<std::int32_t>(answer.size() + 1));
  click(sign, SignChooseButton);
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  const std::u16string container = textOf(settings().KeyContainerName);
  EXPECT_EQ(u"ZV_KEY_", container.substr(0, 7));
  EXPECT_EQ(pfx, textOf(settings().StrongnameKeyfile));
  HCRYPTPROV provider = 0;
  CryptAcquireContextW(&provider, reinterpret_cast<const wchar_t*>(container.c_str()), nullptr, PROV_RSA_FULL,
                       CRYPT_DELETEKEYSET);
}

// The host's open-file dialog answers a .snk file: it becomes the key file and the key container
// of an earlier .pfx choice is emptied.
TEST_F(WebformPagesTest, SignChoosingAKeyFileEmptiesTheContainer) {
  settings().KeyContainerName = HostText(u"ZV_KEY_OLD");
  PropSheet_SetCurSel(sheet_, nullptr, 10);
  HWND sign = page();
  const char16_t answer[] = u"c:\\keys\\app.SNK\0";
  ZVStubAnswerOpenFileName(answer, static_cast<std::int32_t>(sizeof(answer) / sizeof(char16_t)));
  click(sign, SignChooseButton);
  EXPECT_EQ(u"c:\\keys\\app.SNK", text(sign, SignKeyFileBox));
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  EXPECT_EQ(u"", textOf(settings().KeyContainerName));
  EXPECT_EQ(u"c:\\keys\\app.SNK", textOf(settings().StrongnameKeyfile));
}

// Resource lists chosen together in the search, one in each stored encoding and all naming the
// same folder: each line arrives once, no box is shown, and apply stores every entry.
TEST_F(WebformPagesTest, ZvrSearchOfSeveralListsIsStoredOnApply) {
  const StoredZvrLists lists(L"pages_search");
  const std::wstring& answer = lists.Answer();
  const std::u16string target = framework()->TargetFolder;
  std::vector<std::u16string> expected;
  for (size_t i = 0; i < StoredZvrLists::Count(); ++i) {
    expected.push_back(target + StoredZvrLists::Line(i));
    if (i == 0)
      expected.push_back(target + u"styles\\");
  }
  PropSheet_SetCurSel(sheet_, nullptr, 2);
  HWND resources = page();
  ZVStubAnswerOpenFileName(reinterpret_cast<const char16_t*>(answer.c_str()), static_cast<std::int32_t>(answer.size() + 1));
  std::wstring shown;
  DialogDriver driver(overTheSheet([&](HWND box, int) {
    shown += messageText(box) + L"\n";
    DialogDriver::Press(box, IDOK);
  }));
  click(resources, ResourceSearchButton);
  ZVStubAnswerOpenFileName(nullptr, 0);
  EXPECT_EQ(L"", shown);
  EXPECT_EQ(expected, listTexts(GetDlgItem(resources, ResourceList)));
  ASSERT_EQ(ZV_OK, framework()->ApplyPages());
  std::vector<std::u16string> stored;
  for (const CZV_String& file : settings().ResourceFiles)
    stored.push_back(textOf(file));
  EXPECT_EQ(expected, stored);
}

// A chosen resource list whose name does not end in ".zvr" stops the search with the page's
// message, and nothing is added.
TEST_F(WebformPagesTest, ZvrSearchRefusesAnotherExtension) {
  PropSheet_SetCurSel(sheet_, nullptr, 2);
  HWND resources = page();
  const char16_t answer[] = u"c:\\lists\0a.zvr\0b.txt\0";
  ZVStubAnswerOpenFileName(answer, static_cast<std::int32_t>(sizeof(answer) / sizeof(char16_t)));
  std::wstring shown;
  DialogDriver driver(overTheSheet([&](HWND box, int) {
    shown = messageText(box);
    DialogDriver::Press(box, IDOK);
  }));
  click(resources, ResourceSearchButton);
  EXPECT_EQ(L"ZVR filename extension must be \"zvr\".", shown);
  EXPECT_TRUE(listTexts(GetDlgItem(resources, ResourceList)).empty());
}

}  // namespace
