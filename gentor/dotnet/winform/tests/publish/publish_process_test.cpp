// Publications against a real publisher process: a shell script (publisher/publisher.sh) started
// with the argument text the run makes, reading the settings file the run writes, writing its log
// and exiting with its code, or waiting until Stop ends it. The temporary files are real files in
// a folder of the test's own, so what is left behind is seen on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingPublishHost.h"
#include "TableEnvironment.h"
#include "settings/WinFrmVersion.h"

// Runs whole publications against a real child process and real temporary files, and checks
// outcome, messages, version numbers and what remains on disk. The fixture makes a folder holding
// "tmp" for the run's files and names "pub" as the publish target. The host class carries out the
// run's requests with POSIX calls, and its mode word selects how the script behaves. One host
// serves one process: its id, descriptor and reaped flag pass from starting through waiting or
// terminating to closing.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The run's files and publisher on this system: private files made with O_EXCL and mode 0600,
// the publisher started as "sh publisher.sh MODE SETTINGS LOG" from the quoted paths of the
// argument text, its timed wait through a process descriptor.
class ProcessPublishHost : public RecordingPublishHost {
public:
  ProcessPublishHost(fs::path temporary, std::string mode) : temporary_(std::move(temporary)), mode_(std::move(mode)) {
    // These Windows paths only answer the run's existence questions. The process actually started
    // is the shell script.
    Existing = {u"C:\\p\\out\\shop.exe", u"C:\\zv\\bin\\zvbp.exe"};
    Environment[u"ZVNET_HOME"] = u"C:\\zv";
  }
  // A copy would hold the same process id, and both objects would kill and reap it.
  ProcessPublishHost(const ProcessPublishHost&) = delete;
  ProcessPublishHost& operator=(const ProcessPublishHost&) = delete;
  ~ProcessPublishHost() override {
    // A child still running after a failed test is ended and reaped here. Once it has been reaped
    // its id may belong to another process, so it must not be signalled.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t Pid() const noexcept { return pid_; }
  bool StopWhenWaiting = false;  // Stop is pressed once the publisher says it waits

  std::u16string CreatePrivateFile(const char16_t* prefix, const char16_t* extension) override {
    step("create " + Narrow(prefix));
    std::string name = (temporary_ / (Narrow(prefix) + "XXXXXX" + Narrow(extension))).string();
    // mkstemps replaces the six X in place, so it needs a writable buffer, and the length of the
    // extension tells it where they end.
    const int file = mkstemps(name.data(), static_cast<int>(std::char_traits<char16_t>::length(extension)));
    if (file < 0)
      return {};
    close(file);
    // The order matters: DispatchMessages takes the second entry for the log, so the settings file
    // has to be created first.
    Made.push_back(Wide(name));
    return Made.back();
  }
  bool WriteBytes(const std::u16string& path, const std::string& bytes) override {
    step("write");
    const int file = open(Narrow(path).c_str(), O_WRONLY | O_TRUNC);  // the private file must exist already
    if (file < 0)
      return false;
    // A partial write counts as a failure.
    const bool ok = write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(file);
    return ok;
  }
  std::u16string ReadLog(const std::u16string& path) override {
    step("read log");
    return Wide(readAll(Narrow(path)));
  }
  void RemoveFile(const std::u16string& path) override {
    step("delete");
    unlink(Narrow(path).c_str());
  }

  bool StartPublisher(const std::u16string& program, const std::u16string& arguments) override {
    step("start");
    Program = program;
    Arguments = arguments;
    // The argument text is " "<settings>"  "<log>"": the paths between the quotation marks.
    std::vector<std::string> quoted;
    const std::string text = Narrow(arguments);
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
      const std::size_t close = text.find('"', open + 1);
      if (close == std::string::npos)
        return false;
      quoted.push_back(text.substr(open + 1, close - open - 1));
      // The search goes on after the closing mark; otherwise that mark would be taken for the
      // start of the next path. For "a" "b" this yields a and b, not the gap between them.
      open = close;
    }
    if (quoted.size() != 2)
      return false;
    const std::string script = std::string(ZV_TEST_SOURCE_DIR) + "/publisher/publisher.sh";
    std::string sh = "/bin/sh";
    // The array points into local strings, which need to last only until posix_spawn returns. The
    // null entry ends the list.
    std::vector<char*> argv{sh.data(), const_cast<char*>(script.c_str()), mode_.data(), quoted[0].data(),
                            quoted[1].data(), nullptr};
    // posix_spawn returns an error number and not -1, so anything but 0 is a failure.
    if (posix_spawn(&pid_, sh.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
      return false;
    // On a kernel without this call the result is -1. The start still succeeds, and
    // WaitForPublisher then falls back to looking at intervals.
    descriptor_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    return true;
  }
  void DispatchMessages() override {
    RecordingPublishHost::DispatchMessages();
    // The size is tested first because Made[1] does not exist until both files are made. Waiting
    // for the script's own word ensures that Stop meets a running process and not one still
    // starting.
    if (StopWhenWaiting && Made.size() == 2 && readAll(Narrow(Made[1])).find("Waiting") != std::string::npos)
      Stop = true;
  }
  WinFrmPublisherWait WaitForPublisher(std::uint32_t milliseconds, std::uint32_t& exitCode) override {
    step("wait");
    if (descriptor_ >= 0) {
      pollfd ready{descriptor_, POLLIN, 0};
      // The descriptor becomes readable when the process ends, and 0 means that the time ran out
      // first. After the end, the blocking reap below returns at once.
      if (poll(&ready, 1, static_cast<int>(milliseconds)) == 0)
        return WinFrmPublisherWait::TimedOut;
      return reap(0, exitCode);
    }
    // Without process descriptors: look every few milliseconds until the time is up.
    for (std::uint32_t waited = 0;; waited += 5) {
      const WinFrmPublisherWait wait = reap(WNOHANG, exitCode);
      // The process is looked at before the time is, so a wait of 0 still checks once. A wait of
      // 20 looks at 0, 5, 10, 15 and 20, with four sleeps between.
      if (wait != WinFrmPublisherWait::TimedOut || waited >= milliseconds)
        return wait;
      const timespec step{0, 5'000'000};
      nanosleep(&step, nullptr);
    }
  }
  void TerminatePublisher() override {
    step("terminate");
    kill(pid_, SIGKILL);
    std::uint32_t code = 0;
    // Blocks until the killed process is collected. Without this it would remain as a zombie, and
    // its id would still exist for the check in the Stop test.
    reap(0, code);
  }
  void ClosePublisher() override {
    step("let go");
    if (descriptor_ >= 0)
      close(descriptor_);
    // The reset keeps a second call from closing a number that may have been reused.
    descriptor_ = -1;
  }

private:
  WinFrmPublisherWait reap(int options, std::uint32_t& exitCode) {
    // A process can be collected only once, and its id may be reused afterwards.
    if (reaped_)
      return WinFrmPublisherWait::Failed;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, options);
    // waitpid gives 0 only under WNOHANG, while the child is still running.
    if (done == 0)
      return WinFrmPublisherWait::TimedOut;
    if (done != pid_)
      return WinFrmPublisherWait::Failed;
    reaped_ = true;
    // An end by signal has no exit code and is reported as 1, so it cannot pass for success.
    exitCode = WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status)) : 1u;
    return WinFrmPublisherWait::Ended;
  }

  fs::path temporary_;
  std::string mode_;
  pid_t pid_ = -1;
  int descriptor_ = -1;
  bool reaped_ = false;
};

class WinFrmPublishProcessTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zvpublishXXXXXX").string();
    // mkdtemp writes the final name into the pattern, which is why the root is taken from it
    // afterwards.
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    fs::create_directory(root_ / "tmp");
    settings_.OutputPath = u"C:\\p\\out";
    settings_.PublishLocationMode = WinFrmPublishFolder;
    // The folder is only named here and not created, which lets one test put a file in its place.
    settings_.PublishFilePath = Wide((root_ / "pub").string());
    settings_.PublishVersion = {1, 0, 0, 1};
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path temporary() const { return root_ / "tmp"; }
  WinFrmPublishOutcome run(ProcessPublishHost& host) {
    return RunPublication(settings_, u"C:\\p\\out\\shop.exe", u"shop", env_, host);
  }
  bool temporaryFolderEmpty() const { return fs::is_empty(root_ / "tmp"); }

  fs::path root_;
  // Must stay above settings_, whose initializer uses it, as members are built in the order of
  // declaration.
  TableEnvironment env_;
  WinFrmProjectSettings settings_{u"C:\\p\\", u"shop", env_};
};

TEST_F(WinFrmPublishProcessTest, PublishingToAFolderStepsTheVersionAndLeavesNoFile) {
  ProcessPublishHost publisher(temporary(), "publish");
  EXPECT_EQ(WinFrmPublishOutcome::Published, run(publisher));
  EXPECT_EQ(u"Application was published successfully.", publisher.Output.back());
  EXPECT_TRUE(publisher.Errors.empty());
  EXPECT_EQ("<deployment version=\"1.0.0.1\" />\n", readAll(root_ / "pub" / "shop.exe.application"))
      << "the publisher read the settings file the run wrote";
  // Success moves the version just used to the last published one and raises the fourth part of
  // the next.
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.LastPublishedVersion)));
  EXPECT_EQ("1.0.0.2", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_TRUE(temporaryFolderEmpty()) << "no temporary file is left";

  // Published again: the next version, still nothing left behind.
  ProcessPublishHost again(temporary(), "publish");
  EXPECT_EQ(WinFrmPublishOutcome::Published, run(again));
  EXPECT_EQ("<deployment version=\"1.0.0.2\" />\n", readAll(root_ / "pub" / "shop.exe.application"));
  EXPECT_EQ("1.0.0.3", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(WinFrmPublishProcessTest, FailingPublisherShowsItsLogLinesAsErrors) {
  ProcessPublishHost publisher(temporary(), "fail");
  EXPECT_EQ(WinFrmPublishOutcome::Failed, run(publisher));
  EXPECT_EQ(u"Error when publishing application. ", publisher.Output.back());
  // The whole log becomes errors after a failure, even its harmless opening line.
  EXPECT_EQ((std::vector<std::u16string>{u"Publishing started.", u"Error: the publication could not be uploaded."}),
            publisher.Errors)
      << "lines of one character or none are not errors";
  // A failed run leaves both versions as they were, so the next attempt uses the same number.
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_EQ("0.0.0.0", Narrow(FormatVersion(settings_.LastPublishedVersion)));
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(WinFrmPublishProcessTest, EveryLineOfALongLogBecomesAnError) {
  ProcessPublishHost publisher(temporary(), "flood");
  EXPECT_EQ(WinFrmPublishOutcome::Failed, run(publisher));
  ASSERT_EQ(100000u, publisher.Errors.size());
  EXPECT_EQ(u"Error: item 1", publisher.Errors.front());
  EXPECT_EQ(u"Error: item 100000", publisher.Errors.back());
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(WinFrmPublishProcessTest, StopEndsASlowPublisher) {
  ProcessPublishHost publisher(temporary(), "slow");
  // Has to be set beforehand, because run() returns only when the publication is over.
  publisher.StopWhenWaiting = true;
  EXPECT_EQ(WinFrmPublishOutcome::Cancelled, run(publisher));
  EXPECT_EQ(u"Publishing process was cancelled.", publisher.Output.back());
  EXPECT_TRUE(publisher.Errors.empty());
  // Required before the next call, since kill with -1 would address every process it may signal.
  ASSERT_GT(publisher.Pid(), 0);
  // Signal 0 sends nothing and only asks whether the process exists. A zombie still would, so
  // ESRCH shows that it was reaped as well as killed.
  EXPECT_EQ(-1, kill(publisher.Pid(), 0)) << "the publisher is gone";
  EXPECT_EQ(ESRCH, errno);
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(WinFrmPublishProcessTest, APublishFolderThatCannotBeMadeFailsWithTheLog) {
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // run starts.
  std::ofstream(root_ / "pub") << "a file where the folder should be";
  ProcessPublishHost publisher(temporary(), "publish");
  EXPECT_EQ(WinFrmPublishOutcome::Failed, run(publisher));
  // Stops the test when there are no errors, as back() needs at least one.
  ASSERT_FALSE(publisher.Errors.empty());
  EXPECT_EQ(u"Error: the publish folder cannot be written.", publisher.Errors.back());
  EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(settings_.PublishVersion)));
  EXPECT_TRUE(temporaryFolderEmpty());
}

}  // namespace
