// What the tests know of the servers that testservers.py started: their ports, the files in
// its state folder, the proxy's registry settings and the trust in the test CA.
#pragma once

#include <windows.h>

#include <map>
#include <string>

class TestServers {
  std::string state_;  // the state folder, as a Windows path
  std::map<std::string, std::string> values_;

public:
  TestServers();
  bool Ready() const { return !values_.empty(); }
  int Port(const std::string& name) const;
  std::string Value(const std::string& name) const;
  std::string Url(const char* scheme, const char* host, const std::string& portName, const std::string& path) const;
  std::string ReadFile(const std::string& name) const;
  // The Windows path of a file in the state folder.
  std::string Path(const std::string& name) const { return state_ + "\\" + name; }
};

// Writes the IDE's proxy settings for one test and removes them afterwards.
class ProxyRegistry {
public:
  ProxyRegistry();
  ~ProxyRegistry();
  void Set(const wchar_t* name, const std::string& value);
  void SetEncryptedPassword(const std::u16string& password);
};

// Adds the test CA to the current user's trusted roots for as long as it lives.
class TrustedTestCa {
  std::string pem_;

public:
  explicit TrustedTestCa(const std::string& pem);
  ~TrustedTestCa();
  bool Added() const { return added_; }

private:
  bool added_ = false;
};
