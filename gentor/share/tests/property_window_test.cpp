// The property sheet as a child window of the painter, and the painter's selection in the
// UI-state stream. Needs an X display.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <thread>

#include <string>

#include "DeployProbe.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "IdeTarget.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"
#include "hostvm/hostvmControl.h"

namespace {

// The size is passed in bytes, so a null character inside the text does not cut it short; two
// characters give four bytes.
std::string bytesOf(const std::u16string& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// A stream text with its header, the length counted from the body; `lineEnd` after the digits.
std::u16string state(const char16_t* tag, const std::u16string& body, const char16_t* lineEnd = u"\r\n") {
  // The length counts UTF-16 units of the body, line ends included, padded to eight digits: the
  // nine characters of "L\tx.zvl\r\n" give "00000009". A number of more than eight digits would
  // make 8 - number.size() wrap round, so bodies must stay shorter than that.
  std::string number = std::to_string(body.size());
  std::u16string length(8 - number.size(), u'0');
  for (char c : number)
    length += static_cast<char16_t>(c);
  return tag + length + lineEnd + body;
}

class PropertyWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    zvide::PrepareSession();
    parent_ = CreateWindowExW(0, L"STATIC", L"painter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
    // The baseline is read before the probe exists, so TearDown can expect the same number once
    // the probe is gone.
    live_ = ZVStubLiveBlocks();
    probe_ = HostNew<DeployProbe>();
    // This reference belongs to the test and is the one TearDown gives up.
    probe_->AddRef();
    target_ = new zvide::IdeTarget(u"shop.zvt", u"C:\\shop", u"");
    site_ = new zvide::IdeSite(target_);
    probe_->SetSite(site_);
    ZVTargetInfo* info = nullptr;
    target_->GetInfo(&info);
    ZVStubSetVmLibraryList(info, u"C:\\shop\\a.zvl;C:\\shop\\b.zvl");
  }
  void TearDown() override {
    // The probe must go first: a result other than 0 means something still holds it, and its
    // blocks could not be back for the comparison below. The test keeps its own references to the
    // site and the target until after that, so both outlive the probe.
    EXPECT_EQ(0u, probe_->Release());
    EXPECT_EQ(live_, ZVStubLiveBlocks()) << "the sheet, its pages and the selection were given back";
    site_->Release();
    target_->Release();
    DestroyWindow(parent_);
  }

  ZVSTATUS load(const std::u16string& text) {
    auto* stream = new zvide::IdeStream(u"shop", bytesOf(text));
    ZVSTATUS status = probe_->LoadState(stream);
    stream->Release();
    return status;
  }
  std::u16string save() {
    auto* stream = new zvide::IdeStream(u"shop");
    EXPECT_EQ(ZV_OK, probe_->SaveState(stream));
    // The bytes are copied into a local string before the release, because the stream may not
    // outlive it.
    std::string bytes = stream->Bytes();
    stream->Release();
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t));
  }

  HWND parent_ = nullptr;
  DeployProbe* probe_ = nullptr;
  zvide::IdeTarget* target_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
  std::int32_t live_ = 0;
};

TEST_F(PropertyWindowTest, SheetShowsAsChildAndApplyReachesThePage) {
  EXPECT_EQ(ZV_FAIL, probe_->ApplyPropertyWindow()) << "no sheet window yet";
  // With 0 as the first argument the sheet gets its window here; the tests that pass 1 get the
  // sheet object alone.
  ASSERT_EQ(ZV_OK, probe_->CreatePages(0, parent_));
  HWND sheet = static_cast<HWND>(probe_->SheetWindow);
  ASSERT_NE(nullptr, sheet);
  EXPECT_EQ(parent_, GetAncestor(sheet, GA_PARENT));
  RECT client{}, placed{};
  // A client rectangle starts at 0,0, so its right edge is already the width. The window rectangle
  // is in screen coordinates and needs the subtraction.
  GetClientRect(parent_, &client);
  GetWindowRect(sheet, &placed);
  EXPECT_EQ(client.right, placed.right - placed.left) << "the sheet fills the painter";
  EXPECT_EQ(ZV_OK, probe_->ApplyPages());
  EXPECT_EQ(1, probe_->Applied);
}

TEST_F(PropertyWindowTest, ModalSheetAppliesOnOk) {
  // The test owns this sheet, unlike the one CreatePages leaves in the probe, and has to destroy
  // it itself at the end.
  ZVGBaseProperties* sheet = probe_->CreatePropertySheet();
  std::atomic<bool> pressed{false};
  // DoModal blocks this thread until the dialog closes, so the OK button has to be pressed from
  // another one. The thread looks for the dialog up to 100 times, 100 ms apart, which gives it
  // about ten seconds to appear.
  std::thread user([&] {
    for (int i = 0; i < 100 && !pressed; ++i) {
      if (HWND window = FindWindowW(L"#32770", L"Probe Settings")) {
        // Posting returns at once, while a sent message would hold this thread until the dialog's
        // thread had handled it.
        PostMessageW(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
        pressed = true;
      }
      Sleep(100);
    }
  });
  std::intptr_t accepted = sheet->DoModal();
  user.join();
  EXPECT_TRUE(pressed);
  EXPECT_NE(0, accepted);
  EXPECT_EQ(1, probe_->Applied);
  // The destructor and the release of the memory are two steps here, as the block goes back
  // through ZVMemFree and not through delete. Leaving out either would upset the block count in
  // TearDown.
  sheet->~ZVGBaseProperties();
  ZVMemFree(sheet);
}

TEST_F(PropertyWindowTest, CreatePagesWithFlagMakesTheSheetOnly) {
  EXPECT_EQ(ZV_OK, probe_->CreatePages(1, parent_));
  EXPECT_NE(nullptr, probe_->PropertySheet);
  EXPECT_EQ(nullptr, probe_->SheetWindow);
}

TEST_F(PropertyWindowTest, SelectionSavesAndLoadsInBothHeaders) {
  probe_->CreatePages(1, parent_);
  // The length 23 is 13 for the library line (tag, tab, nine characters, CR, LF) plus 10 for the
  // object line (tag, tab, six characters, CR, LF).
  ASSERT_EQ(ZV_OK, load(u"GENBC00000023\r\nL\tc:\\ab.zvl\r\nO\tw_main\r\n"));
  EXPECT_EQ(u"GENBC00000023\r\nL\tc:\\ab.zvl\r\nO\tw_main\r\n", save());
  EXPECT_EQ(0, probe_->ObjectsSet) << "w_main is not an object of the target";

  // The GENUI form ends its lines with LF alone, so this body counts 22 characters. Saving writes
  // the GENBC form whatever was loaded, and the two added CRs make it 24.
  ASSERT_EQ(ZV_OK, load(state(u"GENUI", u"L\tC:\\shop\\a.zvl\nO\tw_x\n", u"\n")));
  EXPECT_EQ(u"GENBC00000024\r\nL\tC:\\shop\\a.zvl\r\nO\tw_x\r\n", save());
}

// The IDE may load the painter's state before any sheet exists: the selection is kept as read,
// saved back unchanged, and handed to the sheet once the pages are made.
TEST_F(PropertyWindowTest, ASelectionLoadedBeforeTheSheetIsKept) {
  const std::u16string stored = u"GENBC00000023\r\nL\tc:\\ab.zvl\r\nO\tw_main\r\n";
  ASSERT_EQ(ZV_OK, load(stored));
  EXPECT_EQ(nullptr, probe_->PropertySheet);
  EXPECT_EQ(stored, save());
  ASSERT_EQ(ZV_OK, probe_->CreatePages(1, parent_));
  ASSERT_NE(nullptr, probe_->PropertySheet);
  // The count shows that the selection read earlier reached the new sheet; the save below shows
  // that handing it over changed nothing.
  EXPECT_EQ(1u, probe_->PropertySheet->LibraryCount);
  EXPECT_EQ(stored, save());
}

TEST_F(PropertyWindowTest, EmptyAndDamagedStreams) {
  probe_->CreatePages(1, parent_);
  EXPECT_EQ(u"GENBC00000000\r\n", save());
  ASSERT_EQ(ZV_OK, load(state(u"GENBC", u"L\tx.zvl\r\n")));
  // The value -1 is a marker: if it is still there after the next load, that load did not set any
  // objects.
  probe_->ObjectsSet = -1;
  // This load succeeds but does not clear the selection: the last save of the test still returns
  // the x.zvl loaded before it.
  EXPECT_EQ(ZV_OK, load(u"GENBC00000000\r\n"));
  EXPECT_EQ(-1, probe_->ObjectsSet) << "an empty selection restores nothing";
  // An unknown tag and a header cut off within its digits both fail, and neither disturbs the
  // selection already held.
  EXPECT_EQ(ZV_FAIL, load(u"GENXX00000000\r\n"));
  EXPECT_EQ(ZV_FAIL, load(u"GENBC000"));
  // A length beyond what the stream holds is not believed: the selection stays.
  EXPECT_EQ(ZV_OK, load(u"GENBC99999999\r\nL\ty.zvl\r\n"));
  EXPECT_EQ(u"GENBC00000009\r\nL\tx.zvl\r\n", save());
}

TEST_F(PropertyWindowTest, MissingSavedLibrariesAreReportedOnce) {
  probe_->CreatePages(1, parent_);
  // The number of boxes is compared with this starting value, since boxes shown before this point
  // count as well.
  std::int32_t before = ZVStubMessageBoxes(nullptr, 0);
  // SetUp put a.zvl into the target's library list but not gone.zvl, so the one box names gone.zvl
  // alone.
  ASSERT_EQ(ZV_OK, load(state(u"GENBC", u"L\tC:\\shop\\a.zvl\r\nL\tgone.zvl\r\n")));
  char16_t text[256] = {};
  EXPECT_EQ(before + 1, ZVStubMessageBoxes(text, 256));
  EXPECT_EQ(u"Libraries not found\nThese libraries are no longer in the target:\n\tgone.zvl\r\n", std::u16string(text));

  // A saved library relative to the current folder counts as present.
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  ZVTargetInfo* info = nullptr;
  target_->GetInfo(&info);
  // The target lists the full path in small letters while the stream below holds just REL.zvl.
  // They match only if the saved name is completed with the current folder and compared without
  // regard to case.
  std::u16string listed = std::u16string(reinterpret_cast<const char16_t*>(current)) + u"\\rel.zvl";
  ZVStubSetVmLibraryList(info, listed.c_str());
  ASSERT_EQ(ZV_OK, load(state(u"GENBC", u"L\tREL.zvl\r\n")));
  EXPECT_EQ(before + 1, ZVStubMessageBoxes(nullptr, 0));
}

}  // namespace
