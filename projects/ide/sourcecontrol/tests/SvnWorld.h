// Real repositories and working copies in a temporary folder, and Subversion's own client to
// check what the connector did. HOME, the Subversion configuration and TMPDIR all point into the
// folder, so nothing of the user's own configuration is read or changed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class SvnWorld {
public:
  // Makes the folder and points the environment at it; once per test program.
  static SvnWorld& get();

  const fs::path& root() const { return root_; }
  fs::path home() const { return root_ / "home"; }
  fs::path configDir() const { return home() / ".subversion"; }
  fs::path temp() const { return root_ / "tmp"; }

  // A new repository with trunk/ holding the given files (name -> text); answers its file:// URL.
  std::string makeRepository(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files);
  // A check-out by Subversion's own client.
  fs::path checkout(const std::string& url, const std::string& name);
  fs::path fresh(const std::string& name);

private:
  SvnWorld();
  ~SvnWorld();
  fs::path root_;
};

// Runs a shell command; answers its standard output and fails the test when it exits non-zero.
std::string run(const std::string& command, bool mustSucceed = true);
std::string quote(const fs::path& path);
void writeFile(const fs::path& path, const std::string& text);
std::string readFile(const fs::path& path);
std::u16string u16(const std::string& utf8);
std::string utf8(const std::u16string& text);

// The MD5 of the text in hexadecimal, as Subversion names cache entries and GnuPG's agent entries.
std::string md5(const std::string& text);
// Writes an svn.simple cache entry of the connector's earlier key-file scheme, its password
// protected by the key file; answers the entry's file.
fs::path writeKeyFileEntry(const std::string& realmString, const std::string& user, const std::string& password);

// One node of `svn status --xml`: its path and item status.
struct XmlStatus {
  std::string path;
  std::string item;
  std::string lockOwner;
  bool wcLocked = false;
};
std::vector<XmlStatus> svnStatus(const fs::path& target, const std::string& options = "-v --no-ignore");
// The number the connector reports for one of `svn status --xml`'s item names.
int statusNumber(const std::string& item);
