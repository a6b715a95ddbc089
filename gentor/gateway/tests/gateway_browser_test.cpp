// The generated page in a real browser: headless Chromium loads it from a loopback HTTP server,
// fills and submits its form, and the stand-in gateway CGI program records what arrived.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GatewayPage.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn, so children see
// variables set earlier with setenv.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Full paths are needed because posix_spawn, unlike posix_spawnp, does not search PATH.
constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kPython = "/usr/bin/python3";

// A file that cannot be opened reads as empty text, so a record that was never written shows up as
// a failed comparison.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes UTF-16 with a byte order mark, low byte first whatever the machine's own order: the mark
// becomes FF FE and '<' becomes 3C 00.
void writePage(const fs::path& path, const std::u16string& page) {
  std::ofstream out(path, std::ios::binary);
  std::u16string text = u"\xFEFF" + page;
  for (char16_t c : text) {
    out.put(static_cast<char>(c & 0xFF));
    out.put(static_cast<char>(c >> 8));
  }
}

// Starts a program; its standard output goes to `outputFd` when given, its error output to
// /dev/null when `quiet` (the browser's diagnostics are noise here).
pid_t spawn(const std::vector<std::string>& arguments, int outputFd = -1, bool quiet = false) {
  std::vector<char*> argv;
  // The pointers refer to the caller's strings, which live until posix_spawn has returned; the
  // list must end with a null pointer.
  for (const std::string& a : arguments)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  if (quiet)
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns an error number instead of setting errno. Any failure becomes -1, which
  // callers must test before waiting, since waitpid takes -1 as any child.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Gives the exit code, or -1 when a signal ended the program.
int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A loopback HTTP server over a folder, ended with the test.
class LoopbackServer {
public:
  explicit LoopbackServer(const fs::path& folder) {
    int fds[2];
    if (pipe(fds) != 0)
      return;
    // The server prints its port first, and reading that number also waits until the server has
    // got that far. A port of 0 means it did not start.
    pid_ = spawn({kPython, ZV_TEST_SOURCE_DIR "/tests/fixtures/serve.py", folder.string()}, fds[1]);
    // The parent's copy of the write end must go, or the read below would never see end of file if
    // the child died without printing.
    close(fds[1]);
    FILE* output = fdopen(fds[0], "r");
    if (output && std::fscanf(output, "%d", &port_) != 1)
      port_ = 0;
    if (output)
      std::fclose(output);
  }
  ~LoopbackServer() {
    // The test matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitFor(pid_);
    }
  }
  int Port() const noexcept { return port_; }

private:
  pid_t pid_ = -1;
  int port_ = 0;
};

TEST(GatewayBrowser, ChromiumSubmitsTheFormToTheGatewayPath) {
  if (access(kChromium, X_OK) != 0)
    GTEST_SKIP() << "Debian's chromium is not installed (scripts/setup installs it)";
  char pattern[] = "/tmp/gateway-browser-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fs::path folder = pattern;
  fs::create_directory(folder / "cgi-bin");
  fs::copy_file(ZV_CGI_PROGRAM, folder / "cgi-bin" / "zvcgi60.exe");
  fs::permissions(folder / "cgi-bin" / "zvcgi60.exe", fs::perms::owner_all);
  fs::copy_file(ZV_TEST_SOURCE_DIR "/tests/fixtures/submit.html", folder / "submit.html");
  fs::path record = folder / "record.txt";
  // Must come before the server starts, because a child gets its environment when it is spawned.
  setenv("ZVCGI_RECORD", record.c_str(), 1);

  GatewayPageSettings settings;
  settings.Interface = u"cgi";
  settings.PageStyle = u"Form";
  settings.UrlPath = u"/cgi-bin";
  settings.Section = u"shop";
  settings.ObjectName = u"n_orders";
  settings.FunctionName = u"of_total";
  settings.PageTitle = u"Totals";
  settings.FormMethod = u"Post";
  settings.Arguments = {u"as_region", u"al_year"};
  writePage(folder / "page.htm", GatewayPage(settings));

  {
    LoopbackServer server(folder);
    ASSERT_GT(server.Port(), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/submit.html";
    std::string profile = "--user-data-dir=" + (folder / "profile").string();
    int nullOutput = open("/dev/null", O_WRONLY);
    // timeout ends a browser that hangs after 120 seconds and then exits with 124, which fails the
    // check for 0. The page dumped to standard output is thrown away.
    pid_t browser = spawn({"/usr/bin/timeout", "120", kChromium, "--headless", "--no-sandbox", "--disable-gpu",
                           "--no-first-run", profile, "--virtual-time-budget=5000", "--dump-dom", url},
                          nullOutput, true);
    close(nullOutput);
    ASSERT_GT(browser, 0);
    EXPECT_EQ(waitFor(browser), 0);
  }
  // The path is what follows zvcgi60.exe in the form's action. The ampersand inside a value shows
  // that the browser's encoding and the program's decoding agree.
  EXPECT_EQ(read(record), "path=/shop/n_orders/of_total/\nmethod=POST\nas_region=North & South\nal_year=2026\n");
  fs::remove_all(folder);
}

}  // namespace
