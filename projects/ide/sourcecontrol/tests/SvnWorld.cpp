/*
 * Gives the tests a private world: a temporary root with its own home, temp and configuration
 * folders, which the environment variables point to. On top of it stand helpers that run the svn
 * command line, build repositories and working copies, and read results back. The shell commands
 * run inside the root, so run() creates the world if it does not exist yet.
 */
#include "SvnWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "../PasswordProtection.h"
#include "../Utf16.h"

SvnWorld& SvnWorld::get() {
  static SvnWorld world;
  return world;
}

// Must not call run(), which asks for the world while it is still being constructed.
SvnWorld::SvnWorld() {
  // The system's temp folder is read before TMPDIR is changed below. mkdtemp replaces the X
  // characters in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "vcsbridge-XXXXXX").string();
  root_ = mkdtemp(pattern.data());
  fs::create_directories(home());
  fs::create_directories(temp());
  setenv("HOME", home().c_str(), 1);
  setenv("TMPDIR", temp().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home() / ".config").c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // Keyrings and agents of the desktop stay out of the tests.
  fs::create_directories(configDir());
  writeFile(configDir() / "config", "[auth]\npassword-stores =\n");
}

SvnWorld::~SvnWorld() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// Removes whatever an earlier test left under this name and returns the path without creating it.
fs::path SvnWorld::fresh(const std::string& name) {
  fs::path path = root_ / name;
  fs::remove_all(path);
  return path;
}

std::string SvnWorld::makeRepository(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& files) {
  fs::path repo = fresh(name + ".repo");
  run("svnadmin create " + quote(repo));
  fs::path import = fresh(name + ".import");
  fs::create_directories(import / "trunk");
  for (const auto& [file, text] : files)
    writeFile(import / "trunk" / file, text);
  std::string url = "file://" + repo.string();
  // Imports the parent folder, so that trunk itself becomes a folder in the repository.
  run("svn import -q -m initial " + quote(import) + " " + url);
  fs::remove_all(import);
  return url;
}

fs::path SvnWorld::checkout(const std::string& url, const std::string& name) {
  fs::path wc = fresh(name);
  run("svn checkout -q " + url + " " + quote(wc));
  return wc;
}

// Returns the output with stderr mixed in. A non-zero exit status fails the test unless
// mustSucceed is false, but the text is returned either way.
std::string run(const std::string& command, bool mustSucceed) {
  std::string out;
  // From the world's own folder: Subversion's client reads some arguments as file names when such
  // a file exists ("-m x" beside a file "x"), so the folder the test was started from must not count.
  FILE* pipe = popen(("cd " + quote(SvnWorld::get().root()) + " && " + command + " 2>&1").c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
    out.append(chunk.data(), n);
  int status = pclose(pipe);
  if (mustSucceed)
    EXPECT_EQ(status, 0) << command << "\n" << out;
  return out;
}

// Plain single quotes for the shell; the path must not contain one itself.
std::string quote(const fs::path& path) { return "'" + path.string() + "'"; }

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::u16string u16(const std::string& text) { return zv::WideFromUtf8(text); }
std::string utf8(const std::u16string& text) { return zv::Utf8FromWide(text); }

// Reads the XML status with regular expressions, one node per entry element. Paths come out as
// they stand in the XML, with character entities not decoded.
std::vector<XmlStatus> svnStatus(const fs::path& target, const std::string& options) {
  std::string xml = run("svn status --xml " + options + " " + quote(target));
  std::vector<XmlStatus> nodes;
  // [\s\S] is used because a dot does not match line ends, and the lazy *? stops at the first
  // closing tag instead of running on to the last.
  std::regex entry(R"re(<entry\s+path="([^"]*)">([\s\S]*?)</entry>)re");
  std::regex item(R"re(<wc-status[^>]*item="([^"]*)")re");
  std::regex owner(R"re(<lock>[\s\S]*?<owner>([^<]*)</owner>)re");
  for (std::sregex_iterator it(xml.begin(), xml.end(), entry), end; it != end; ++it) {
    std::string body = (*it)[2];
    std::smatch m;
    XmlStatus node{(*it)[1], ""};
    if (std::regex_search(body, m, item))
      node.item = m[1];
    if (std::regex_search(body, m, owner))
      node.lockOwner = m[1];
    node.wcLocked = body.find("wc-locked=\"true\"") != std::string::npos;
    nodes.push_back(node);
  }
  return nodes;
}

// Turns the status word of the XML into Subversion's svn_wc_status_kind number, which starts at 1:
// "normal" is at index 2 and gives 3. The order of the table is therefore fixed, and an unknown
// word gives 0.
int statusNumber(const std::string& item) {
  static const std::array<const char*, 14> kItems = {"none",    "unversioned", "normal",   "added",     "missing",
                                                     "deleted", "replaced",    "modified", "merged",    "conflicted",
                                                     "ignored", "obstructed",  "external", "incomplete"};
  for (size_t i = 0; i < kItems.size(); ++i)
    if (item == kItems[i])
      return static_cast<int>(i) + 1;
  return 0;
}

std::string md5(const std::string& text) {
  // printf adds no line end, so the digest covers the text alone. The text must not contain a
  // single quote.
  std::string sum = run("printf '%s' '" + text + "' | md5sum | cut -c1-32");
  // Drops the line end that follows the 32 digits.
  sum.pop_back();
  return sum;
}

// Writes a cached login the way Subversion stores it: a file in auth/svn.simple named by the MD5
// of the realm string.
fs::path writeKeyFileEntry(const std::string& realmString, const std::string& user, const std::string& password) {
  std::string stored;
  EXPECT_TRUE(vcs::protectPassword(password, stored));
  fs::path entry = SvnWorld::get().configDir() / "auth" / "svn.simple" / md5(realmString);
  // Each K or V line gives the byte length of the line after it, such as 8 for "username" and 15
  // for "svn:realmstring". Changing a literal means changing its count.
  writeFile(entry, "K 8\nusername\nV " + std::to_string(user.size()) + "\n" + user + "\nK 8\npassword\nV " +
                       std::to_string(stored.size()) + "\n" + stored + "\nK 8\npasstype\nV 10\nzv-keyfile\nK 15\n"
                       "svn:realmstring\nV " + std::to_string(realmString.size()) + "\n" + realmString + "\nEND\n");
  return entry;
}
