/*
 * Runs one HTTP exchange inside the base's event loop: Request prepares the state, and Connect
 * returns only when the exchange is over. The phase decides who gets received bytes: the proxy's
 * tunnel answer, then the TLS handshake, then the HTTP response; a direct connection skips the
 * first, and without a TLS name also the second. A handler answering true asks for more events,
 * while false ends the loop, as a failure only if Fail was called.
 */
#include "WMHTTPRequestSock.h"

#include "HttpRequestText.h"

#include <windows.h>

#include <cstring>

WMHTTPRequestSock::WMHTTPRequestSock(int defaultPort, long timeout, const HttpLimits& limits)
    : WMWinSocket2(timeout, limits.maxTotalMs), defaultPort_(defaultPort), limits_(limits),
      receiveBlock_(kReceiveBlock) {}

WMHTTPRequestSock::~WMHTTPRequestSock() {
  // The header lines may carry proxy credentials.
  SecureZeroMemory(&headers_[0], headers_.size());
  SecureZeroMemory(&tunnelHeaders_[0], tunnelHeaders_.size());
}

int WMHTTPRequestSock::GetStatusCode() const {
  // A proxy that answers 407 makes this 407, although response_ exists and was never fed.
  if (tunnelResponse_ && tunnelResponse_->StatusCode() != 200)
    return tunnelResponse_->StatusCode();
  return response_ ? response_->StatusCode() : 0;
}

const char* WMHTTPRequestSock::GetResponseData() const { return response_ ? response_->Body().data() : ""; }

size_t WMHTTPRequestSock::GetResponseLength() const { return response_ ? response_->Body().size() : 0; }

// The loopback name needs no lookup; other names are resolved once per request object.
bool WMHTTPRequestSock::Resolve(const std::string& host, in_addr& address) {
  auto cached = nameCache_.find(host);
  if (cached != nameCache_.end() && !cached->second.addresses.empty()) {
    std::memcpy(&address, cached->second.addresses[0].data(), 4);
    return true;
  }
  std::string dotted = host;
  if (host.find_first_not_of("0123456789.") != std::string::npos) {
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, host.c_str(), -1, "localhost", -1) == CSTR_EQUAL) {
      dotted = "127.0.0.1";
    } else {
      const hostent* entry = gethostbyname(host.c_str());
      if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list == nullptr ||
          entry->h_addr_list[0] == nullptr) {
        SetLastError(kUnknownHost);
        return false;
      }
      // Windows Sockets owns the entry and may overwrite it at the next lookup, so the cache keeps
      // a copy. Failed lookups are not stored.
      WMHostEnt& stored = nameCache_[host] = WMHostEnt(*entry);
      std::memcpy(&address, stored.addresses[0].data(), 4);
      return true;
    }
  }
  unsigned long value = inet_addr(dotted.c_str());
  if (value == INADDR_NONE) {
    SetLastError(kUnknownHost);
    return false;
  }
  address.s_addr = value;
  return true;
}

bool WMHTTPRequestSock::Request(int port, const std::string& method, const std::string& host,
                                const std::string& path, const std::string& query, const std::string& headerText,
                                const std::string& body) {
  if (!Started())
    return false;
  // Leftovers must go before connecting: old queued bytes would be sent on the new connection, and
  // a requestSent_ still true would hold the new request back.
  DiscardQueue();
  response_ = std::make_unique<HttpResponse>(limits_);
  tunnelResponse_.reset();
  tls_.reset();
  requestSent_ = false;
  if (port < 1)
    port = defaultPort_;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  if (!Resolve(host, address.sin_addr))
    return false;
  method_ = method;
  target_ = RequestTarget(path, query);
  headers_ = headerText;
  body_ = body;
  if (!Connect(address))
    return false;
  // Connect also succeeds when the peer merely closes, so completeness is judged here. A close in
  // mid-handshake gives kTruncatedAnswer (38), as the response was fed nothing that could break
  // it.
  if (phase_ != Phase::Exchange || !response_->Finish()) {
    SetLastError(response_->Broken() ? kBrokenAnswer : kTruncatedAnswer);
    return false;
  }
  return true;
}

bool WMHTTPRequestSock::OnConnect() {
  if (!tunnelTarget_.empty()) {
    phase_ = Phase::Tunnel;
    tunnelResponse_ = std::make_unique<HttpResponse>(limits_);
    std::string connect = ComposeRequest("CONNECT", tunnelTarget_, 1, 0, tunnelHeaders_, std::string());
    bool sent = Send(connect.data(), connect.size());
    SecureZeroMemory(&connect[0], connect.size());
    // Send only records the error; without Fail, this false would count as a normal end.
    return sent ? true : Fail(GetLastError());
  }
  if (!tlsServerName_.empty())
    return StartTls(nullptr, 0);
  phase_ = Phase::Exchange;
  return true;
}

// The request goes out once, on the first chance to write after the connection (or the TLS
// handshake) is ready, however many write notifications follow.
bool WMHTTPRequestSock::OnWrite() {
  if (phase_ == Phase::Exchange && !requestSent_)
    return SendRequest();
  return true;
}

bool WMHTTPRequestSock::SendRequest() {
  // Set before sending because Send may queue part of the request; the queue delivers that part,
  // and a second call would repeat the whole.
  requestSent_ = true;
  std::string request = ComposeRequest(method_, target_, 1, 0, headers_, body_);
  bool sent;
  if (tls_) {
    std::string records;
    sent = tls_->Encrypt(request, records) && Send(records.data(), records.size());
  } else {
    sent = Send(request.data(), request.size());
  }
  SecureZeroMemory(&request[0], request.size());
  // The TLS status comes first: when Encrypt fails, Send is not called and sets no socket error.
  return sent ? true : Fail(tls_ && tls_->Status() != 0 ? tls_->Status() : GetLastError());
}

bool WMHTTPRequestSock::SendTls(const std::string& out) {
  return out.empty() || Send(out.data(), out.size()) || Fail(GetLastError());
}

// early holds bytes read together with the end of the proxy's answer; a direct connection has
// none. They are fed only after the first record is sent or queued.
bool WMHTTPRequestSock::StartTls(const char* early, size_t size) {
  phase_ = Phase::Handshake;
  tls_ = std::make_unique<SchannelClient>();
  std::string out;
  if (!tls_->Start(tlsServerName_, out))
    return Fail(tls_->Status());
  if (!SendTls(out))
    return false;
  return size == 0 || TakeHandshake(early, size);
}

bool WMHTTPRequestSock::OnRead() {
  int count = 0;
  if (!Receive(receiveBlock_.data(), static_cast<int>(receiveBlock_.size()), count))
    return Fail(GetLastError());  // never success with what arrived before the error
  if (count == 0)
    return true;
  switch (phase_) {
    case Phase::Tunnel: return TakeTunnelAnswer(receiveBlock_.data(), static_cast<size_t>(count));
    case Phase::Handshake: return TakeHandshake(receiveBlock_.data(), static_cast<size_t>(count));
    case Phase::Exchange: break;
  }
  if (!tls_)
    return TakeAnswer(receiveBlock_.data(), static_cast<size_t>(count));
  std::string plain;
  bool closed = false;
  if (!tls_->Decrypt(receiveBlock_.data(), static_cast<size_t>(count), plain, closed))
    return Fail(tls_->Status());
  // Answers from Decrypt go out first, then the plain bytes are taken, and only then does closed
  // end the loop, so the last bytes of an answer are kept.
  return SendTls(tls_->TakePendingOutput()) && TakeAnswer(plain.data(), plain.size()) && !closed;
}

bool WMHTTPRequestSock::TakeTunnelAnswer(const char* data, size_t size) {
  if (!tunnelResponse_->Feed(data, size))
    return Fail(kBrokenAnswer);
  if (!tunnelResponse_->HeadComplete())
    return true;
  if (tunnelResponse_->StatusCode() != 200)
    return Fail(kTunnelRefused);
  // What follows the proxy's answer already belongs to the server's TLS handshake.
  std::string early = tunnelResponse_->Body();
  return StartTls(early.data(), early.size());
}

bool WMHTTPRequestSock::TakeHandshake(const char* data, size_t size) {
  std::string out;
  SchannelClient::Step step = tls_->Handshake(data, size, out);
  // Sent before the step is examined, so records appended by a failed or finished handshake still
  // go out.
  if (!SendTls(out))
    return false;
  if (step == SchannelClient::Step::Failed)
    return Fail(tls_->Status());
  if (step == SchannelClient::Step::Continue)
    return true;
  phase_ = Phase::Exchange;
  // Windows Sockets signals writing again only after a send would have blocked, so waiting for
  // OnWrite here could stall.
  if (!SendRequest())
    return false;
  std::string plain;
  bool closed = false;
  // Bytes that followed the last handshake record are already in the session and no read
  // notification will announce them again; this call without new data takes them out.
  if (!tls_->Decrypt(nullptr, 0, plain, closed))
    return Fail(tls_->Status());
  return SendTls(tls_->TakePendingOutput()) && TakeAnswer(plain.data(), plain.size()) && !closed;
}

// A handler's false ends the exchange: a whole answer needs no close from the server.
bool WMHTTPRequestSock::TakeAnswer(const char* data, size_t size) {
  if (!response_->Feed(data, size))
    return Fail(kBrokenAnswer);
  return !response_->Complete();
}
