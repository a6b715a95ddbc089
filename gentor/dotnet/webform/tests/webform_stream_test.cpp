// The Web Forms settings through the project property stream, as the IDE saves and loads them:
// through aspxtarget.dll's generator and the stand-in IDE's stream, with the run settings in the
// stand-in's profile (the Wine registry).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "IdeStream.h"

namespace {

// The folder ends in a backslash, but the saved InitialCurrentDirectory and ZVCurrentDir lines are
// expected without it.
const std::u16string kFolder = u"C:\\zvprojects\\shop\\";


// One module serves the whole suite, and each test gets its own session and generator from it.
// TearDown checks that the generator's last reference goes and that the number of live host blocks
// is back where it was, so a test that leaks fails even when its own checks pass.
class WebformStreamTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"aspxtarget.dll")); }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  void SetUp() override {
    zvide::IdeSetup setup;
    setup.TargetFolder = kFolder;
    zvide::PrepareSession(setup);
    // Counted after the session is prepared and before the generator exists, so that whatever the
    // generator allocates and keeps shows up as a difference in TearDown.
    live_ = zvide::LiveHostBlocks();
    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
  }
  void TearDown() override {
    // When the ASSERT in SetUp fails, the pointer is null and gtest still runs TearDown, hence the
    // test.
    if (generator_) {
      EXPECT_EQ(0u, generator_->Release());
    }
    EXPECT_EQ(live_, zvide::LiveHostBlocks());
  }

  // Failing saves return their text too, so a test can pass ZV_FAIL and still look at what was
  // written.
  std::u16string save(ZVSTATUS expected = ZV_OK) {
    auto* stream = new zvide::IdeStream(u"shop");
    EXPECT_EQ(expected, generator_->SaveProperties(stream));
    // The stream holds UTF-16 text as bytes, two to a character, so the length is halved. The text
    // is copied before Release, which may free those bytes.
    std::u16string text(reinterpret_cast<const char16_t*>(stream->Bytes().data()), stream->Bytes().size() / 2);
    stream->Release();
    return text;
  }
  // The status goes back to the caller unchecked, because some tests need the load to fail. The
  // character count is doubled to give the stream its length in bytes.
  ZVSTATUS load(const std::u16string& text) {
    auto* stream = new zvide::IdeStream(u"shop", std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    ZVSTATUS status = generator_->LoadProperties(stream);
    stream->Release();
    return status;
  }
  // A fresh generator, as when the IDE opens the project again.
  void reopen() {
    // The live block count from SetUp stays the baseline, so blocks leaked by this first generator
    // are still caught in TearDown.
    generator_->Release();
    generator_ = module_->CreateGenerator();
  }

  static zvide::GeneratorModule* module_;
  ZVIGenerator* generator_ = nullptr;
  std::int32_t live_ = 0;
};

zvide::GeneratorModule* WebformStreamTest::module_ = nullptr;

size_t count(const std::u16string& text, const std::u16string& part) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches count: "aa" is found
  // twice in "aaa". Line ends cannot overlap.
  for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST_F(WebformStreamTest, NewProjectIsSavedWithItsDefaults) {
  std::u16string text = save();
  EXPECT_EQ(0u, text.find(u"VirtualDirectoryName:shop\r\nTargetName:\r\nIsFullBuild:0\r\nBuildSetupFile:0\r\n"
                          u"SetupFileName:\r\nServerName:localhost\r\nInitialCurrentDirectory:C:\\zvprojects\\shop\r\n"));
  size_t config = text.find(u"WebConfigSettings:56\r\nZVWebFileProcessMode:share\r\nZVCurrentDir:C:\\zvprojects\\shop\r\n");
  ASSERT_NE(std::u16string::npos, config);
  // ProductName is the first line after the settings, so it closes the block whose lines are
  // counted.
  size_t version = text.find(u"ProductName:");
  EXPECT_EQ(57u, count(text.substr(config, version - config), u"\r\n")) << "the count line and 56 settings";
  EXPECT_NE(std::u16string::npos, text.find(u"ProductVersionString:1.0.0.1\r\n"));
  const std::u16string last = u"CustomSecurityCount:0\r\n";
  EXPECT_EQ(text.size() - last.size(), text.rfind(last)) << "the last line";
  // Starts at 1 so that a call which leaves the value alone fails the check below.
  std::int32_t modified = 1;
  generator_->GetIsModified(&modified);
  EXPECT_EQ(0, modified);
}

// A stream with every field set loads and saves back to the same text.
TEST_F(WebformStreamTest, EveryFieldRoundTrips) {
  std::u16string text = save();
  // Changes the first match only. The ASSERT stops a renamed default line from going unnoticed,
  // but it leaves just the lambda, not the test.
  auto replace = [&text](const std::u16string& from, const std::u16string& to) {
    size_t at = text.find(from);
    ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
    text.replace(at, from.size(), to);
  };
  replace(u"VirtualDirectoryName:shop", u"VirtualDirectoryName:store");
  replace(u"IsFullBuild:0", u"IsFullBuild:1");
  replace(u"BuildSetupFile:0\r\nSetupFileName:", u"BuildSetupFile:1\r\nSetupFileName:setup\\store.msi");
  replace(u"ServerName:localhost", u"ServerName:web01");
  replace(u"CommandLineParameters:", u"CommandLineParameters:-x 1");
  replace(u"WebWindowStyle:0", u"WebWindowStyle:-3");
  replace(u"UseIISDefaultDirectory:1", u"UseIISDefaultDirectory:0");
  replace(u"DeployDestination:", u"DeployDestination:D:\\sites");
  replace(u"RenderFileManagerIcon:0", u"RenderFileManagerIcon:1");
  // A list is a count line followed by that many item lines, so both change together: 3 here, then
  // three items.
  replace(u"ResourceFiles:0", u"ResourceFiles:3\r\nimages\\*1\r\nstyles\\*0\r\nlogo.png");
  replace(u"AssemblyFiles:0", u"AssemblyFiles:1\r\nbin\\extra.dll");
  replace(u"ZVLibraryFiles:0", u"ZVLibraryFiles:2\r\nshop.zvl\r\nD:\\common\\base.zvl");
  replace(u"JavaScriptFiles:0", u"JavaScriptFiles:1\r\njs\\app.js");
  replace(u"Win32DllFiles:0", u"Win32DllFiles:1\r\nnative.dll");
  replace(u"DebugBuild:1", u"DebugBuild:0");
  replace(u"PostBuildCmdLines:0", u"PostBuildCmdLines:2\r\necho one\r\ncopy a b");
  replace(u"PostBuildRCmdLines:0", u"PostBuildRCmdLines:1\r\necho release");
  // The count goes from 56 to 57 for MySetting, which is added below. It has to stand after
  // ZVAllowDownloadUrls, since added settings are saved behind the built-in ones and the texts are
  // compared whole.
  replace(u"WebConfigSettings:56\r\nZVWebFileProcessMode:share", u"WebConfigSettings:57\r\nZVWebFileProcessMode:copy");
  replace(u"ZVAllowDownloadUrls:\r\n", u"ZVAllowDownloadUrls:\r\nMySetting:my value\r\n");
  replace(u"ProductName:", u"ProductName:Shop");
  replace(u"AssemblyVersionBuild:0", u"AssemblyVersionBuild:77");
  replace(u"RegistryFilename:", u"RegistryFilename:reg\\shop.reg");
  replace(u"SignAssembly:0", u"SignAssembly:1");
  replace(u"StrongnameKeyfile:", u"StrongnameKeyfile:keys\\shop.snk");
  replace(u"KeyContainerName:", u"KeyContainerName:ShopKeys");
  replace(u"SecurityType:0", u"SecurityType:1");
  // Each entry takes three lines (name, detail, default flag), so a count of 2 is followed by six.
  replace(u"CustomSecurityCount:0\r\n",
          u"CustomSecurityCount:2\r\nCustomSecurityName:DnsPermission\r\nCustomSecurityDetail:<IPermission/>\r\n"
          u"CustomSecurityIsDefault:1\r\nCustomSecurityName:Mine\r\nCustomSecurityDetail:<x a=\"$AppDir$\"/>\r\n"
          u"CustomSecurityIsDefault:0\r\n");
  // With a fresh generator, the values in the second save can only come from the load.
  reopen();
  ASSERT_EQ(ZV_OK, load(text));
  EXPECT_EQ(text, save());
}

TEST_F(WebformStreamTest, AStreamWithoutTheApplicationNameKeepsTheDefault) {
  std::u16string text = save();
  // VirtualDirectoryName is the first line, so cutting up to TargetName removes that line alone.
  text.erase(0, text.find(u"TargetName:"));
  reopen();
  EXPECT_EQ(ZV_OK, load(text));
  EXPECT_EQ(0u, save().find(u"VirtualDirectoryName:shop\r\n"));
}

TEST_F(WebformStreamTest, AnOlderStreamLeavesSigningAtItsDefaults) {
  std::u16string full = save();
  std::u16string signing = full;
  for (auto [from, to] : {std::pair<std::u16string, std::u16string>{u"SignAssembly:0", u"SignAssembly:1"},
                          {u"KeyContainerName:", u"KeyContainerName:K"},
                          {u"CustomSecurityCount:0", u"CustomSecurityCount:1\r\nCustomSecurityName:N\r\n"
                                                     u"CustomSecurityDetail:D\r\nCustomSecurityIsDefault:1"}})
    signing.replace(signing.find(from), from.size(), to);
  // There is no reopen before the second load: it must meet a generator that holds other values,
  // or the last check would pass without anything being reset.
  ASSERT_EQ(ZV_OK, load(signing));
  // The cut drops everything from RegistryFilename on. The load reports failure for the missing
  // rest, yet it must still clear what the earlier stream had set.
  std::u16string older = full.substr(0, full.find(u"RegistryFilename:"));
  EXPECT_EQ(ZV_FAIL, load(older)) << "a stream ending after the version block";
  EXPECT_EQ(full, save()) << "signing and security back at their defaults";
}

TEST_F(WebformStreamTest, StoredConfigurationSettingsMerge) {
  std::u16string text = save();
  size_t at = text.find(u"WebConfigSettings:56\r\n");
  // Of these five pairs, two meet built-in settings, one is dropped and two are added at the end,
  // so the save counts 56 + 2 = 58.
  std::u16string stored = u"WebConfigSettings:5\r\nzvyieldtimeout:500\r\nZVCurrentDir:D:\\elsewhere\r\n"
                          u"ZVLatticaDynamicEventHook:false\r\nzvlatticadynamiceventhook:x\r\nMine:1\r\n";
  size_t end = text.find(u"ProductName:");
  text.replace(at, end - at, stored);
  reopen();
  ASSERT_EQ(ZV_OK, load(text));
  std::u16string saved = save();
  EXPECT_NE(std::u16string::npos, saved.find(u"WebConfigSettings:58\r\n"));
  EXPECT_NE(std::u16string::npos, saved.find(u"\r\nZVYieldTimeout:500\r\n")) << "the pair keeps the table's key";
  // The project's present folder wins over the stored one, so a moved project does not keep
  // pointing at its old place.
  EXPECT_NE(std::u16string::npos, saved.find(u"\r\nZVCurrentDir:C:\\zvprojects\\shop\r\n"));
  // This key is dropped only in its exact spelling; the lower-case one stays as a setting of its
  // own. The timeout, in contrast, matches its built-in key whatever the case.
  EXPECT_EQ(std::u16string::npos, saved.find(u"\r\nZVLatticaDynamicEventHook:"));
  EXPECT_NE(std::u16string::npos, saved.find(u"ZVAllowDownloadUrls:\r\nzvlatticadynamiceventhook:x\r\nMine:1\r\n"));
}

// Keys and values of any length come back whole, through a load and the next save.
TEST_F(WebformStreamTest, LongConfigurationSettingsStayWhole) {
  std::u16string text = save();
  size_t at = text.find(u"WebConfigSettings:56\r\n");
  size_t end = text.find(u"ProductName:");
  const std::u16string key = u"K" + std::u16string(700, u'k');
  // The key has 701 characters and the value 2001. The closing "!" is lost if the value is cut
  // anywhere. The value is stored under a built-in key and under an added one, to cover both ways
  // through the merge.
  const std::u16string value = std::u16string(2000, u'v') + u"!";
  text.replace(at, end - at, u"WebConfigSettings:2\r\nzvyieldtimeout:" + value + u"\r\n" + key + u":" + value + u"\r\n");
  reopen();
  ASSERT_EQ(ZV_OK, load(text));
  std::u16string saved = save();
  EXPECT_NE(std::u16string::npos, saved.find(u"\r\nZVYieldTimeout:" + value + u"\r\n"));
  EXPECT_NE(std::u16string::npos, saved.find(u"\r\n" + key + u":" + value + u"\r\n"));
}

TEST_F(WebformStreamTest, ListsWithEmptyItemsAndLineBreaksStayWhole) {
  std::u16string text = save();
  // The 19 is the length of "PostBuildCmdLines:0". The empty line in the middle counts as one of
  // the three items.
  text.replace(text.find(u"PostBuildCmdLines:0"), 19, u"PostBuildCmdLines:3\r\necho a\r\n\r\necho c");
  reopen();
  ASSERT_EQ(ZV_OK, load(text)) << "an empty command does not end the list early";
  std::u16string saved = save();
  EXPECT_NE(std::u16string::npos, saved.find(u"PostBuildCmdLines:3\r\necho a\r\n\r\necho c\r\nPostBuildRCmdLines:0\r\n"));
  // The last line is still in place, so the empty item did not shift the fields that follow the
  // list.
  EXPECT_NE(std::u16string::npos, saved.find(u"CustomSecurityCount:0\r\n"));
}

TEST_F(WebformStreamTest, CountsBeyondTheStreamAreNotBelieved) {
  std::u16string text = save();
  std::u16string huge = text;
  // Both false counts fit a signed 32-bit integer, so the load has to fail for want of lines and
  // not because a number overflows. The lengths 21 and 15 are those of the replaced texts.
  huge.replace(huge.find(u"CustomSecurityCount:0"), 21, u"CustomSecurityCount:2000000000");
  EXPECT_EQ(ZV_FAIL, load(huge));
  std::u16string list = text;
  list.replace(list.find(u"AssemblyFiles:0"), 15, u"AssemblyFiles:999999999");
  EXPECT_EQ(ZV_FAIL, load(list));
  EXPECT_EQ(ZV_OK, load(text)) << "the generator is sound after both";
  EXPECT_EQ(text, save());
}

TEST_F(WebformStreamTest, RunSettingsGoToTheProfile) {
  save();
  wchar_t value[256] = {};
  // RegGetValueW takes the buffer size in bytes, not in characters.
  DWORD bytes = sizeof(value);
  ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, L"Software\\Quentor\\Zolvar\\17.0\\ProjectRunInfo\\shop",
                                        L"Arguments", RRF_RT_REG_SZ, nullptr, value, &bytes));
  // The address matches the default ServerName, localhost, and the default VirtualDirectoryName,
  // shop.
  EXPECT_STREQ(L"http://localhost/shop", value);
}

TEST_F(WebformStreamTest, WithoutAProjectFolderSavingFails) {
  // The folder is cleared before the new generator is made, so that it never sees one. TearDown
  // then releases this generator in place of the first.
  generator_->Release();
  zvide::SetTargetFolder(nullptr);
  generator_ = module_->CreateGenerator();
  std::u16string text = save(ZV_FAIL);
  EXPECT_NE(std::u16string::npos, text.find(u"CustomSecurityCount:0\r\n")) << "the stream was written all the same";
}

}  // namespace
