// desktoptarget.dll as the IDE sees it: loaded by file name, its factory, the generator's
// identity, the settings entry of the project stream, the status report, and the plain and
// script-callable exports. Every test ends with the host heap as it found it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <wincrypt.h>
#include <shlobj.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "DesktopModuleSuite.h"
#include "DialogDriver.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "SettingsEntry.h"
#include "SheetWalk.h"
#include "StoredTextEncodings.h"
#include "WholeCreation.h"
#include "genshared/gensharedControl.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorDef.h"
#include "host/ZVIGeneratorRunProject.h"
#include "host/ZVSession.h"
#include "host/hostvm.h"
#include "hostshared/hostsharedControl.h"
#include "hostvm/hostvmControl.h"

namespace {

// NamesItselfWithItsClassIdentifierAndIcon compares this with the answer of GetClassId by memcmp,
// so it has to match byte for byte.
constexpr ZVGUID kClassId = {0xBC707035, 0x5C76, 0x4FF9, {0xA7, 0xCF, 0xA3, 0x0D, 0x60, 0x0F, 0xED, 0x21}};

// Each test gets a fresh generator in generator_ and drives it through save, load, report, query
// and editOnPage. SetUp counts the host heap before creating the generator and TearDown compares
// after its last Release, so a string, stream or interface that a test forgets to release fails
// that test, even when its own checks pass.
class DesktopGeneratorTest : public DesktopModuleSuite {
protected:
  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    zvide::PrepareSession();
    // The count comes after PrepareSession and before CreateGenerator: blocks of the session
    // belong to the baseline, while blocks of the generator have to be gone by TearDown.
    live_ = zvide::LiveHostBlocks();
    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp stopped it early, and generator_ is then still
    // null.
    if (generator_) {
      // A result of 0 shows that the test gave back each reference it took through query. One
      // Release forgotten leaves 1 here and the generator's blocks in the count below.
      EXPECT_EQ(0u, generator_->Release());
    }
    EXPECT_EQ(live_, zvide::LiveHostBlocks()) << "blocks of the host heap left behind";
  }

  // Has the generator write into a new stream and returns a copy of its bytes as UTF-16, two bytes
  // to a unit. The copy is made before the stream is released, so the text outlives it. Pass
  // `expected` when a test wants a status other than ZV_OK.
  std::u16string save(ZVSTATUS expected = ZV_OK) {
    auto* stream = new zvide::IdeStream(u"shop");
    EXPECT_EQ(expected, generator_->SaveProperties(stream));
    std::u16string text(reinterpret_cast<const char16_t*>(stream->Bytes().data()), stream->Bytes().size() / 2);
    stream->Release();
    return text;
  }
  // Wraps the text's raw bytes, two per unit, in a stream of its own and hands back the status
  // unchecked, so that tests of refused streams can use it as well as tests of accepted ones.
  ZVSTATUS load(const std::u16string& text) {
    auto* stream = new zvide::IdeStream(u"shop", std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    ZVSTATUS status = generator_->LoadProperties(stream);
    stream->Release();
    return status;
  }
  // Drops the generator with all it has loaded and creates another, so what a test sees afterwards
  // can't be left over from the old one. live_ is not taken again: the old generator's blocks
  // still have to be gone by TearDown.
  void reopen() {
    generator_->Release();
    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
  }
  // The generator hands over a reference to the string. The text is copied out first and the
  // reference released here, so callers have nothing to free.
  std::u16string report() {
    ZVIString* text = nullptr;
    EXPECT_EQ(ZV_OK, generator_->GetStatusReport(&text));
    std::u16string out = zvide::TextOf(text);
    if (text)
      text->Release();
    return out;
  }
  // Returns a counted reference that the caller must Release, or TearDown sees a count above zero.
  // The cast from void* checks nothing: T has to be the interface that `iid` names.
  template <typename T>
  T* query(const ZVGUID& iid) {
    void* out = nullptr;
    EXPECT_EQ(ZV_OK, generator_->QueryInterface(&iid, &out));
    return static_cast<T*>(out);
  }

  // Opens the sheet through EditProperties, turns to page `index` (from the end when negative),
  // and once its control
  // `controlId` exists lets `user` act on the page before pressing OK. False when the page never
  // showed.
  template <typename User>
  bool editOnPage(int index, int controlId, User user) {
    // EditProperties blocks the test's thread in the sheet's modal loop until the sheet closes, so
    // a second thread has to find the sheet and press its button. The flag is shared by both
    // threads and therefore atomic.
    std::atomic<bool> done{false};
    std::thread clicker([&] {
      // 300 rounds with a sleep of 100 ms give the sheet about 30 seconds to show the page. If it
      // never does, `done` stays false and the caller's assertion on the result fails.
      for (int i = 0; i < 300 && !done; ++i) {
        // Looked up afresh in each round, because the sheet may not exist yet or may not have its
        // final caption.
        HWND sheet = FindWindowW(L"#32770", L"Windows Forms Application Properties");
        // A negative index counts from the last page.
        const int tabs = sheet ? TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet)) : 0;
        // With 11 tabs an index of -1 selects page 10, the last. The message is sent, not posted,
        // so the sheet has handled it before its current page is asked for below.
        if (sheet)
          SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index < 0 ? tabs + index : index), 0);
        HWND page = sheet ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
        // Until the wanted control exists on the current page the round does nothing more, and the
        // next one tries again.
        if (page && GetDlgItem(page, controlId)) {
          // `user` runs on this second thread. The messages it sends are handled by the sheet's
          // thread and return when they are done, so its changes are in place before OK is posted.
          user(sheet, page);
          // Posted, as a click is: the sheet's modal loop looks whether it has ended only after a
          // message it takes from its queue, and a press sent from this thread leaves none there;
          // the sheet then stayed open until some repaint happened to come.
          PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
          done = true;
        }
        Sleep(100);
      }
    });
    EXPECT_EQ(ZV_OK, generator_->EditProperties());
    // Joining before `done` is returned also means that locals filled by `user` are complete when
    // the test reads them.
    clicker.join();
    return done;
  }
  // Loads the default settings with `from` replaced by `to` in their XML.
  void loadChanged(const std::u16string& from, const std::u16string& to) {
    // The text is edited in stored form, and only the first match of `from` is replaced.
    std::u16string text = save();
    const size_t at = text.find(from);
    ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
    text.replace(at, from.size(), to);
    // The first line holds the length of the XML, which the replacement may have changed. It is
    // cut off up to and including the line break, and SettingsEntry writes a new one for the
    // edited XML.
    std::u16string xml = text.substr(text.find(u"\r\n") + 2);
    ASSERT_EQ(ZV_OK, load(SettingsEntry(xml)));
  }

  // The reference the fixture owns. It is null until SetUp has created the generator, and reopen
  // exchanges it.
  ZVIGenerator* generator_ = nullptr;
  // Blocks alive on the host heap before the generator was created, which TearDown expects to find
  // again.
  std::int32_t live_ = 0;
};

// Reads the first column, cut at 1023 characters. It may be called from the thread that drives the
// sheet: the list writes into this buffer directly, which works because both threads are in one
// process. The cast holds because wchar_t has 16 bits on Windows.
std::u16string rowText(HWND list, int row) {
  wchar_t text[1024] = {};
  ListView_GetItemText(list, row, 0, text, 1024);
  return reinterpret_cast<const char16_t*>(text);
}

// Every row's text followed by "|", in list order.
std::u16string rowTexts(HWND list) {
  // An empty list gives an empty string, and the closing bar after each row keeps a search for
  // "logo.bmp|" from matching a longer name that merely starts the same way.
  std::u16string texts;
  for (int row = 0; row < ListView_GetItemCount(list); ++row)
    texts += rowText(list, row) + u"|";
  return texts;
}

TEST_F(DesktopGeneratorTest, NamesItselfWithItsClassIdentifierAndIcon) {
  auto* def = query<ZVIGeneratorDef>(zvguid::IID_ZVIGeneratorDef);
  ASSERT_NE(nullptr, def);
  ZVIString* name = nullptr;
  ZVIString* description = nullptr;
  ASSERT_EQ(ZV_OK, def->GetName(&name));
  ASSERT_EQ(ZV_OK, def->GetDescription(&description));
  EXPECT_EQ(u".Net Win Form Application", zvide::TextOf(name));
  EXPECT_EQ(u".Net Win Form Application", zvide::TextOf(description));
  name->Release();
  description->Release();
  // A null result pointer has to be answered with a failure status instead of being written
  // through.
  EXPECT_EQ(ZV_FAIL, def->GetName(nullptr));
  ZVGUID clsid{};
  ASSERT_EQ(ZV_OK, def->GetClassId(&clsid));
  EXPECT_EQ(0, memcmp(&kClassId, &clsid, sizeof clsid));
  ZVHICON* icon = nullptr;
  ASSERT_EQ(ZV_OK, def->GetIcon(&icon));
  ASSERT_NE(nullptr, icon);
  // GetIcon hands out a pointer to an icon handle, so both levels are checked: the pointer above
  // and the handle here.
  EXPECT_NE(nullptr, *icon) << "icon resource 118";
  // Gives back the reference from query; without this the Release in TearDown would not return 0.
  def->Release();
}

// Uses no fixture, because SetUp insists that creation succeeds and here it may also fail. The
// module is therefore loaded and the session prepared in the test itself.
TEST(DesktopCreation, WholeOrFailedWhileTheHeapRunsOut) {
  zvide::PrepareSession();
  const zvide::GeneratorModule module(zvide::BesideProgram(L"desktoptarget.dll"));
  wholecreation::ExpectWholeOrFailedCreation(module);
}

TEST_F(DesktopGeneratorTest, StreamHoldsOneCountedEntryThatReloadsToEqualSettings) {
  std::u16string first = save();
  // The entry has to start at the very first unit, not merely occur somewhere in the stream.
  ASSERT_EQ(0u, first.find(u"PublishProperty:"));
  size_t lineEnd = first.find(u"\r\n");
  std::u16string xml = first.substr(lineEnd + 2);
  // Building the entry anew from the XML alone and comparing the whole text checks the length line
  // and the end of the stream in one step.
  EXPECT_EQ(SettingsEntry(xml), first) << "the length is the XML's length and nothing follows it";
  EXPECT_NE(std::u16string::npos, xml.find(u"<ZVTargetFolder>C:\\zvprojects\\shop</ZVTargetFolder>"));
  EXPECT_NE(std::u16string::npos, xml.find(u"<OutputPath>shop_WinformOutput</OutputPath>"));

  // Settings away from their defaults, with an FTP password for the cipher service.
  std::u16string changed = xml;
  // Edits `changed` in place. A failed assertion leaves just this lambda, so the test goes on with
  // the text unedited.
  auto replace = [&](const std::u16string& from, const std::u16string& to) {
    size_t at = changed.find(from);
    ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
    changed.replace(at, from.size(), to);
  };
  replace(u"<EnableSmartClient>false", u"<EnableSmartClient>true");
  replace(u"<UserName/>", u"<UserName>me</UserName>");
  // The pattern spans a line break and six blanks, so it depends on how the generator lays out its
  // XML. The password goes in as plain text with its flag on false, the state from which a save
  // has to encrypt it and set the flag to true.
  replace(u"<bPasswordEncryped>false</bPasswordEncryped>\r\n      <Password/>",
          u"<bPasswordEncryped>false</bPasswordEncryped><Password>secret</Password>");
  // The library path is relative. The report has to show it joined to the target folder:
  // lib\shop.zvl under C:\zvprojects\shop becomes C:\zvprojects\shop\lib\shop.zvl.
  replace(u"<ZVLibraryFiles/>", u"<ZVLibraryFiles><string>lib\\shop.zvl</string></ZVLibraryFiles>");
  ASSERT_EQ(ZV_OK, load(SettingsEntry(changed)));
  std::u16string saved = save();
  std::u16string statusReport = report();
  EXPECT_NE(std::u16string::npos, statusReport.find(u"Publish as SmartClient Application :  Yes\r\n"));
  EXPECT_NE(std::u16string::npos, statusReport.find(u"\r\nC:\\zvprojects\\shop\\lib\\shop.zvl\r\n"));
  EXPECT_EQ(std::u16string::npos, saved.find(u"secret")) << "the stored password is encrypted";
  EXPECT_NE(std::u16string::npos, saved.find(u"<bPasswordEncryped>true</bPasswordEncryped>"));

  // A new generator knows nothing of the edits above, so an equal report can only come from what
  // the stream carried.
  reopen();
  ASSERT_EQ(ZV_OK, load(saved));
  EXPECT_EQ(statusReport, report());
  std::u16string again = save();
  // The saved text is compared in two pieces, up to <Password> and from </Password> on, which
  // leaves out the encrypted value between them.
  EXPECT_EQ(saved.substr(0, saved.find(u"<Password>")), again.substr(0, again.find(u"<Password>")));
  EXPECT_EQ(saved.substr(saved.find(u"</Password>")), again.substr(again.find(u"</Password>")))
      << "everything but the freshly encrypted password is the same";
}

TEST_F(DesktopGeneratorTest, StreamWithoutAnEntryFailsAndKeepsTheSettings) {
  std::u16string before = report();
  // The offset found in one save is used on another. That works because nothing is changed between
  // the two, so their first lines have the same length.
  std::u16string xml = save().substr(save().find(u"\r\n") + 2);
  // Five ways to be refused: a key in the wrong case, a length one greater than the text that
  // follows, a first line without an end, a right length of 4 over text that is not XML, and an
  // empty stream.
  const std::u16string refused[] = {
      u"publishproperty:" + std::u16string(reinterpret_cast<const char16_t*>(std::to_wstring(xml.size()).c_str())) +
          u"\r\n" + xml,
      u"PublishProperty:" + std::u16string(reinterpret_cast<const char16_t*>(std::to_wstring(xml.size() + 1).c_str())) +
          u"\r\n" + xml,
      u"PublishProperty:5",
      u"PublishProperty:4\r\nnone",
      u"",
  };
  // The failure message shows at most the first 20 units of the stream, and fewer when it is
  // shorter.
  for (const std::u16string& stream : refused)
    EXPECT_EQ(ZV_FAIL, load(stream)) << std::string(stream.begin(), stream.begin() + std::min<size_t>(20, stream.size()));
  // One comparison after all the refused streams: had one of them changed a reported setting
  // before failing, the report would differ.
  EXPECT_EQ(before, report());
  EXPECT_EQ(ZV_FAIL, generator_->LoadProperties(nullptr));
  EXPECT_EQ(ZV_FAIL, generator_->SaveProperties(nullptr));
  EXPECT_EQ(ZV_FAIL, generator_->GetStatusReport(nullptr));
}

TEST_F(DesktopGeneratorTest, CanPublishAnswersTheSmartClientSwitch) {
  auto* run = query<ZVIGeneratorRunProject>(zvguid::IID_ZVIGeneratorRunProject);
  // Starts at 7, which is neither answer, so the 0 expected below must have been written by the
  // call.
  std::uint8_t can = 7;
  // The call itself answers 1, and the switch comes back through the pointer. The two must not be
  // confused: here the call succeeds and the answer is no.
  EXPECT_EQ(1, run->GetCanPublish(&can));
  EXPECT_EQ(0, can);
  std::u16string xml = save().substr(save().find(u"\r\n") + 2);
  // 24 is the length of <EnableSmartClient>false, 19 for the tag and 5 for the word. TRUE in
  // capitals also has to be read as true, and as it is one letter shorter, SettingsEntry must
  // count the XML again.
  xml.replace(xml.find(u"<EnableSmartClient>false"), 24, u"<EnableSmartClient>TRUE");
  ASSERT_EQ(ZV_OK, load(SettingsEntry(xml)));
  EXPECT_EQ(1, run->GetCanPublish(&can));
  EXPECT_EQ(1, can);
  run->Release();
}

TEST(DesktopExports, UpdateIntervalIsExportedUndecorated) {
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"desktoptarget.dll").c_str());
  ASSERT_NE(nullptr, module);
  // The lookup uses the plain name, so it gives null if the export carries a decoration.
  auto interval = reinterpret_cast<std::int32_t (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "GetDefaultUpdateIntervalValue")));
  ASSERT_NE(nullptr, interval);
  EXPECT_EQ(3600, interval());
  FreeLibrary(module);
}

TEST(DesktopExports, InstallFolderChooserAssignsOnlyAChosenFolder) {
  zvide::PrepareSession();
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"desktoptarget.dll").c_str());
  ASSERT_NE(nullptr, module);
  using Export = std::int32_t(__stdcall*)(ZVVMCall*, std::int32_t);
  auto chooser = reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, "helper_get_install_shared_folder")));
  ASSERT_NE(nullptr, chooser);
  // One row for a cancelled dialog and one for a chosen folder. The second also passes no initial
  // folder, so both forms of that argument are covered.
  struct Case {
    const char16_t* answer;  // none: cancelled
    const char16_t* initial;
    std::int32_t returned;
    std::u16string value;
  } cases[] = {
      {nullptr, u"C:\\start", 0, u"before"},
      {u"\\\\server\\install", nullptr, 1, u"\\\\server\\install"},
  };
  for (const Case& c : cases) {
    // Set anew in each round, as each case needs its own answer, and a null answer stands for
    // Cancel.
    ZVStubSetFolderChoice(1, c.answer);
    ZVVMCall* call = ZVStubNewCall();
    ZVStubCallAddLong(call, 0);
    ZVStubCallAddString(call, c.initial);
    // The variable starts as "before", so a cancelled dialog that wrote to it would be noticed. It
    // is read below while the call still exists, before ZVStubEndCall.
    ZVVMValue* chosen = ZVStubCallAddRef(call, u"before");
    // Two results are checked: the export's own 1 says that it handled the call, and the value a
    // script would get is fetched separately with ZVStubCallReturn. The 3 counts the owner, the
    // initial folder and the variable.
    EXPECT_EQ(1, chooser(call, 3));
    std::int32_t returned = -1;
    EXPECT_EQ(1, ZVStubCallReturn(call, &returned));
    EXPECT_EQ(c.returned, returned);
    EXPECT_EQ(c.value, chosen->Data.Text ? std::u16string(chosen->Data.Text) : u"");
    char16_t start[260] = {};
    EXPECT_EQ(c.initial ? 1 : 0, ZVStubLastFolderChoiceStart(start)) << "a null initial folder is passed as it comes";
    ZVStubEndCall(call);
  }
  // The prepared answer is held outside this test, so it is taken back before another test can
  // meet it.
  ZVStubSetFolderChoice(0, nullptr);
  FreeLibrary(module);
}

TEST(DesktopExports, ResourceFilesComeBackRelativeToTheBaseFolder) {
  zvide::PrepareSession();
  HMODULE module = LoadLibraryW(zvide::BesideProgram(L"desktoptarget.dll").c_str());
  ASSERT_NE(nullptr, module);
  using Export = std::int32_t(__stdcall*)(ZVVMCall*, std::int32_t);
  auto files = reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, "helper_get_winform_resource_files")));
  auto folder = reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, "helper_get_winform_resource_folder")));
  ASSERT_NE(nullptr, files);
  ASSERT_NE(nullptr, folder);

  // Three files of a subfolder, as a confirmed multi-selection leaves them.
  const char16_t chosen[] = u"C:\\base\\sub\0a.bmp\0b.bmp\0c.bmp\0";
  // The length counts all 31 units: 11 for the folder, 5 for each of the three names, a null after
  // each of the four, and the null the compiler adds. The double null at the end marks the end of
  // the list.
  ZVStubAnswerOpenFileName(chosen, static_cast<std::int32_t>(sizeof(chosen) / sizeof(char16_t)));
  ZVVMCall* call = ZVStubNewCall();
  ZVStubCallAddLong(call, 0);
  ZVStubCallAddString(call, u"Select Resource Files");
  ZVStubCallAddString(call, u"Images,*.bmp");
  ZVStubCallAddString(call, u"C:\\base");
  ZVStubCallAddStringArray(call, nullptr, 0);  // the script's string array variable, by reference
  // Arguments are counted from 0 here: the owner is 0, the three strings are 1 to 3 and the array
  // is 4.
  ZVVMValue* result = ZVVMArgRef(call, 4);
  EXPECT_EQ(1, files(call, 5));
  std::int32_t returned = -1;
  EXPECT_EQ(1, ZVStubCallReturn(call, &returned));
  // The script gets the number of chosen files as the return value, and the array below has to
  // have as many elements.
  EXPECT_EQ(3, returned);
  std::int32_t count = 0;
  ASSERT_TRUE(ZVVMArrayInfo(call, result->Data.Array, &count));
  ASSERT_EQ(3, count);
  const char16_t* expected[] = {u"sub\\a.bmp", u"sub\\b.bmp", u"sub\\c.bmp"};
  for (std::int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::u16string(expected[i]), ZVVMValueText(call, ZVVMArrayElement(call, result->Data.Array, i + 1)));
  char16_t seen[300] = {};
  ZVStubLastOpenFileName(seen, 300);
  EXPECT_EQ(u"C:\\base|Select Resource Files|", std::u16string(seen)) << "the base folder is where the dialog starts";
  ZVStubEndCall(call);

  // Without a base folder the folder chooser has nothing to choose in: 0, the result untouched.
  call = ZVStubNewCall();
  ZVStubCallAddLong(call, 0);
  ZVStubCallAddString(call, nullptr);
  ZVVMValue* chosenFolder = ZVStubCallAddRef(call, u"before");
  EXPECT_EQ(1, folder(call, 3));
  // `returned` still holds 3 from the call above, so the 0 expected next shows that a return value
  // was really set.
  EXPECT_EQ(1, ZVStubCallReturn(call, &returned));
  EXPECT_EQ(0, returned);
  EXPECT_EQ(u"before", std::u16string(chosenFolder->Data.Text));
  ZVStubEndCall(call);

  // A null result variable is refused by both: the call answers 0 and sets no return value.
  struct Refusal {
    Export exported;
    std::int32_t strings;  // string arguments between the owner window and the result
  };
  for (const Refusal& refusal : {Refusal{files, 3}, Refusal{folder, 1}}) {
    call = ZVStubNewCall();
    ZVStubCallAddLong(call, 0);
    for (std::int32_t i = 0; i < refusal.strings; ++i)
      ZVStubCallAddString(call, u"C:\\base");
    ZVVMValue* refused = ZVStubCallAddRef(call, nullptr);
    // The argument count adds the owner and the result to the strings: 3 + 2 = 5 for the files and
    // 1 + 2 = 3 for the folder.
    EXPECT_EQ(0, refusal.exported(call, refusal.strings + 2));
    // The 0 says that no return value was set, so `returned` is not looked at here.
    EXPECT_EQ(0, ZVStubCallReturn(call, &returned));
    EXPECT_EQ(ZVVMNullFlag, refused->Flags);
    ZVStubEndCall(call);
  }
  FreeLibrary(module);
}

TEST_F(DesktopGeneratorTest, EditPropertiesStoresWhatTheGeneralPageHolds) {
  std::atomic<bool> done{false};
  // Unlike editOnPage this turns to no page. Finding control 1089 on the current page therefore
  // shows that the sheet opens there by itself.
  std::thread user([&] {
    for (int i = 0; i < 300 && !done; ++i) {
      HWND sheet = FindWindowW(L"#32770", L"Windows Forms Application Properties");
      HWND page = sheet ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
      if (page && GetDlgItem(page, 1089)) {
        SetDlgItemTextW(page, 1089, L"renamed.exe");
        // Tells the sheet that the page has unsaved changes, as the page would after an edit by
        // hand.
        SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);  // posted: see editOnPage
        done = true;
      }
      Sleep(100);
    }
  });
  EXPECT_EQ(ZV_OK, generator_->EditProperties());
  user.join();
  ASSERT_TRUE(done) << "the sheet opened on its General page";
  EXPECT_NE(std::u16string::npos, save().find(u"<ExeFileName>renamed.exe</ExeFileName>"));
}

// Every page shown in turn, then OK; and again, then Cancel: the sheet changes page and closes
// whichever pages were shown, the publishing pages of a smart client project among them.
TEST_F(DesktopGeneratorTest, EveryPageInTurnThenOkOrCancelClosesTheSheet) {
  ZVSession* session = zvide::PrepareSession();
  // The session is shared with the rest of the test, so its flags are kept here and put back at
  // the end.
  const std::uint32_t flags = session->Flags;
  struct Case {
    bool SmartClient;
    int Button;
    int MinimumPages;
    const char* Name;
  };
  // The page counts are lower bounds: 8 without the smart client switch and 11 with it, where one
  // more page can appear depending on the update settings.
  const Case cases[] = {{false, PSBTN_OK, 8, "OK"},
                        {false, PSBTN_CANCEL, 8, "Cancel"},
                        {true, PSBTN_OK, 11, "smart client, OK"},
                        {true, PSBTN_CANCEL, 11, "smart client, Cancel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    session->Flags = c.SmartClient ? (flags | ZVSessionSmartClient) : (flags & ~ZVSessionSmartClient);
    // Both are needed for the publishing pages here: the session flag set above and the switch in
    // the project's settings.
    if (c.SmartClient)
      loadChanged(u"<EnableSmartClient>false</EnableSmartClient>", u"<EnableSmartClient>true</EnableSmartClient>");
    // Starts at -1, so a run in which EditProperties never returned a status can't pass for ZV_OK.
    // Cancel is expected to give ZV_OK as well.
    ZVSTATUS status = -1;
    const SheetWalk walk = WalkModalSheet(L"Windows Forms Application Properties", c.Button,
                                          [&] { status = generator_->EditProperties(); });
    EXPECT_GE(walk.Pages, c.MinimumPages);
    ExpectWholeWalk(walk);
    EXPECT_EQ(ZV_OK, status);
    // Throws away what an OK stored. The next round starts from default settings, in which
    // loadChanged has to find the switch on false again.
    reopen();
  }
  session->Flags = flags;
}

// An unchanged OK stores nothing new: every path keeps the stored form it was loaded in (relative
// to the project's folder where it lies there, with its own separators), on every page of a
// smart client project.
TEST_F(DesktopGeneratorTest, UnchangedOkStoresNothingNew) {
  ZVSession* session = zvide::PrepareSession();
  const std::uint32_t flags = session->Flags;
  session->Flags = flags | ZVSessionSmartClient;
  std::u16string text = save();
  // The stored forms differ on purpose: a relative path with a subfolder, one with a Cyrillic
  // letter and a blank, a network path ending in a backslash, and a full path on another drive.
  const std::pair<std::u16string, std::u16string> stored[] = {
      {u"<EnableSmartClient>false<", u"<EnableSmartClient>true<"},
      {u"<ExeFileName>shop.exe<", u"<ExeFileName>bin\\shop.exe<"},
      {u"<PublishFilePath/>", u"<PublishFilePath>pub\\\u0448op 1</PublishFilePath>"},
      {u"<InstallFilePath/>", u"<InstallFilePath>\\\\host\\share\\shop\\</InstallFilePath>"},
      {u"<UpdateUNCPath/>", u"<UpdateUNCPath>D:\\updates\\shop</UpdateUNCPath>"}};
  for (const auto& [from, to] : stored) {
    const size_t at = text.find(from);
    ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
    text.replace(at, from.size(), to);
  }
  ASSERT_EQ(ZV_OK, load(SettingsEntry(text.substr(text.find(u"\r\n") + 2))));
  // The base for the comparison is a save made after loading, not the edited text, so a difference
  // can only come from the sheet.
  const std::u16string before = save();
  ASSERT_NE(std::u16string::npos, before.find(u"<OutputPath>shop_WinformOutput</OutputPath>"));
  ZVSTATUS status = -1;
  const SheetWalk walk = WalkModalSheet(L"Windows Forms Application Properties", PSBTN_OK,
                                        [&] { status = generator_->EditProperties(); });
  // Put back ahead of the checks, so the session is restored whatever they find.
  session->Flags = flags;
  EXPECT_TRUE(walk.Closed);
  EXPECT_GE(walk.Pages, 11);
  EXPECT_EQ(ZV_OK, status);
  const std::u16string after = save();
  // Compares inside EXPECT_TRUE and prints the stored text after OK, so a failure shows the whole
  // settings entry in readable form.
  EXPECT_TRUE(before == after) << "stored after OK:\n" << std::string(after.begin(), after.end());
}

// The Prerequisites page reads each package's configuration.xml as an XML reader does: in the
// encoding it declares, and with a document type declaration stepped over, never loaded.
TEST_F(DesktopGeneratorTest, PrerequisitesReadConfigurationsAsXml) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The process identifier in the name keeps test programs that run at the same time out of each
  // other's folders.
  const std::wstring home = std::wstring(temp) + L"zvprereq" + std::to_wstring(GetCurrentProcessId());
  const std::wstring packages = home + L"\\ZVBP\\BootStrapper\\Packages\\";
  // Three packages. In the first, byte E9 is an accented e in the declared ISO-8859-1 but would
  // not be valid UTF-8 before a blank. The second names a DTD that does not exist, so trying to
  // load it could not succeed. The third uses an external entity as its caption, so loading it
  // would bring the contents of win.ini into the list.
  const std::pair<const wchar_t*, std::string> files[] = {
      {L"Latin", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<configuration dialog_caption=\"Caf\xE9 latin1\"/>"},
      {L"Typed", "<!-- package -->\r\n<!DOCTYPE configuration SYSTEM \"missing.dtd\" [\r\n"
                 "  <!ENTITY outside SYSTEM \"file:///c:/windows/win.ini\">\r\n]>\r\n"
                 "<configuration dialog_caption=\"With a type\"/>"},
      {L"Entity", "<!DOCTYPE c [<!ENTITY outside SYSTEM \"file:///c:/windows/win.ini\">]>"
                  "<configuration dialog_caption=\"&outside;\"/>"},
  };
  for (const auto& [folder, bytes] : files) {
    // Creates the missing folders above the package as well, which CreateDirectoryW would not do.
    SHCreateDirectoryExW(nullptr, (packages + folder).c_str(), nullptr);
    // Binary mode writes the bytes as they stand, so the E9 and the line ends reach the page
    // unchanged.
    std::FILE* file = _wfopen((packages + folder + L"\\configuration.xml").c_str(), L"wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  wchar_t oldHome[MAX_PATH] = {};
  // Remembers whether the variable had a value. Without one it is removed again below, which is
  // what passing null to SetEnvironmentVariableW does.
  const bool hadHome = GetEnvironmentVariableW(L"ZVNET_HOME", oldHome, MAX_PATH) > 0;
  SetEnvironmentVariableW(L"ZVNET_HOME", home.c_str());
  ZVSession* session = zvide::PrepareSession();
  const std::uint32_t flags = session->Flags;
  session->Flags |= ZVSessionSmartClient;
  loadChanged(u"<EnableSmartClient>false</EnableSmartClient>", u"<EnableSmartClient>true</EnableSmartClient>");
  std::u16string offered;
  // The index -1 reaches the Prerequisites page however many publishing pages are shown before it.
  // The rows are copied while the sheet is open, as the list is gone after OK.
  const bool shown = editOnPage(-1, 1181, [&](HWND, HWND page) { offered = rowTexts(GetDlgItem(page, 1181)); });
  // Flags, environment and folder are all put back before the first assertion that could end the
  // test.
  session->Flags = flags;
  SetEnvironmentVariableW(L"ZVNET_HOME", hadHome ? oldHome : nullptr);
  _wsystem((L"cmd.exe /c rmdir /s /q \"" + home + L"\"").c_str());
  ASSERT_TRUE(shown);
  EXPECT_NE(std::u16string::npos, offered.find(u"Caf\u00E9 latin1|")) << "the declared encoding is read";
  EXPECT_NE(std::u16string::npos, offered.find(u"With a type|")) << "a document type is stepped over";
  // The searched text stands for the contents of win.ini: found in a row, it would mean that the
  // entity had been resolved.
  EXPECT_EQ(std::u16string::npos, offered.find(u"[extensions]")) << "an entity is never loaded";
}

// The output of Wine's reg.exe for a key, with every run of blanks made one blank.
std::string regQuery(const std::wstring& key) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The command's output goes through a temporary file that carries the process identifier and is
  // deleted before returning.
  const std::wstring out = std::wstring(temp) + L"zvregquery" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  const std::wstring command = L"reg query \"" + key + L"\" > \"" + out + L"\"";
  _wsystem(command.c_str());
  std::string text;
  if (FILE* file = _wfopen(out.c_str(), L"rb")) {
    // A tab becomes a blank, and a blank after another blank is dropped. At the start of a line
    // the last character is the line break, so one blank stays: "    1    REG_SZ    Old Corp"
    // becomes " 1 REG_SZ Old Corp", the form the callers search for.
    for (int c; (c = fgetc(file)) != EOF;)
      if (!(c == ' ' || c == '\t') || (!text.empty() && text.back() != ' '))
        text += c == '\t' ? ' ' : static_cast<char>(c);
    fclose(file);
  }
  DeleteFileW(out.c_str());
  return text;
}

TEST_F(DesktopGeneratorTest, VersionPageKeepsItsHistoryUnderTheIdesKey) {
  const wchar_t* versioning = L"Software\\Quentor\\Zolvar\\17.0\\Wizards\\Versioning";
  HKEY company = nullptr;
  // Creates the missing keys on the way too, so the test does not need the IDE's settings to
  // exist.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(versioning) + L"\\CompanyName").c_str(), 0,
                                           nullptr, 0, KEY_WRITE, nullptr, &company, nullptr));
  const wchar_t old[] = L"Old Corp";
  // The history is stored as numbered values with "1" as the most recent. The size passed is in
  // bytes and includes the closing null.
  RegSetValueExW(company, L"1", 0, REG_SZ, reinterpret_cast<const BYTE*>(old), sizeof(old));
  RegCloseKey(company);

  std::wstring listed;
  // The callback first reads the top entry of the combo box, which has to come from the value
  // stored above, and then types another company name for OK to store.
  ASSERT_TRUE(editOnPage(3, 1091, [&](HWND, HWND page) {
    wchar_t first[64] = {};
    SendDlgItemMessageW(page, 1091, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    listed = first;
    SetDlgItemTextW(page, 1091, L"Shop Corp");
  }));
  EXPECT_EQ(L"Old Corp", listed) << "the page lists the stored history";
  EXPECT_NE(std::u16string::npos, save().find(u"<CompanyName>Shop Corp</CompanyName>"));
  // After OK the new name has to be 1 and the old one has to have moved to 2, so the page puts new
  // names in front and does not overwrite.
  const std::string query = regQuery(L"HKCU\\" + std::wstring(versioning) + L"\\CompanyName");
  EXPECT_NE(std::string::npos, query.find(" 1 REG_SZ Shop Corp")) << query;
  EXPECT_NE(std::string::npos, query.find(" 2 REG_SZ Old Corp")) << "the most recent first: " << query;
  // Removes the Versioning key with everything below it, not just the CompanyName history written
  // here.
  RegDeleteTreeW(HKEY_CURRENT_USER, versioning);
}

// Positions count from 0. The tab control copies the caption into this buffer, which holds 127
// characters and the closing null.
std::u16string tabText(HWND tabs, int position) {
  wchar_t text[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  TabCtrl_GetItem(tabs, position, &item);
  return reinterpret_cast<const char16_t*>(text);
}

TEST_F(DesktopGeneratorTest, SmartClientSwitchShowsAndHidesThePublishingPages) {
  ZVSession* session = zvide::PrepareSession();
  const std::uint32_t flags = session->Flags;
  session->Flags |= ZVSessionSmartClient;
  int closed = 0, opened = 0, reclosed = 0;
  std::u16string publish, update, last;
  // The counts and captions are taken inside the callback, while the sheet is open, and are
  // checked after it has closed.
  const bool shown = editOnPage(0, 1188, [&](HWND sheet, HWND page) {
    HWND tabs = PropSheet_GetTabControl(sheet);
    auto click = [&](UINT state) {
      // CheckDlgButton changes the mark but tells the page nothing, so the WM_COMMAND of a click
      // is sent by hand. Without it the page would not learn of the change and the tabs would stay
      // as they were.
      CheckDlgButton(page, 1188, state);
      SendMessageW(page, WM_COMMAND, MAKEWPARAM(1188, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, 1188)));
    };
    closed = TabCtrl_GetItemCount(tabs);
    click(BST_CHECKED);
    opened = TabCtrl_GetItemCount(tabs);
    // Eight pages take positions 0 to 7, so the publishing pages start at 8.
    publish = tabText(tabs, 8);
    update = tabText(tabs, 9);
    last = tabText(tabs, opened - 1);
    // The switch is left off, so the sheet must return to eight pages and the OK that follows has
    // to store false.
    click(BST_UNCHECKED);
    reclosed = TabCtrl_GetItemCount(tabs);
  });
  session->Flags = flags;
  ASSERT_TRUE(shown) << "the sheet opened on its General page";
  EXPECT_EQ(8, closed);
  EXPECT_GE(opened, 11);  // the Notify page shows only when the update settings allow a notifier
  EXPECT_EQ(u"Publish", publish);
  EXPECT_EQ(u"Install / Update", update);
  EXPECT_EQ(u"Prerequisites", last);
  EXPECT_EQ(8, reclosed);
  EXPECT_NE(std::u16string::npos, save().find(u"<EnableSmartClient>false</EnableSmartClient>"));
}

TEST_F(DesktopGeneratorTest, ResourceFilesPageListsTheEntriesAndStoresWhatItHolds) {
  loadChanged(u"<ResourceFiles/>",
              u"<ResourceFiles><PublishFileType><FileName>images\\</FileName><Recursive>true</Recursive>"
              u"<Status>0</Status></PublishFileType><PublishFileType><FileName>logo.bmp</FileName>"
              u"<Recursive>false</Recursive><Status>0</Status></PublishFileType></ResourceFiles>");
  std::u16string shown;
  ASSERT_TRUE(editOnPage(1, 1209, [&](HWND, HWND page) {
    HWND list = GetDlgItem(page, 1209);
    shown = rowTexts(list);
    // Deleting the file row leaves the folder with its subfolder switch.
    const int file = rowText(list, 0) == u"logo.bmp" ? 0 : 1;
    ListView_SetItemState(list, file, LVIS_SELECTED, LVIS_SELECTED);
    // The message is sent, so the row has been deleted before OK is posted and the page stores
    // what is left.
    SendDlgItemMessageW(page, 1068, BM_CLICK, 0, 0);
  }));
  EXPECT_NE(std::u16string::npos, shown.find(u"images\\|"));
  EXPECT_NE(std::u16string::npos, shown.find(u"logo.bmp|"));
  const std::u16string saved = save();
  EXPECT_NE(std::u16string::npos, saved.find(u"<FileName>images\\</FileName>"));
  EXPECT_NE(std::u16string::npos, saved.find(u"<Recursive>true</Recursive>"));
  EXPECT_EQ(std::u16string::npos, saved.find(u"logo.bmp"));
}

// A resource row is relative to the target folder: a file chosen elsewhere is refused by name.
TEST_F(DesktopGeneratorTest, ResourceFilesPageRefusesAFileOutsideTheTarget) {
  std::wstring answer = L"C:\\elsewhere\\logo.bmp";
  // Adds a null to the text, and the length below counts one more for the closing null of c_str,
  // so the answer ends in two nulls like a real file selection.
  answer += L'\0';
  ZVStubAnswerOpenFileName(reinterpret_cast<const char16_t*>(answer.c_str()), static_cast<std::int32_t>(answer.size() + 1));
  std::wstring refusal;
  // Made before the sheet opens, as the click below does not return until the error box it raises
  // has been answered.
  DialogDriver driver([&](HWND box, int) {
    if (DialogDriver::TextOf(box) != L"Error")
      return;  // the sheet itself
    refusal = DialogDriver::MessageOf(box);
    DialogDriver::Press(box, IDOK);
  });
  // The start value tells a callback that never ran from a list that was read and found empty.
  std::u16string rows = u"unread";
  ASSERT_TRUE(editOnPage(1, 1067, [&](HWND, HWND page) {
    SendDlgItemMessageW(page, 1067, BM_CLICK, 0, 0);
    rows = rowTexts(GetDlgItem(page, 1209));
  }));
  ZVStubAnswerOpenFileName(nullptr, 0);
  EXPECT_EQ(L"The resource file \"C:\\elsewhere\\logo.bmp\" does not lie inside the target folder.", refusal);
  EXPECT_EQ(u"", rows) << "no row was added";
  EXPECT_EQ(std::u16string::npos, save().find(u"logo.bmp"));
}

// Resource lists chosen together, one in each encoding lists were stored in: every non-ASCII
// line arrives whole, relative to the target folder.
TEST_F(DesktopGeneratorTest, ResourceFilesPageImportsZvrListsInEveryStoredEncoding) {
  const StoredZvrLists lists(L"zv_desktop_list");
  const std::wstring& answer = lists.Answer();
  std::u16string expected;
  for (size_t i = 0; i < StoredZvrLists::Count(); ++i)
    expected += StoredZvrLists::Line(i) + u"|" + (i == 0 ? u"styles\\|" : u"");
  ZVStubAnswerOpenFileName(reinterpret_cast<const char16_t*>(answer.c_str()), static_cast<std::int32_t>(answer.size() + 1));
  std::wstring boxes;
  DialogDriver driver([&](HWND box, int) {
    if (!GetDlgItem(box, 0xFFFF))
      return;  // the sheet itself: a message box has a message text
    // Texts are added up, not replaced, so each box that appeared shows in the failure message.
    boxes += DialogDriver::MessageOf(box) + L"\n";
    DialogDriver::Press(box, IDOK);
  });
  std::u16string rows = u"unread";
  ASSERT_TRUE(editOnPage(1, 1214, [&](HWND, HWND page) {
    SendDlgItemMessageW(page, 1214, BM_CLICK, 0, 0);
    HWND list = GetDlgItem(page, 1209);
    rows = rowTexts(list);
  }));
  ZVStubAnswerOpenFileName(nullptr, 0);
  EXPECT_EQ(L"", boxes) << "no line is refused";
  EXPECT_EQ(expected, rows);
  // OK kept the rows of every list.
  const std::u16string saved = save();
  // Cuts the expected rows at the bars: `bar` is the end of a name and the next one starts a unit
  // later. Each name has to appear in the stored settings as a FileName of its own.
  for (size_t at = 0, bar; (bar = expected.find(u'|', at)) != std::u16string::npos; at = bar + 1)
    EXPECT_NE(std::u16string::npos, saved.find(u"<FileName>" + expected.substr(at, bar - at) + u"</FileName>"));
}

TEST_F(DesktopGeneratorTest, PostBuildPageMovesALineAndStoresTheOrder) {
  loadChanged(u"<PostBuildCmdLines/>",
              u"<PostBuildCmdLines><cmdline>first</cmdline><cmdline>second</cmdline></PostBuildCmdLines>");
  std::u16string shown;
  ASSERT_TRUE(editOnPage(4, 1204, [&](HWND, HWND page) {
    HWND list = GetDlgItem(page, 1204);
    shown = rowTexts(list);
    // Row 1 is the second and last line. It gets the focus along with the selection, as a click by
    // hand would give it.
    ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1208))) << "the last line cannot move down";
    SendDlgItemMessageW(page, 1207, BM_CLICK, 0, 0);
  }));
  // The rows were read before the move, so they show the stored order first, second.
  EXPECT_EQ(u"first|second|", shown) << "the Debug lines show first";
  const std::u16string saved = save();
  const size_t second = saved.find(u"<cmdline>second</cmdline>");
  ASSERT_NE(std::u16string::npos, second);
  EXPECT_LT(second, saved.find(u"<cmdline>first</cmdline>")) << "Move Up put the second line first";
}

TEST_F(DesktopGeneratorTest, SignPageEnablesTheKeyControlsAndStoresTheKeyFile) {
  bool keyBoxFollows = false;
  bool manifestsOff = false;
  ASSERT_TRUE(editOnPage(7, 1282, [&](HWND, HWND page) {
    // Read before the signing box is ticked, when the project is still without the smart client
    // switch.
    manifestsOff = !IsWindowEnabled(GetDlgItem(page, 1276));
    SendDlgItemMessageW(page, 1282, BM_CLICK, 0, 0);
    // Both controls have to be enabled after one click, and the result is kept for the check after
    // the sheet has closed.
    keyBoxFollows = IsWindowEnabled(GetDlgItem(page, 1283)) && IsWindowEnabled(GetDlgItem(page, 1285));
    SetDlgItemTextW(page, 1283, L"C:\\keys\\shop.snk");
  }));
  EXPECT_TRUE(manifestsOff) << "manifest signing needs a smart client project";
  EXPECT_TRUE(keyBoxFollows) << "ticking Sign the assembly enables the key controls";
  const std::u16string saved = save();
  EXPECT_NE(std::u16string::npos, saved.find(u"<SignAssembly>true</SignAssembly>"));
  EXPECT_NE(std::u16string::npos, saved.find(u"shop.snk"));
}

TEST_F(DesktopGeneratorTest, SecurityPageStoresTheTrustLevelAndManifestChoice) {
  bool listFollows = false;
  ASSERT_TRUE(editOnPage(5, 1213, [&](HWND, HWND page) {
    // Picks the custom level, which is stored as SecurityTypeID 3 further down. The two controls
    // below are looked at only after this click, since they depend on it.
    SendDlgItemMessageW(page, 1212, BM_CLICK, 0, 0);
    listFollows = IsWindowEnabled(GetDlgItem(page, 1213)) && IsWindowEnabled(GetDlgItem(page, 1281));
    // The -1 makes the search cover the list from its first entry. The chosen entry is stored as
    // CreateManifest 2.
    SendDlgItemMessageW(page, 1236, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(L"External manifest"));
  }));
  EXPECT_TRUE(listFollows) << "the custom level enables the permission table";
  const std::u16string saved = save();
  EXPECT_NE(std::u16string::npos, saved.find(u"<SecurityTypeID>3</SecurityTypeID>"));
  EXPECT_NE(std::u16string::npos, saved.find(u"<CreateManifest>2</CreateManifest>"));
}

// A modal dialog of the sheet's pages, not the sheet itself (which the hook sees activated too).
// The sheet is told by its tab control: Wine activates it before it sets its title, while the
// caption still reads "Properties for %s".
bool isPageDialog(HWND window) {
  return FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr) == nullptr;
}

// Answers the page dialog holding edit `box` with `fill` and OK, and a message box by noting its
// text in `message` and OK.
std::function<void(HWND, int)> typing(int box, std::function<void(HWND)> fill, std::wstring& message) {
  // The edit's number and `fill` are copied into the handler, but `message` is held by reference:
  // the string must live as long as the driver that uses the handler.
  return [box, fill, &message](HWND window, int) {
    if (!isPageDialog(window))
      return;
    if (GetDlgItem(window, box))
      fill(window);
    else
      message = DialogDriver::MessageOf(window);
    DialogDriver::Press(window, IDOK);
  };
}

// Returns the path with a closing backslash, so callers can append a name directly. A folder that
// already exists is used as it is, with whatever an earlier run left in it.
std::wstring temporaryFolder(const wchar_t* name) {
  wchar_t base[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, base);
  const std::wstring folder = std::wstring(base) + name + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// "New..." names a key; the strong-name tool of the SDK folder writes it into the target's folder
// and the page shows and stores its path.
TEST_F(DesktopGeneratorTest, NewKeyWritesTheKeyFileThroughTheStrongNameTool) {
  const std::wstring sdk = temporaryFolder(L"zv_desktop_sdk");
  // CreateDirectoryW makes one level at a time, so Bin has to exist before the tool's folder below
  // it.
  CreateDirectoryW((sdk + L"Bin").c_str(), nullptr);
  const std::wstring toolFolder = sdk + L"Bin\\NETFX 4.0 Tools\\";
  CreateDirectoryW(toolFolder.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(zvide::BesideProgram(L"sn.exe").c_str(), (toolFolder + L"sn.exe").c_str(), FALSE));
  const std::wstring target = temporaryFolder(L"zv_desktop_newkey");
  const std::wstring key = target + L"key.snk";
  // Removes a key left by an earlier run; otherwise its size could satisfy the check below without
  // the tool having run.
  DeleteFileW(key.c_str());
  // The target folder changes before reopen, so the generator under test is created with the new
  // folder in place.
  zvide::SetTargetFolder(reinterpret_cast<const char16_t*>(target.c_str()));
  reopen();
  ZVStubSetDotNetFolder(reinterpret_cast<const char16_t*>(sdk.c_str()));
  std::wstring failure;
  // The name is typed without an extension, and the file is expected as key.snk. A message box
  // instead of success would leave its text in `failure`.
  DialogDriver driver(typing(153, [](HWND dialog) { SetDlgItemTextW(dialog, 153, L"key"); }, failure));
  wchar_t shown[MAX_PATH] = {};
  ASSERT_TRUE(editOnPage(7, 1285, [&](HWND, HWND page) {
    // The key controls are disabled until assembly signing is ticked, so this click has to come
    // before the one on 1285.
    SendDlgItemMessageW(page, 1282, BM_CLICK, 0, 0);
    SendDlgItemMessageW(page, 1285, BM_CLICK, 0, 0);
    GetDlgItemTextW(page, 1283, shown, MAX_PATH);
  }));
  // The folder is held outside the test and points to a string of this test, so it is cleared
  // here.
  ZVStubSetDotNetFolder(nullptr);
  EXPECT_EQ(L"", failure);
  // Compared without regard to case, as Windows file names are.
  EXPECT_EQ(0, lstrcmpiW(key.c_str(), shown)) << "the page shows the new key's path";
  WIN32_FILE_ATTRIBUTE_DATA made{};
  EXPECT_TRUE(GetFileAttributesExW(key.c_str(), GetFileExInfoStandard, &made));
  EXPECT_GT(made.nFileSizeLow, 0u) << "the tool wrote a key";
  EXPECT_NE(std::u16string::npos, save().find(u"key.snk</StrongnameKeyfile>"));
  DeleteFileW(key.c_str());
  // Gives later tests the usual target folder again.
  zvide::SetTargetFolder(zvide::IdeSetup().TargetFolder.c_str());
}

// A password-protected .pfx key: a wrong password shows the invalid-password message and keeps
// the key box as it was; the right one imports the key into a container named after the key.
TEST_F(DesktopGeneratorTest, PfxKeyAsksForItsPasswordUntilItIsRight) {
  const std::string fixture = std::string(ZV_TEST_SOURCE_DIR) + "/../../../../host/cipherbridge/tests/fixtures/secret.pfx";
  // The full path with backslashes, as a confirmed file dialog leaves it.
  wchar_t pfx[MAX_PATH] = {};
  ASSERT_NE(0u, GetFullPathNameW(std::wstring(fixture.begin(), fixture.end()).c_str(), MAX_PATH, pfx, nullptr));
  // A null is added here, and the length passed on counts the closing one too, so the list of one
  // file ends in two nulls.
  std::wstring answer = std::wstring(pfx) + L'\0';
  ZVStubAnswerOpenFileName(reinterpret_cast<const char16_t*>(answer.c_str()), static_cast<std::int32_t>(answer.size() + 1));
  // The handler captures this pointer by reference and reads it each time the password dialog
  // appears, so changing it between two clicks changes what is typed next.
  const wchar_t* password = L"wrong";
  std::wstring prompt, shown;
  DialogDriver driver(typing(
      1269,
      [&](HWND dialog) {
        prompt = DialogDriver::TextOf(GetDlgItem(dialog, 1270));
        SetDlgItemTextW(dialog, 1269, password);
      },
      shown));
  wchar_t afterWrong[MAX_PATH] = {};
  ASSERT_TRUE(editOnPage(7, 1284, [&](HWND, HWND page) {
    SendDlgItemMessageW(page, 1282, BM_CLICK, 0, 0);
    SendDlgItemMessageW(page, 1284, BM_CLICK, 0, 0);
    // Read between the two attempts: the first click has returned, so the refused password has had
    // its full effect on the key box.
    GetDlgItemTextW(page, 1283, afterWrong, MAX_PATH);
    password = L"secret";
    // An answer stands for one file dialog only: the second choice of the file is answered anew.
    ZVStubAnswerOpenFileName(reinterpret_cast<const char16_t*>(answer.c_str()), static_cast<std::int32_t>(answer.size() + 1));
    SendDlgItemMessageW(page, 1284, BM_CLICK, 0, 0);
  }));
  ZVStubAnswerOpenFileName(nullptr, 0);
  EXPECT_EQ(L"Enter password to open file secret.pfx", prompt);
  EXPECT_EQ(L"The password is invalid", shown);
  EXPECT_EQ(L"", std::wstring(afterWrong)) << "a wrong password chooses nothing";
  const std::u16string saved = save();
  const size_t at = saved.find(u"<KeyContainerName>ZV_KEY_");
  ASSERT_NE(std::u16string::npos, at);
  // Skips the 18 units of the opening tag. The name then runs up to the next "<", which begins the
  // closing tag.
  const size_t from = at + std::u16string(u"<KeyContainerName>").size();
  const std::u16string container = saved.substr(from, saved.find(u'<', from) - from);
  HCRYPTPROV provider = 0;
  // The import leaves a key container in the user's key store. This call deletes it and opens no
  // provider, so there is no handle to release.
  CryptAcquireContextW(&provider, reinterpret_cast<const wchar_t*>(container.c_str()), nullptr, PROV_RSA_FULL,
                       CRYPT_DELETEKEYSET);
}

// A permission text that is not XML is refused with its message and the dialog stays open.
TEST_F(DesktopGeneratorTest, PermissionDialogRefusesTextThatIsNotXml) {
  std::wstring caption, shown;
  // Counts how often the permission dialog comes up for an answer: once for the broken text and
  // once more after the message box has closed.
  int asked = 0;
  DialogDriver driver([&](HWND window, int) {
    if (!isPageDialog(window))
      return;
    if (GetDlgItem(window, 151)) {
      // The first time the broken text is entered and confirmed. The second time the dialog is
      // cancelled, or the same refusal would come round without end and the click would never
      // return.
      if (asked++ == 0) {
        caption = DialogDriver::TextOf(window);
        // A start tag that is never closed, so no XML reader can accept it.
        SetDlgItemTextW(window, 151, L"<IPermission");
        DialogDriver::Press(window, IDOK);
      } else {
        DialogDriver::Press(window, IDCANCEL);
      }
    } else {
      shown = DialogDriver::MessageOf(window);
      DialogDriver::Press(window, IDOK);
    }
  });
  std::u16string name;
  ASSERT_TRUE(editOnPage(5, 1213, [&](HWND, HWND page) {
    SendDlgItemMessageW(page, 1212, BM_CLICK, 0, 0);
    HWND list = GetDlgItem(page, 1213);
    // Row 0 is read before its permission is opened, because the dialog's caption is expected to
    // be "Custom " and this name.
    name = rowText(list, 0);
    ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    SendDlgItemMessageW(page, 1280, BM_CLICK, 0, 0);
  }));
  // Checked first, because an empty name would make the caption check meaningless.
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(L"Custom " + std::wstring(name.begin(), name.end()), caption);
  EXPECT_EQ(L"Invalid XML syntax.", shown);
  EXPECT_EQ(2, asked) << "the refused text keeps the dialog open";
}

}  // namespace
