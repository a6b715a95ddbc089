// One publication's order and decisions against a recording host: what starts when, which files
// live how long, what Stop does, what the version does, which lines become errors.
#include <gtest/gtest.h>

#include <functional>

#include "RecordingPublishHost.h"
#include "TableEnvironment.h"
#include "PageStrings.h"
#include "publish/PublishRules.h"
#include "settings/SettingsXml.h"
#include "Strings.h"
#include "settings/WinFrmVersion.h"

namespace {

using Wait = WinFrmPublisherWait;
using Outcome = WinFrmPublishOutcome;

// Lies in the output path that SetUp gives the settings. A run needs this file to exist, or it
// stops before "begin".
constexpr char16_t kExecutable[] = u"C:\\p\\out\\shop.exe";
// The path a run must build from the ZVNET_HOME value in SetUp, so the two have to be changed
// together.
constexpr char16_t kPublisher[] = u"C:\\zv\\bin\\zvbp.exe";

// Turns the recorded steps into one text, so that a single comparison checks which steps ran, how
// often and in what order. No steps give an empty text.
std::string joined(const std::vector<std::string>& steps) {
  std::string text;
  for (const std::string& s : steps)
    text += (text.empty() ? "" : ", ") + s;
  return text;
}

std::vector<std::string> narrow(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& t : texts)
    out.push_back(Narrow(t));
  return out;
}

// Holds a project that can be published and a host on which everything needed exists. Each test
// changes what it is about, calls run() and then reads the host's record and the changed settings.
class WinFrmPublishRunTest : public ::testing::Test {
protected:
  // Tests also call this by hand after replacing the host, so whatever a fresh host needs for a
  // successful run belongs here. It sets just the settings named below; others changed by an
  // earlier run keep their values unless the settings object is rebuilt too.
  void SetUp() override {
    settings_.OutputPath = u"C:\\p\\out";
    settings_.PublishLocationMode = WinFrmPublishFolder;
    settings_.PublishFilePath = u"D:\\pub";
    settings_.PublishVersion = {1, 0, 0, 1};
    host_.Existing = {kExecutable, kPublisher};
    host_.Environment[u"ZVNET_HOME"] = u"C:\\zv";
  }
  // RunPublication changes settings_ itself, which is how the tests see the stepped version and
  // the newly read assembly list.
  Outcome run() { return RunPublication(settings_, kExecutable, u"shop", env_, host_); }

  // Must stay declared before settings_, whose initialiser uses it; members are constructed in the
  // order of declaration.
  TableEnvironment env_;
  WinFrmProjectSettings settings_{u"C:\\p\\", u"shop", env_};
  RecordingPublishHost host_;
};

TEST_F(WinFrmPublishRunTest, SuccessPublishesTheSettingsAndStepsTheVersion) {
  // Copied before the run, so it keeps version 1.0.0.1. The file given to the publisher must match
  // this copy, not the settings as they stand after the version has stepped.
  WinFrmProjectSettings expected = settings_;
  expected.ReferenceAssemblyFiles = {u"System.dll"};
  // A list left from earlier. The "assemblies" step has to replace it before the settings are
  // written, or the publisher would get Stale.dll.
  settings_.ReferenceAssemblyFiles = {u"Stale.dll"};
  // Two waits time out and the third reports the end, which gives the three pairs of "dispatch"
  // and "wait" in the expected steps. Dispatching before each wait is what lets a press of Stop be
  // noticed.
  host_.Waits = {Wait::TimedOut, Wait::TimedOut, Wait::Ended};

  EXPECT_EQ(Outcome::Published, run());
  // The version is marked and shown once the publisher has ended. The process is let go before the
  // two files are deleted, and "end" comes last, after the output folder's release.
  EXPECT_EQ("ready, sdk, begin, assemblies, create xml, create log, write, open, start, dispatch, wait, dispatch, "
            "wait, dispatch, wait, modified, show versions, let go, close, delete, delete, release, end",
            joined(host_.Steps));
  EXPECT_EQ((std::vector<std::string>{"Checking publish setting...",
                                      "Publishing application to D:\\pub.    Publish version is 1.0.0.1",
                                      "Application was published successfully."}),
            narrow(host_.Output));
  EXPECT_TRUE(host_.Errors.empty());
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.LastPublishedVersion)));
  EXPECT_EQ("1.0.0.2", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_EQ((std::vector<std::u16string>{u"System.dll"}), settings_.ReferenceAssemblyFiles) << "read again";

  // The XML file is created before the log, so index 0 is the settings file and index 1 the log in
  // the checks below.
  ASSERT_EQ(2u, host_.Made.size());
  EXPECT_EQ(u".xml", host_.Made[0].substr(host_.Made[0].size() - 4));
  // SettingsSeen holds the content the publisher was given; the file itself is gone by now, as the
  // check on Files shows.
  EXPECT_EQ(Utf16LeFileBytes(WriteSettingsXml(false, expected, u"shop", env_)), host_.SettingsSeen)
      << "the publisher reads the publish form after a byte-order mark";
  EXPECT_EQ(kPublisher, host_.Program);
  EXPECT_EQ(PublisherArguments(host_.Made[0], host_.Made[1]), host_.Arguments);
  EXPECT_TRUE(host_.Files.empty()) << "no temporary file is left";
  EXPECT_FALSE(host_.ProgressOpen);
  // The folder released is "published" under the output path, not the publish folder D:\pub.
  EXPECT_EQ(u"C:\\p\\out\\published", host_.Released);
}

TEST_F(WinFrmPublishRunTest, WithoutAutoIncrementOnlyTheLastPublishedVersionMoves) {
  settings_.PublishVersionAutoIncrement = 0;
  host_.Waits = {Wait::Ended};
  EXPECT_EQ(Outcome::Published, run());
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.LastPublishedVersion)));
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_NE(std::string::npos, joined(host_.Steps).find("modified")) << "a new last published version is saved";
  EXPECT_EQ(std::string::npos, joined(host_.Steps).find("show versions"));

  // A fresh host drops the first run's steps; otherwise the search below would still find its
  // "modified".
  host_ = RecordingPublishHost();
  SetUp();
  settings_.PublishVersionAutoIncrement = 0;
  settings_.LastPublishedVersion = settings_.PublishVersion;
  host_.Waits = {Wait::Ended};
  EXPECT_EQ(Outcome::Published, run());
  EXPECT_EQ(std::string::npos, joined(host_.Steps).find("modified")) << "the same version again changes nothing";
}

// Every way a publication ends short of a success: what is shown, and that the version, the
// temporary files and the dialog are as they were.
TEST_F(WinFrmPublishRunTest, EveryOtherEndLeavesTheVersionAndNoFile) {
  // One way to end without success. The lists hold the full expected texts, so an extra line fails
  // a case just as a missing one does.
  struct Case {
    const char* name;
    // Gets the host and settings of an otherwise successful run and spoils one thing, or a few
    // that belong together.
    std::function<void(RecordingPublishHost&, WinFrmProjectSettings&)> setup;
    Outcome outcome;
    std::vector<std::string> output, errors, messages;
    const char* steps;  // the steps from "begin" on; empty: the run stopped before it
  };
  // These lines show how far a run came: refused runs show the first and the error, while failed
  // and cancelled ones also show the publishing line between them.
  const std::string checking = "Checking publish setting...";
  const std::string publishing = "Publishing application to D:\\pub.    Publish version is 1.0.0.1";
  // The trailing space is part of the text and is compared.
  const std::string error = "Error when publishing application. ";
  const std::string cancelled = "Publishing process was cancelled.";
  // NotStarted cases stop before "begin" and report, if at all, by a message. Refused cases stop
  // after "assemblies", before a file is created or the dialog opens. From then on every case
  // closes the dialog and releases the folder before "end". When the files cannot be made, both
  // creations are still tried and the dialog still opens, but nothing is written, started or
  // deleted.
  const Case cases[] = {
      {"IDE busy", [](auto& h, auto&) { h.Ready = false; }, Outcome::NotStarted, {}, {}, {}, ""},
      {"no SDK", [](auto& h, auto&) { h.Sdk = false; }, Outcome::NotStarted, {}, {},
       {WINFRM_TEXT_NO_WINDOWS_SDK}, ""},
      {"not deployed", [](auto& h, auto&) { h.Existing.erase(kExecutable); }, Outcome::NotStarted, {}, {},
       {"Cannot find the executable file generated by project \"shop\".\n\nMake sure the project has been deployed "
        "successfully."},
       ""},
      {"folder refused", [](auto& h, auto&) { h.PublishFolderWritable = false; }, Outcome::Refused,
       {checking, error}, {"Publish file path \"D:\\pub\"  is not a valid local drive directory or UNC path (such as "
                           "\"\\\\server\\sharepath\" ), or there are no access rights to create files in it."},
       {}, "begin, assemblies, end"},
      {"folder inside the output", [](auto&, auto& s) { s.PublishFilePath = u"C:\\p\\out\\pub"; }, Outcome::Refused,
       {checking, error}, {"The publish folder \"C:\\p\\out\\pub\" lies inside the output path; publishing there "
                           "would remove the new publication."},
       {}, "begin, assemblies, end"},
      {"ZVNET_HOME relative", [](auto& h, auto&) { h.Environment[u"ZVNET_HOME"] = u"zv"; }, Outcome::Refused,
       {checking, error}, {WINFRM_TEXT_NO_ZVNET_HOME_PUBLISH "ZVNET_HOME"}, {}, "begin, assemblies, end"},
      {"ZVNET_HOME unset", [](auto& h, auto&) { h.Environment.clear(); }, Outcome::Refused, {checking, error},
       {WINFRM_TEXT_NO_ZVNET_HOME_PUBLISH "ZVNET_HOME"}, {}, "begin, assemblies, end"},
      {"publisher missing", [](auto& h, auto&) { h.Existing.erase(kPublisher); }, Outcome::Refused,
       {checking, error}, {WINFRM_TEXT_NO_ZVNET_HOME_PUBLISH "C:\\zv\\bin\\zvbp.exe"}, {}, "begin, assemblies, end"},
      {"no temporary files", [](auto& h, auto&) { h.FilesCanBeMade = false; }, Outcome::Failed,
       {checking, publishing, error}, {}, {},
       "begin, assemblies, create xml, create log, open, dispatch, close, release, end"},
      {"publisher does not start",
       [](auto& h, auto&) {
         // With no process running there is nothing to wait for, terminate or let go, so these
         // steps are missing; both files are still deleted.
         h.PublisherStarts = false;
         // The text is there to prove that the log is read even after a failed start: it has to
         // appear among the errors.
         h.Log = u"never written";
       },
       Outcome::Failed, {checking, publishing, error}, {"never written"}, {},
       "begin, assemblies, create xml, create log, write, open, start, dispatch, read log, close, delete, delete, "
       "release, end"},
      {"publisher fails",
       [](auto& h, auto&) {
         // The exit code decides here: the wait reports a normal end, but code 3 makes the run a
         // failure and has its log read.
         h.Waits = {Wait::TimedOut, Wait::Ended};
         h.ExitCode = 3;
         // Four lines with content or without give two errors, because the single "E" and the
         // blank line are dropped.
         h.Log = u"Publishing started.\r\nE\r\n\r\nError: the publication could not be uploaded.\r\n";
       },
       Outcome::Failed, {checking, publishing, error},
       {"Publishing started.", "Error: the publication could not be uploaded."}, {},
       "begin, assemblies, create xml, create log, write, open, start, dispatch, wait, dispatch, wait, read log, "
       "let go, close, delete, delete, release, end"},
      {"empty log", [](auto& h, auto&) { h.Waits = {Wait::Ended}, h.ExitCode = 1; }, Outcome::Failed,
       {checking, publishing, error}, {}, {},
       "begin, assemblies, create xml, create log, write, open, start, dispatch, wait, read log, let go, close, "
       "delete, delete, release, end"},
      {"Stop while it waits",
       [](auto& h, auto&) {
         // All waits time out, so nothing but Stop can end this run.
         h.Waits = {Wait::TimedOut, Wait::TimedOut, Wait::TimedOut, Wait::TimedOut};
         // Dispatches count from 0, so Stop comes in the second one. One more wait follows, and as
         // that also times out the publisher is terminated.
         h.StopAtDispatch = 1;
         // A cancelled run does not read the log. If it did, this line would turn up in the
         // errors.
         h.Log = u"Error: not to be shown";
       },
       Outcome::Cancelled, {checking, publishing, cancelled}, {}, {},
       "begin, assemblies, create xml, create log, write, open, start, dispatch, wait, dispatch, wait, terminate, "
       "let go, close, delete, delete, release, end"},
      {"Stop after it failed by itself",
       [](auto& h, auto&) {
         // Stop is pressed in the first dispatch, but the wait after it finds the publisher
         // already ended. Its own result then counts: exit code 2 gives Failed, with the log read
         // and no "terminate".
         h.Waits = {Wait::Ended};
         h.ExitCode = 2;
         h.StopAtDispatch = 0;
       },
       Outcome::Failed, {checking, publishing, error}, {}, {},
       "begin, assemblies, create xml, create log, write, open, start, dispatch, wait, read log, let go, close, "
       "delete, delete, release, end"},
      {"Stop and the wait failed",
       [](auto& h, auto&) {
         // A failed wait does not count as the publisher's end, so Stop still applies: the
         // publisher is terminated and the run is cancelled, not failed.
         h.Waits = {Wait::Failed};
         h.StopAtDispatch = 0;
       },
       Outcome::Cancelled, {checking, publishing, cancelled}, {}, {},
       "begin, assemblies, create xml, create log, write, open, start, dispatch, wait, terminate, let go, close, "
       "delete, delete, release, end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_ = RecordingPublishHost();
    // Rebuilt for each case, since a setup may have changed the settings and a run reads the
    // assembly list into them.
    settings_ = WinFrmProjectSettings(u"C:\\p\\", u"shop", env_);
    SetUp();
    // Has to follow SetUp, which would otherwise overwrite changes such as the publish path inside
    // the output folder.
    c.setup(host_, settings_);
    EXPECT_EQ(c.outcome, run());
    EXPECT_EQ(c.output, narrow(host_.Output));
    EXPECT_EQ(c.errors, narrow(host_.Errors));
    EXPECT_EQ(c.messages, narrow(host_.Messages));
    const std::string steps = joined(host_.Steps);
    // Cuts off the checks that come before "begin". When the step is missing the result is empty,
    // and the guard is needed because substr throws when given npos as its start.
    const std::size_t begin = steps.find("begin");
    EXPECT_EQ(c.steps, begin == std::string::npos ? std::string() : steps.substr(begin));
    EXPECT_EQ("0.0.0.0", Narrow(FormatVersion(settings_.LastPublishedVersion)));
    EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.PublishVersion)));
    EXPECT_TRUE(host_.Files.empty()) << "no temporary file is left";
    EXPECT_FALSE(host_.ProgressOpen);
  }
}

TEST(WinFrmPublishFile, SettingsBytesAreLittleEndianAfterAByteOrderMark) {
  // Empty text still gives the two bytes of the mark.
  EXPECT_EQ(std::string("\xFF\xFE", 2), Utf16LeFileBytes(u""));
  // The length is given because the text holds zero bytes, at which a plain literal would end. Two
  // bytes of mark, 3C 00 for "<", AC 20 for U+20AC and the surrogate pair D83D DE00 as 3D D8 00 DE
  // make ten.
  EXPECT_EQ(std::string("\xFF\xFE<\0\xAC\x20\x3D\xD8\x00\xDE", 10), Utf16LeFileBytes(u"<\u20AC\U0001F600"));
}

}  // namespace
