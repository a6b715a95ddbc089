// The script-callable exports of the generator deliverable, called through aspxtarget.dll by
// ordinal as the IDE calls them, with a script call of the stand-in VM.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GeneratorModule.h"
#include "IdeServiceChain.h"
#include "IdeObject.h"
#include "IdeSession.h"
#include "MessageBoxAnswers.h"
#include "host/ZVGuids.h"
#include "host/ZVIEditorService.h"
#include "host/hostvm.h"
#include "hostshared/hostsharedControl.h"
#include "hostvm/hostvmControl.h"
#include "zv/wtext.h"

namespace {

using PathTest = std::int32_t(ZV_STDCALL*)(char16_t*, ZVHWND, std::int32_t, std::int32_t);
using ScriptCall = std::int32_t(ZV_STDCALL*)(ZVVMCall*, std::int32_t);


std::vector<std::u16string> arrayTexts(ZVVMValue* variable) {
  std::vector<std::u16string> texts;
  // Elements of the script array are numbered from 1 up to and including the count.
  for (std::int32_t i = 1; i <= ZVStubArrayCount(variable->Data.Array); ++i)
    texts.emplace_back(ZVStubArrayText(variable->Data.Array, i));
  return texts;
}

class ScriptExportsTest : public ::testing::Test {
protected:
  // The DLL is loaded once for the whole suite. A failed load leaves a null handle, which SetUp
  // turns into a failure of each test before an ordinal is looked up.
  static void SetUpTestSuite() { module_ = LoadLibraryW(zvide::BesideProgram(L"aspxtarget.dll").c_str()); }
  static void TearDownTestSuite() { FreeLibrary(module_); }

  void SetUp() override {
    ASSERT_NE(nullptr, module_);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    root_ = std::wstring(temp) + L"zvdlltree";
    // The empty entry makes the root folder and has to come first, because CreateDirectoryW does
    // not create missing parents.
    for (const wchar_t* sub : {L"", L"\\bin", L"\\lib"})
      CreateDirectoryW((root_ + sub).c_str(), nullptr);
    std::ofstream((root_ + L"\\bin\\mine.dll").c_str()) << "dll";
    library_ = zv::u16string(root_) + u"\\lib\\lib1.zvl";
    std::ofstream(zv::wide(library_.c_str())) << "library";
    // The list is emptied before it is filled, and again in TearDown, so entries from one test do
    // not add up with those of the next.
    ZVStubAddLibraryEntry(nullptr, nullptr);
    for (const char16_t* entry : {u"w_main.win", u"f_calc.fun", u"n_gone.udo"})
      ZVStubAddLibraryEntry(library_.c_str(), entry);
    ZVStubDeclareFunction(nullptr, nullptr, nullptr);
    // This function has no DLL at all, so it must not add anything to the results.
    ZVStubDeclareFunction(u"w_main", u"open", nullptr);
    ZVStubDeclareFunction(u"w_main", u"mine_a", u"mine.dll");
    ZVStubDeclareFunction(u"w_main", u"mine_b", u"..\\elsewhere\\mine.dll");  // looked up as mine.dll
    ZVStubDeclareFunction(u"w_main", u"beep", u"kernel32.dll");
    ZVStubDeclareFunction(u"w_main", u"lost", u"nowhere.dll");
    ZVStubDeclareFunction(u"w_main", u"vm", u"hostvm.dll");
    ZVStubDeclareFunction(u"f_calc", u"calc", u"mine.dll");  // global functions are skipped
    zvide::PrepareSession();
    call_ = ZVStubNewCall();
  }
  void TearDown() override {
    ZVStubEndCall(call_);
    ZVStubDeclareFunction(nullptr, nullptr, nullptr);
    ZVStubAddLibraryEntry(nullptr, nullptr);
  }
  template <typename Function>
  static Function byOrdinal(int ordinal) {
    // An ordinal is passed to GetProcAddress in place of a name pointer, in the form
    // MAKEINTRESOURCEA gives it. The result is null when the DLL exports nothing under that
    // number.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal))));
  }
  std::int32_t returned() {
    // The value -1 stands for a call that set no return value, so a test could not tell it from an
    // export that really returned -1.
    std::int32_t value = -1;
    return ZVStubCallReturn(call_, &value) ? value : -1;
  }

  static HMODULE module_;
  std::wstring root_;
  std::u16string library_;
  ZVVMCall* call_ = nullptr;
};
HMODULE ScriptExportsTest::module_ = nullptr;

TEST_F(ScriptExportsTest, ValidLocalFullPathRewritesTheCallersText) {
  auto test = byOrdinal<PathTest>(300);
  ASSERT_NE(nullptr, test);
  // An accepted path loses its outer spaces and the closing backslash in the caller's own buffer.
  // A refused one is left exactly as it was, even when it is only spaces; the same spaces become
  // an empty text when empty paths are allowed.
  struct Case {
    const char16_t* path;
    std::int32_t allowEmpty;
    std::int32_t answer;
    const char16_t* after;
  } cases[] = {
      {u"  d:\\project\\  ", 0, 1, u"d:\\project"},
      {u"   ", 1, 1, u""},
      {u"   ", 0, 0, u"   "},
      {u"c:\\a?b", 0, 0, u"c:\\a?b"},
  };
  for (const Case& c : cases) {
    char16_t buffer[MAX_PATH] = {};
    // The copy adds no terminator. The zeroed buffer and the limit of MAX_PATH - 1 supply it.
    std::u16string(c.path).copy(buffer, MAX_PATH - 1);
    EXPECT_EQ(c.answer, test(buffer, nullptr, c.allowEmpty, 0));
    EXPECT_EQ(c.after, std::u16string(buffer));
  }
}

TEST_F(ScriptExportsTest, AnInvalidPathShowsOneMessageBoxWhenAsked) {
  auto test = byOrdinal<PathTest>(300);
  ASSERT_NE(nullptr, test);
  std::vector<zvide::MessageBoxAnswers::Box> boxes;
  {
    zvide::MessageBoxAnswers answers;
    char16_t invalid[] = u"c:x";
    char16_t quiet[] = u"c:/x";
    char16_t valid[] = u"d:\\project";
    EXPECT_EQ(0, test(invalid, nullptr, 0, 1));
    EXPECT_EQ(0, test(quiet, nullptr, 0, 0));
    EXPECT_EQ(1, test(valid, nullptr, 0, 1));
    // The boxes are copied out because the object that records them ends with this block, before
    // the checks run.
    boxes = answers.Boxes();
  }
  ASSERT_EQ(1u, boxes.size()) << "only the invalid path with show-message 1";
  EXPECT_EQ(u"Invalid path name", boxes[0].Caption);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(0u, boxes[0].Text.rfind(u"Please input a valid full path name", 0));
}

TEST_F(ScriptExportsTest, DllsOfTheTargetAreFoundInItsFolderTree) {
  void* session = ZVStubNewSession(library_.c_str());
  auto* editor = new EditorService(session);
  zvide::PrepareSession()->Services->RegisterService(&zvguid::SID_EditorService, editor);
  // The test gives up its own reference here; from now on the registration keeps the service alive
  // until RevokeService.
  editor->Release();

  auto getDlls = byOrdinal<ScriptCall>(302);
  ASSERT_NE(nullptr, getDlls);
  // The arguments are positional: the target's path, a null text, then the reference that receives
  // the array. The 3 passed to the export below is their number.
  ZVStubCallAddString(call_, (zv::u16string(root_) + u"\\shop.zvt").c_str());
  ZVStubCallAddString(call_, nullptr);
  ZVVMValue* result = ZVStubCallAddRef(call_, u"");
  EXPECT_EQ(1, getDlls(call_, 3));
  std::u16string mine = zv::u16string(root_) + u"\\bin\\mine.dll";
  std::vector<std::u16string> texts = arrayTexts(result);
  // Of the six functions of w_main, open names no DLL, beep leads to a system DLL and lost to a
  // file that is nowhere. That leaves mine_a, mine_b and vm; a DLL is listed once per function,
  // not once per name.
  ASSERT_EQ(3u, texts.size()) << "mine.dll twice, hostvm.dll beside the program, no system DLL";
  // Windows file names ignore letter case, so the paths are compared that way.
  EXPECT_EQ(0, _wcsicmp(zv::wide(mine.c_str()), zv::wide(texts[0].c_str())));
  EXPECT_EQ(0, _wcsicmp(zv::wide(mine.c_str()), zv::wide(texts[1].c_str())));
  EXPECT_NE(std::u16string::npos, texts[2].find(u"hostvm.dll"));
  EXPECT_EQ(3, returned());

  // The service is revoked before its session is destroyed, as it was built on that session. It
  // must not stay registered either, since the next test relies on there being no editor service.
  zvide::PrepareSession()->Services->RevokeService(&zvguid::SID_EditorService);
  ZVVMDestroySession(session);
}

TEST_F(ScriptExportsTest, WithoutTheIdeTheResultIsEmpty) {
  auto getDlls = byOrdinal<ScriptCall>(302);
  ZVStubCallAddString(call_, u"c:\\shop\\shop.zvt");
  ZVStubCallAddString(call_, nullptr);
  ZVVMValue* result = ZVStubCallAddRef(call_, u"");
  // The export still answers 1 and stores an array; the missing editor service shows only in the
  // empty array and the return value 0.
  EXPECT_EQ(1, getDlls(call_, 3));
  EXPECT_EQ(0, ZVStubArrayCount(result->Data.Array));
  EXPECT_EQ(0, returned());
}

TEST_F(ScriptExportsTest, DllsOfLibrariesThroughATypeInformationSession) {
  auto fromZvls = byOrdinal<ScriptCall>(303);
  ASSERT_NE(nullptr, fromZvls);
  const char16_t* libraries[] = {library_.c_str()};
  ZVStubCallAddStringArray(call_, libraries, 1);
  ZVVMValue* result = ZVStubCallAddRef(call_, u"");
  // The count is taken after the arguments were added, so their blocks are not mistaken for
  // something the export left behind.
  std::int32_t live = ZVStubLiveBlocks();
  EXPECT_EQ(1, fromZvls(call_, 2));
  std::vector<std::u16string> texts = arrayTexts(result);
  // No target path is among the arguments, so nothing leads to the bin folder and both mine.dll
  // functions drop out. Only hostvm.dll is left of the three found through the target.
  ASSERT_EQ(1u, texts.size()) << "without folders only the default search finds a DLL";
  EXPECT_NE(std::u16string::npos, texts[0].find(u"hostvm.dll"));
  EXPECT_EQ(1, returned());
  // The export starts a session of its own for reading the libraries and has to end it before it
  // returns.
  EXPECT_EQ(1, ZVStubSessionsDone(call_));
  EXPECT_EQ(u"Type Information", std::u16string(ZVStubLastSessionApplication()));
  EXPECT_EQ(live + 1, ZVStubLiveBlocks()) << "only the stored path stays, in the call's pool";
}

TEST_F(ScriptExportsTest, CancelledFolderBrowserLeavesTheFolderAlone) {
  auto chooseFolder = byOrdinal<ScriptCall>(301);
  ASSERT_NE(nullptr, chooseFolder);
  std::atomic<bool> cancelled{false};
  // The export does not return while its folder browser is open, so a second thread cancels it,
  // looking for the window for about 20 seconds.
  std::thread user([&] {
    for (int i = 0; i < 200 && !cancelled; ++i) {
      // The browser carries the caption the export gives it.
      if (HWND browser = FindWindowW(L"#32770", L"Select Resource File Directory")) {
        PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
        cancelled = true;
      }
      Sleep(100);
    }
  });
  ZVStubCallAddLong(call_, 0);
  ZVStubCallAddString(call_, zv::u16string(root_).c_str());
  ZVVMValue* folder = ZVStubCallAddRef(call_, u"c:\\kept");
  // The export's own result is 1 even when the user cancels. The script sees the cancellation as
  // return value 0, with the referenced text untouched.
  EXPECT_EQ(1, chooseFolder(call_, 3));
  user.join();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(0, returned());
  EXPECT_EQ(u"c:\\kept", std::u16string(folder->Data.Text));
}

TEST_F(ScriptExportsTest, EmptyListsAndMissingResults) {
  auto fromZvls = byOrdinal<ScriptCall>(303);
  ZVStubCallAddStringArray(call_, nullptr, 0);
  ZVVMValue* result = ZVStubCallAddRef(call_, u"");
  EXPECT_EQ(1, fromZvls(call_, 2));
  EXPECT_EQ(0, ZVStubArrayCount(result->Data.Array));
  EXPECT_EQ(0, returned());

  // A fresh call is needed because call_ already carries arguments and a return value, and the
  // checks below depend on no return value having been set.
  ZVVMCall* missing = ZVStubNewCall();
  ZVStubCallAddStringArray(missing, nullptr, 0);
  ZVStubCallAddRef(missing, nullptr);
  EXPECT_EQ(0, fromZvls(missing, 2)) << "a null result argument";
  EXPECT_EQ(0, ZVStubCallReturn(missing, nullptr));
  EXPECT_EQ(0, byOrdinal<ScriptCall>(302)(missing, 1)) << "a missing result argument";
  ZVStubEndCall(missing);
}

}  // namespace
