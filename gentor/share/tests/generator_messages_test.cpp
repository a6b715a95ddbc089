// Message lists, their fetching and showing, and the tools' files read into them, on a minimal
// generator with the stand-in IDE's site and output window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "HostObject.h"
#include "IdeOutputWindow.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "MessageBoxAnswers.h"
#include "TestGenerator.h"
#include "host/hostsys.h"
#include "zv/wtext.h"

namespace {

// A file of the test's fixtures, or one the build made (a path of this machine), as the test
// program's file API names it.
std::u16string fixture(const char* name) {
  // Each char is widened on its own, so the source folder and the file name must be plain ASCII to
  // give the right path.
  std::string path = std::string(ZV_TEST_SOURCE_DIR) + "/fixtures/" + name;
  return zv::u16string(std::wstring(path.begin(), path.end()));
}

// Each test gets a new generator holding a site. Apart from its own checks, a test passes only if
// it hands back every reference it took, since TearDown looks at the generator's last count and at
// the number of live host blocks.
class MessagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = zvide::PrepareSession();
    // Counted before the generator and the site are made, so that the comparison in TearDown
    // covers both of them and whatever the test creates through them.
    live_ = zvide::LiveHostBlocks();
    generator_ = HostNew<TestGenerator>();
    generator_->AddRef();
    site_ = new zvide::IdeSite();
    generator_->SetSite(site_);
  }
  void TearDown() override {
    // The generator goes first, while the site it was given still exists. A result other than 0
    // means that some code still holds a reference to it.
    EXPECT_EQ(0u, generator_->Release());
    site_->Release();
    EXPECT_EQ(live_, zvide::LiveHostBlocks());
  }

  // Gives the messages as plain strings, in list order. A null list and a list without items both
  // come back as an empty vector, so a test cannot tell them apart here.
  std::vector<std::u16string> fetch() {
    ZVINameList* list = nullptr;
    EXPECT_EQ(ZV_OK, generator_->GetMessages(&list));
    std::vector<std::u16string> items;
    std::int32_t count = 0;
    if (list && list->GetCount(&count) >= 0)
      for (std::int32_t i = 0; i < count; ++i) {
        ZVIString* item = nullptr;
        list->GetItem(i, &item);
        items.push_back(zvide::TextOf(item));
        // The item, and below it the list, must be released here, or the live block count would no
        // longer match in TearDown.
        item->Release();
      }
    if (list)
      list->Release();
    return items;
  }

  ZVSession* session_ = nullptr;
  TestGenerator* generator_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
  std::int32_t live_ = 0;
};

TEST_F(MessagesTest, FetchedInListOrderEachCallAfresh) {
  EXPECT_TRUE(fetch().empty()) << "no messages: no list";
  // The warning and the unsupported message are added before the errors, so the expected order E,
  // E, W, U shows that a fetch goes list by list and not by the time of adding.
  generator_->AddWarning(u"w1", nullptr);
  generator_->AddUnsupported(u"u1", u"Window://path=x");
  generator_->AddError(u"e1", nullptr);
  generator_->AddError(std::u16string(3000, u'x').c_str(), nullptr);
  std::vector<std::u16string> items = fetch();
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ(u"E>e1", items[0]);
  // The prefix counts towards the length limit: 2 characters of "E>" and 2045 of the 3000 x make
  // 2047.
  EXPECT_EQ(u"E>" + std::u16string(2045, u'x'), items[1]);
  EXPECT_EQ(u"W>w1", items[2]);
  EXPECT_EQ(u"U>u1", items[3]);
  EXPECT_EQ(items, fetch()) << "a second fetch does not repeat the messages";
  generator_->ClearMessages();
  EXPECT_TRUE(fetch().empty());
}

TEST_F(MessagesTest, ShownInThreeTabs) {
  // Must run before the window is registered below, as the failure comes from the service being
  // absent.
  EXPECT_EQ(ZV_FAIL, generator_->ShowMessages()) << "no output window";
  auto* window = new zvide::IdeOutputWindow();
  // The registration lives in the session's services and not in the generator, so the test takes
  // it back itself before it releases the window.
  session_->Services->RegisterService(&zvguid::SID_OutputWindow, window);
  EXPECT_EQ(ZV_OK, generator_->ShowMessages());
  // The tabs exist after the first showing even though there is nothing to show. Tab A takes the
  // errors and tab B the warnings, and the window lists them in the order C, B, A.
  EXPECT_EQ((std::vector<std::u16string>{ZVGetOutputTextC(), ZVGetOutputTextB(), ZVGetOutputTextA()}),
            window->TabNames());
  EXPECT_TRUE(window->Tab(ZVGetOutputTextA())->Calls.empty()) << "empty lists fill no tab";

  generator_->AddError(u"e1", u"Window://entry=w_main");
  generator_->AddError(u"e2", nullptr);
  generator_->AddWarning(u"w1", nullptr);
  EXPECT_EQ(ZV_OK, generator_->ShowMessages());
  zvide::IdeOutputList* errors = window->Tab(ZVGetOutputTextA());
  EXPECT_EQ(u"Error messages", errors->Title);
  // Calls was still empty after the first showing, so these three letters come from the second one
  // alone.
  EXPECT_EQ(u"BES", errors->Calls);
  ASSERT_EQ(2u, errors->Messages.size());
  EXPECT_EQ(u"Window://entry=w_main", errors->Messages[0].second);
  EXPECT_EQ(u"Warning messages", window->Tab(ZVGetOutputTextB())->Title);
  EXPECT_TRUE(window->Tab(ZVGetOutputTextC())->Calls.empty());
  session_->Services->RevokeService(&zvguid::SID_OutputWindow);
  window->Release();
}

TEST_F(MessagesTest, TranslatorLog) {
  // The log is consumed: work on a copy.
  std::wstring copy = zv::wstring(fixture("translator.log")) + L".copy";
  // FALSE lets the copy overwrite an older one, so a copy left by an interrupted run does not make
  // this step fail.
  ASSERT_TRUE(CopyFileW(zv::wstring(fixture("translator.log")).c_str(), copy.c_str(), FALSE));
  CZV_String path(zv::u16(copy.c_str()));
  ASSERT_TRUE(generator_->ReportToolLog(path));
  EXPECT_FALSE(generator_->ReportToolLog(path)) << "deleted once read";
  ASSERT_EQ(2u, generator_->UnsupportedList.size());
  // The text is path(object), then control, event, function and line joined by dots, then two
  // blanks and the message.
  EXPECT_EQ(u"C:\\app\\shop.zvl(w_main).cb_ok.clicked.of_x.12  System feature not supported: DDE is not supported",
            std::u16string(generator_->UnsupportedList[0].Text.GetText()));
  EXPECT_EQ(u"Window://path=C:\\app\\shop.zvl&action=open&parentType=Library List&entry=w_main&control=cb_ok&"
            u"event=clicked&function=of_x&functionproto=of_x ( int a,  int b )&line=12",
            std::u16string(generator_->UnsupportedList[0].Link.GetText()));
  // This record has no control, event or function, and the text leaves out their dots as well: the
  // line number follows the object directly.
  EXPECT_EQ(u"C:\\app\\shop.zvl(w_list).3  DataControl Crosstab is not supported in Lattica",
            std::u16string(generator_->UnsupportedList[1].Text.GetText())) << "the last line has no line end";
  ASSERT_EQ(2u, site_->Lines().size());
  EXPECT_EQ(u"", site_->Lines()[0]);
}

TEST_F(MessagesTest, DeployLogSummaries) {
  generator_->ReportDeployLogSummaries(fixture("DeployLog.txt").c_str());
  ASSERT_EQ(2u, generator_->ErrorList.size());
  EXPECT_EQ(u"C:\\app\\shop.zvl(f_calc).f_calc.7  Error: undefined variable",
            std::u16string(generator_->ErrorList[0].Text.GetText()));
  // A find result of 0 means that the link begins with this text; the rest of the link is left
  // open.
  EXPECT_EQ(0u, std::u16string(generator_->ErrorList[0].Link.GetText()).find(u"Function://path="));
  ASSERT_EQ(1u, generator_->WarningList.size());
  EXPECT_EQ(u"C:\\app\\shop.zvl(m_main).9  Warning: unused", std::u16string(generator_->WarningList[0].Text.GetText()))
      << "the last line keeps its last character";
}

// Real output of a C# compiler: Debian's mono-mcs on a file with two errors.
TEST_F(MessagesTest, CompilerOutput) {
  std::string output = ZV_MCS_OUTPUT;
  generator_->ReportCompilerLog(zv::u16string(std::wstring(output.begin(), output.end())).c_str());
  // The heading is stored as an error of its own ahead of the compiler's lines, so two errors give
  // 1 + 2 = 3 entries and the loop below starts at 1.
  ASSERT_EQ(3u, generator_->ErrorList.size()) << "the heading and two errors";
  EXPECT_EQ(u"The C# compilation failed.", std::u16string(generator_->ErrorList[0].Text.GetText()));
  for (size_t i = 1; i < 3; ++i)
    EXPECT_NE(std::u16string::npos, std::u16string(generator_->ErrorList[i].Text.GetText()).find(u"): error CS"));
}

TEST_F(MessagesTest, WithoutASiteWarningsAreDropped) {
  generator_->SetSite(nullptr);
  generator_->ReportFileAsWarnings(fixture("DeployLog.txt").c_str());
  generator_->ReportWarning(u"w", nullptr);
  EXPECT_TRUE(generator_->WarningList.empty());
  generator_->SetSite(site_);
  // The same file read with a site gives warnings, which proves that the empty list above came
  // from the missing site and not from a file that could not be read.
  generator_->ReportFileAsWarnings(fixture("DeployLog.txt").c_str());
  EXPECT_EQ(8u, generator_->WarningList.size());
}

// Without a site errors are shown to the user, one message box each, and nothing is kept.
TEST_F(MessagesTest, WithoutASiteErrorsAreMessageBoxes) {
  generator_->SetSite(nullptr);
  std::vector<zvide::MessageBoxAnswers::Box> boxes;
  {
    // The reports run while answers exists, and its boxes are copied out before the block ends,
    // since answers goes with the block.
    zvide::MessageBoxAnswers answers;
    generator_->ReportError(nullptr, u"Cannot deploy", u"", MB_ICONERROR);
    // With a site this file gives two errors and one warning. Here the errors become two boxes and
    // the warning none, so with the box of ReportError there are 3.
    generator_->ReportDeployLogSummaries(fixture("DeployLog.txt").c_str());
    boxes = answers.Boxes();
  }
  EXPECT_TRUE(generator_->ErrorList.empty());
  EXPECT_TRUE(generator_->WarningList.empty()) << "warnings without a site are dropped";
  ASSERT_EQ(3u, boxes.size()) << "one box for the error, one for each summary error";
  EXPECT_EQ(u"Cannot deploy", boxes[0].Text);
  EXPECT_EQ(u"C:\\app\\shop.zvl(f_calc).f_calc.7  Error: undefined variable", boxes[1].Text);
  EXPECT_EQ(0u, boxes[1].Caption.find(u"Function://")) << "the link stands as the caption";
  generator_->SetSite(site_);
}

}  // namespace
