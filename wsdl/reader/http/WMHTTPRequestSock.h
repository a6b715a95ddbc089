// One HTTP/1.0 exchange over WMWinSocket2: resolves the host (with a cache of resolved names),
// sends the request once the connection can be written and collects the answer until the
// server closes. Optionally the exchange first opens a tunnel through a proxy (CONNECT) and
// runs over TLS, with the server's certificate checked for the document's host.
#pragma once

#include "HttpLimits.h"
#include "HttpResponse.h"
#include "SchannelClient.h"
#include "WMHostEnt.h"
#include "WMWinSocket2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class WMHTTPRequestSock : public WMWinSocket2 {
  enum class Phase { Tunnel, Handshake, Exchange };

  int defaultPort_;
  HttpLimits limits_;
  std::vector<char> receiveBlock_;      // on the heap: the object itself lives on the stack
  std::map<std::string, WMHostEnt> nameCache_;
  std::string method_, target_, headers_, body_;
  bool requestSent_ = false;
  Phase phase_ = Phase::Exchange;
  std::unique_ptr<HttpResponse> response_;
  // Tunnel through a proxy: the CONNECT target "host:port", its header lines and the answer.
  std::string tunnelTarget_, tunnelHeaders_;
  std::unique_ptr<HttpResponse> tunnelResponse_;
  // TLS: the name the server's certificate must carry, and the session.
  std::string tlsServerName_;
  std::unique_ptr<SchannelClient> tls_;

public:
  static constexpr size_t kReceiveBlock = 409600;
  // Last errors of failures that are not socket errors.
  static constexpr int kBrokenAnswer = 13;         // ERROR_INVALID_DATA: malformed or too large
  static constexpr int kTruncatedAnswer = 38;      // ERROR_HANDLE_EOF: closed before the end
  static constexpr int kTunnelRefused = 1225;      // ERROR_CONNECTION_REFUSED: the proxy said no
  static constexpr int kUnknownHost = WSAEADDRNOTAVAIL;

  WMHTTPRequestSock(int defaultPort, long timeout, const HttpLimits& limits = HttpLimits());
  ~WMHTTPRequestSock() override;

  // Before Request: run the exchange over TLS; the certificate must be valid for serverName.
  void UseTls(const std::string& serverName) { tlsServerName_ = serverName; }
  // Before Request: connect to a proxy and ask it for a tunnel to target ("host:port") first.
  void UseTunnel(const std::string& target, const std::string& headers) {
    tunnelTarget_ = target;
    tunnelHeaders_ = headers;
  }

  // Resolves host, connects to it on port (the default port when below 1), sends
  // "method path?query" with the header lines and body, and reads the answer. False when the
  // exchange failed or the answer is incomplete; GetLastError says why.
  bool Request(int port, const std::string& method, const std::string& host, const std::string& path,
               const std::string& query, const std::string& headerText, const std::string& body);

  // The answer's status; when a tunnel was refused, the proxy's status.
  int GetStatusCode() const;
  const char* GetResponseData() const;
  size_t GetResponseLength() const;
  // Why TLS failed: a security status or certificate error; 0 when it did not.
  long TlsStatus() const noexcept { return tls_ ? tls_->Status() : 0; }

protected:
  bool OnConnect() override;
  bool OnRead() override;
  bool OnWrite() override;

private:
  bool Resolve(const std::string& host, in_addr& address);
  bool StartTls(const char* early, size_t size);
  bool SendRequest();
  bool SendTls(const std::string& out);
  bool TakeTunnelAnswer(const char* data, size_t size);
  bool TakeHandshake(const char* data, size_t size);
  bool TakeAnswer(const char* data, size_t size);
};
