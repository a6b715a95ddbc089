// The IDE's proxy settings: string values of the key Software\Quentor\Zolvar\17.0\ProxyServer
// under HKEY_CURRENT_USER. The password is stored encrypted by the IDE's cipher service when
// the value Encryption begins with "YES" (in any case); it is decrypted only in memory and
// wiped when the settings are destroyed.
#pragma once

#include <string>

// Overwrites a text that held a secret, then empties it.
void WipeSecret(std::string& text);

// Reads one value as narrow text (at most 200 bytes; absent or longer: empty). A value whose
// name begins with "PassWord" is decrypted when the key says it is encrypted. A text of blanks
// only becomes empty. True when the key could be opened.
bool ReadProxySetting(const char* name, std::string& text);

struct ProxySettings {
  bool use = false;      // UseProxy is exactly "YES"
  std::string host;
  std::string port;      // decimal; empty means 80
  std::string userName;
  std::string password;

  ProxySettings() = default;
  ProxySettings(const ProxySettings&) = delete;
  ProxySettings& operator=(const ProxySettings&) = delete;
  ~ProxySettings();

  // UseProxy and Host; Port, UserName and PassWord only when the proxy is used.
  void Read();
  // "Proxy-Authorization:Basic " and the Base64 form of "user:password", with CR LF; empty
  // when there are no credentials. Every copy of the password made on the way is wiped.
  std::string AuthorizationLine() const;
};
