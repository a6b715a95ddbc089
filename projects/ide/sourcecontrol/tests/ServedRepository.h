// A repository served by svnserve on 127.0.0.1 with a password file and an authz file: alice may
// write, bob may only read. Started by the test, stopped with it.
#pragma once

#include <memory>
#include <string>

#include "Server.h"
#include "SvnWorld.h"

class ServedRepository {
public:
  static constexpr const char* kAlicePassword = "alice-S3cret!";
  static constexpr const char* kBobPassword = "bob-Passw0rd";

  explicit ServedRepository(const std::string& name);
  ~ServedRepository();

  bool running() const { return server_ && server_->running(); }
  int port() const { return port_; }
  const fs::path& repo() const { return repo_; }
  // svn://127.0.0.1:PORT/PATH
  std::string url(const std::string& path = "trunk") const;
  // The start of the realm under which Subversion caches the server's credentials, as `svn auth`
  // takes it, and the whole realm string with the server's own realm name.
  std::string realm() const;
  std::string realmString() const;
  // The cached svn.simple entry of the realm as `svn auth` lists it, passwords shown; "" when none.
  std::string cacheEntry() const;

private:
  fs::path repo_;
  int port_ = 0;
  std::unique_ptr<Server> server_;
};
