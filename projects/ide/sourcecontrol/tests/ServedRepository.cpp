/*
 * Sets up a repository with its own password and access files, then serves it with svnserve on a
 * free port. The folder given to -r is the repository itself, so URLs carry no repository name.
 */
#include "ServedRepository.h"

#include "Fixture.h"

ServedRepository::ServedRepository(const std::string& name) : repo_(SvnWorld::get().fresh(name + ".repo")) {
  run("svnadmin create " + quote(repo_));
  writeFile(repo_ / "conf" / "svnserve.conf", fixture("svnserve.conf"));
  writeFile(repo_ / "conf" / "passwd",
            std::string("[users]\nalice = ") + kAlicePassword + "\nbob = " + kBobPassword + "\n");
  writeFile(repo_ / "conf" / "authz", fixture("authz"));
  run("svn mkdir -q -m trunk file://" + repo_.string() + "/trunk");
  port_ = freePort();
  server_ = std::make_unique<Server>(std::vector<std::string>{"svnserve", "-d", "--foreground", "--listen-host",
                                                              "127.0.0.1", "--listen-port", std::to_string(port_),
                                                              "-r", repo_.string()},
                                     port_);
}

// Defined here, and destroying server_ stops the process.
ServedRepository::~ServedRepository() = default;

std::string ServedRepository::url(const std::string& path) const {
  return "svn://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::string ServedRepository::realm() const { return "<svn://127.0.0.1:" + std::to_string(port_) + ">"; }

// "zolvar test" is the realm of the fixture's svnserve.conf.
std::string ServedRepository::realmString() const { return realm() + " zolvar test"; }

std::string ServedRepository::cacheEntry() const {
  // The quotes keep the shell from reading the realm's angle brackets as redirections. A failing
  // exit status is accepted, since having no entry is a valid answer.
  std::string all = run("svn auth --show-passwords '" + realm() + "'", false);
  return all.find("Credential kind: svn.simple") == std::string::npos ? "" : all;
}
