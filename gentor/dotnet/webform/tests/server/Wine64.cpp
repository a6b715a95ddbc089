/*
 * Runs Windows programs under the 64-bit Wine for the tests and returns their exit code and
 * output. A test's SetUp calls Available, which creates the shared prefix on first use, and then
 * makes a folder for that test alone. Run starts a program through spawn in a child process with a
 * fixed set of Wine variables and collects the output through a temporary file. Run does not
 * create the prefix itself, so Available has to come first.
 */
#include "Wine64.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace wine64 {
namespace {

namespace fs = std::filesystem;

// The fixed path is tried before the folders of PATH. An empty result means there is no loader,
// which Available turns into a skipped test.
std::string loader() {
  if (access("/usr/lib/wine/wine64", X_OK) == 0)
    return "/usr/lib/wine/wine64";
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/wine64").c_str(), X_OK) == 0)
      return folder + "/wine64";
  return {};
}

// Runs the loader with `arguments` in `folder`; the output goes to `output`.
int spawn(const std::vector<std::string>& arguments, const std::string& folder, const std::string& debug,
          const std::string& output) {
  const std::string program = loader();
  // The empty override for mscoree and mshtml disables both, so that Wine does not offer to
  // install Mono and Gecko while it sets up the prefix.
  std::vector<std::string> settings = {"WINEPREFIX=" + Prefix(), "WINEARCH=win64", "WINEDEBUG=" + debug,
                                       "WINEDLLOVERRIDES=mscoree,mshtml=", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // The name keeps its equals sign, so LANG= does not also remove LANGUAGE=. Inherited entries
    // with a name from settings are left out, or the program would find the variable twice.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    if (std::none_of(settings.begin(), settings.end(), [&](const std::string& s) { return s.rfind(name, 0) == 0; }))
      environment.push_back(*e);
  }
  for (std::string& s : settings)
    environment.push_back(s.data());
  environment.push_back(nullptr);
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Pointers are taken only once argv is complete, as adding a string could move the earlier ones.
  std::vector<char*> args;
  for (std::string& a : argv)
    args.push_back(a.data());
  args.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    // Opened before the change of folder, so a relative output path still refers to the caller's
    // folder.
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    // 126 reports a failed preparation and 127 a failed start; both reach the caller like exit
    // codes of the program.
    if (out < 0 || in < 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execve(program.c_str(), args.data(), environment.data());
    _exit(127);
  }
  int status = 0;
  // A child ended by a signal has no exit code and gives -1, as a failed fork does.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

}  // namespace

std::string Prefix() { return ZV_WINE64_PREFIX; }

bool Available() {
  if (loader().empty())
    return false;
  // Written once the prefix has been made; the registry reaches its files only later, when the
  // prefix's server ends.
  const std::string ready = Prefix() + "/zv-ready";
  if (fs::exists(ready))
    return true;
  fs::create_directories(Prefix());
  if (spawn({"wineboot", "-i"}, Prefix(), "-all", Prefix() + "/boot.log") != 0 ||
      !fs::exists(Prefix() + "/drive_c/windows/system32/cmd.exe"))
    return false;
  // The marker is written only after wineboot succeeded and cmd.exe is there, so a setup that
  // broke off is tried again.
  std::ofstream(ready) << "made by wineboot\n";
  return true;
}

std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

Outcome Run(const std::vector<std::string>& arguments, const std::string& folder, const std::string& debug) {
  char name[] = "/tmp/zvwine64outXXXXXX";
  const int file = mkstemp(name);
  if (file < 0)
    return {};
  close(file);
  Outcome outcome;
  outcome.ExitCode = spawn(arguments, folder, debug, name);
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  outcome.Output = text.str();
  unlink(name);
  return outcome;
}

// Wine looks up \\server\share below dosdevices/unc in the prefix, so a link there makes the share
// lead to `folder`.
ServerShare::ServerShare(const std::string& server, const std::string& share, const std::string& folder) {
  const fs::path servers = fs::path(Prefix()) / "dosdevices" / "unc" / server;
  fs::create_directories(servers);
  std::string name = share;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  link_ = (servers / name).string();
  std::error_code ignored;
  // A link left by an earlier run would make the creation below throw.
  fs::remove(link_, ignored);
  fs::create_directory_symlink(folder, link_);
}

ServerShare::~ServerShare() {
  std::error_code ignored;
  // Removes the link only; the folder it points to stays.
  fs::remove(link_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void Test::SetUp() {
  if (!Available())
    GTEST_SKIP() << "the 64-bit Wine is not installed (package wine64)";
  char name[] = "/tmp/zvwine64testXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(name));
  Folder = name;
}

void Test::TearDown() {
  // Folder is still empty when SetUp skipped the test, and then there is nothing to remove.
  if (!Folder.empty())
    fs::remove_all(Folder);
}

}  // namespace wine64
