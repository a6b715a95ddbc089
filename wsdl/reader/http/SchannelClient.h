// The client side of a TLS session through Windows' own Schannel, over bytes that the caller
// carries: Start and Handshake give the handshake records to send, Encrypt and Decrypt turn
// application data into records and back.
//
// The server's certificate is checked by this class, not left to Schannel: the chain must end
// in a root the user's certificate store trusts and the certificate must be for the host name
// the connection was made for.
#pragma once

#define SECURITY_WIN32
#include <windows.h>
#include <security.h>
#include <schannel.h>

#include <string>
#include <utility>

class SchannelClient {
  CredHandle credentials_;
  CtxtHandle context_;
  bool haveCredentials_ = false;
  bool haveContext_ = false;
  std::wstring serverName_;
  std::string incoming_;  // received bytes not yet consumed
  std::string pendingOutput_;  // handshake records that Decrypt produced, to be sent
  SecPkgContext_StreamSizes sizes_ = {};
  long status_ = 0;       // the last failing security status, or a certificate error

public:
  enum class Step { Continue, Done, Failed };

  SchannelClient();
  ~SchannelClient();
  SchannelClient(const SchannelClient&) = delete;
  SchannelClient& operator=(const SchannelClient&) = delete;

  // Begins the handshake with the server of that name; appends the first record to out.
  bool Start(const std::string& serverName, std::string& out);
  // Feeds handshake bytes from the server; appends records to send to out. Done once the
  // session is up and the certificate is accepted; bytes after the handshake stay for Decrypt.
  Step Handshake(const char* data, size_t size, std::string& out);
  // Appends the records that carry the plain bytes to out.
  bool Encrypt(const std::string& plain, std::string& out);
  // Feeds received records; appends the plain bytes to plain. closed turns true when the server
  // ended the session. False when a record cannot be decrypted.
  bool Decrypt(const char* data, size_t size, std::string& plain, bool& closed);

  // Records to send that arose while decrypting (answers to messages after the handshake).
  std::string TakePendingOutput() { return std::move(pendingOutput_); }

  // Why the session failed: a security status (SEC_E_...) or certificate error (CERT_E_...).
  long Status() const noexcept { return status_; }

private:
  Step Continue(std::string& out);
  bool CheckServerCertificate();
};
