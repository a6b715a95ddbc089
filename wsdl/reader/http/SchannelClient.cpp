/*
 * Runs the client side of TLS through Schannel on byte strings alone; the caller moves the bytes
 * over the network. Start yields the first handshake message, Handshake is fed the server's
 * answers until it returns Done or Failed, and only after Done may Encrypt and Decrypt be used,
 * since they need the finished context and Encrypt the sizes read at that point. incoming_ carries
 * unread bytes from call to call and from the handshake into Decrypt. status_ keeps the code of a
 * failure.
 */
#include "SchannelClient.h"

#include <algorithm>

#include <wincrypt.h>

#include <vector>

namespace {

// ISC_REQ_ALLOCATE_MEMORY makes Schannel allocate the output tokens, which is why each must be
// released with FreeContextBuffer. ISC_REQ_MANUAL_CRED_VALIDATION leaves the certificate to
// CheckServerCertificate.
constexpr DWORD kContextFlags = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                                ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM | ISC_REQ_MANUAL_CRED_VALIDATION;

std::wstring Widened(const std::string& text) {
  // Host names are checked ASCII text before they come here.
  return std::wstring(text.begin(), text.end());
}

void AppendToken(SecBuffer& token, std::string& out) {
  if (token.pvBuffer != nullptr) {
    out.append(static_cast<const char*>(token.pvBuffer), token.cbBuffer);
    FreeContextBuffer(token.pvBuffer);
    token.pvBuffer = nullptr;
  }
}

}  // namespace

SchannelClient::SchannelClient() {
  SecInvalidateHandle(&credentials_);
  SecInvalidateHandle(&context_);
}

// The flags record what was really acquired, so an object whose Start failed halfway frees only
// that; the context goes before the credentials it was made with.
SchannelClient::~SchannelClient() {
  if (haveContext_)
    DeleteSecurityContext(&context_);
  if (haveCredentials_)
    FreeCredentialsHandle(&credentials_);
}

bool SchannelClient::Start(const std::string& serverName, std::string& out) {
  // Kept as a member because each later handshake call and the certificate check pass the name
  // again.
  serverName_ = Widened(serverName);
  SCHANNEL_CRED settings = {};
  settings.dwVersion = SCHANNEL_CRED_VERSION;
  // The certificate is checked here after the handshake, against the name asked for.
  settings.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
  TimeStamp expiry;
  SECURITY_STATUS status = AcquireCredentialsHandleW(nullptr, const_cast<wchar_t*>(UNISP_NAME_W), SECPKG_CRED_OUTBOUND,
                                                     nullptr, &settings, nullptr, nullptr, &credentials_, &expiry);
  if (status != SEC_E_OK) {
    status_ = status;
    return false;
  }
  haveCredentials_ = true;
  SecBuffer token = {0, SECBUFFER_TOKEN, nullptr};
  SecBufferDesc output = {SECBUFFER_VERSION, 1, &token};
  ULONG attributes = 0;
  // The first call has no context and no input; it creates context_ and the token that opens the
  // handshake, so SEC_I_CONTINUE_NEEDED is the expected result and any other ends the attempt.
  status = InitializeSecurityContextW(&credentials_, nullptr, &serverName_[0], kContextFlags, 0, 0, nullptr, 0,
                                      &context_, &output, &attributes, &expiry);
  if (status != SEC_I_CONTINUE_NEEDED) {
    status_ = status;
    if (token.pvBuffer)
      FreeContextBuffer(token.pvBuffer);
    return false;
  }
  haveContext_ = true;
  AppendToken(token, out);
  return true;
}

SchannelClient::Step SchannelClient::Handshake(const char* data, size_t size, std::string& out) {
  incoming_.append(data, size);
  return Continue(out);
}

SchannelClient::Step SchannelClient::Continue(std::string& out) {
  // One block may hold several handshake messages, or part of one, so the loop runs until the
  // bytes are used up or a message is incomplete.
  while (!incoming_.empty()) {
    SecBuffer in[2] = {{static_cast<ULONG>(incoming_.size()), SECBUFFER_TOKEN, &incoming_[0]},
                       {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc input = {SECBUFFER_VERSION, 2, in};
    SecBuffer token = {0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc output = {SECBUFFER_VERSION, 1, &token};
    ULONG attributes = 0;
    TimeStamp expiry;
    SECURITY_STATUS status = InitializeSecurityContextW(&credentials_, &context_, &serverName_[0], kContextFlags, 0,
                                                        0, &input, 0, nullptr, &output, &attributes, &expiry);
    if (status == SEC_E_INCOMPLETE_MESSAGE) {
      if (token.pvBuffer)
        FreeContextBuffer(token.pvBuffer);
      return Step::Continue;
    }
    AppendToken(token, out);  // an alert that ends a failed handshake goes out too
    if (status != SEC_E_OK && status != SEC_I_CONTINUE_NEEDED) {
      status_ = status;
      return Step::Failed;
    }
    // Extra bytes are the unread tail: with 500 bytes held and 120 extra, the first 380 go. After
    // the last handshake message the tail is application data, which Decrypt picks up.
    if (in[1].BufferType == SECBUFFER_EXTRA && in[1].cbBuffer > 0 && in[1].cbBuffer <= incoming_.size())
      incoming_.erase(0, incoming_.size() - in[1].cbBuffer);
    else
      incoming_.clear();
    if (status == SEC_E_OK) {
      // Checked before Done is returned, so that a caller waiting for Done sends no request to a
      // server that failed the check.
      if (!CheckServerCertificate())
        return Step::Failed;
      status = QueryContextAttributesW(&context_, SECPKG_ATTR_STREAM_SIZES, &sizes_);
      if (status != SEC_E_OK) {
        status_ = status;
        return Step::Failed;
      }
      return Step::Done;
    }
  }
  return Step::Continue;
}

bool SchannelClient::CheckServerCertificate() {
  PCCERT_CONTEXT certificate = nullptr;
  SECURITY_STATUS status = QueryContextAttributesW(&context_, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &certificate);
  if (status != SEC_E_OK || certificate == nullptr) {
    status_ = status != SEC_E_OK ? status : SEC_E_CERT_UNKNOWN;
    return false;
  }
  char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
  LPSTR usages[] = {serverAuth};
  CERT_CHAIN_PARA chainPara = {};
  chainPara.cbSize = sizeof chainPara;
  chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_OR;
  chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
  chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
  PCCERT_CHAIN_CONTEXT chain = nullptr;
  bool accepted = false;
  // The store attached to the certificate holds the other certificates the server sent, which may
  // be needed to reach a root.
  if (CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &chainPara, 0, nullptr,
                              &chain)) {
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl = {};
    ssl.cbSize = sizeof ssl;
    ssl.dwAuthType = AUTHTYPE_SERVER;
    ssl.pwszServerName = &serverName_[0];
    CERT_CHAIN_POLICY_PARA policy = {};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &ssl;
    CERT_CHAIN_POLICY_STATUS result = {};
    result.cbSize = sizeof result;
    // The return value only says that the check could be carried out; the verdict is in dwError,
    // where 0 means accepted.
    if (CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &result))
      status_ = static_cast<long>(result.dwError);
    else
      status_ = static_cast<long>(GetLastError());
    // The chain's own errors count too: some chain engines let a chain that stops short of any
    // root (a certificate from an unknown CA) pass the SSL policy.
    DWORD chainErrors = chain->TrustStatus.dwErrorStatus &
                        ~static_cast<DWORD>(CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION);
    // The policy's own error is kept when there is one; a chain error only replaces a 0.
    if (status_ == 0 && chainErrors != 0)
      status_ = static_cast<long>(chainErrors & CERT_TRUST_IS_PARTIAL_CHAIN ? CERT_E_CHAINING : CERT_E_UNTRUSTEDROOT);
    accepted = status_ == 0;
    CertFreeCertificateChain(chain);
  } else {
    status_ = static_cast<long>(GetLastError());
  }
  CertFreeCertificateContext(certificate);
  return accepted;
}

bool SchannelClient::Encrypt(const std::string& plain, std::string& out) {
  size_t at = 0;
  // Runs once even for empty text, giving one record without data. With a maximum of 16384, 40000
  // bytes become records of 16384, 16384 and 7232.
  do {
    size_t take = std::min<size_t>(plain.size() - at, sizes_.cbMaximumMessage);
    // Header, data and trailer lie side by side because EncryptMessage works in place and the
    // record is sent as one run.
    std::vector<char> record(sizes_.cbHeader + take + sizes_.cbTrailer);
    std::copy(plain.data() + at, plain.data() + at + take, record.begin() + sizes_.cbHeader);
    SecBuffer buffers[4] = {{sizes_.cbHeader, SECBUFFER_STREAM_HEADER, record.data()},
                            {static_cast<ULONG>(take), SECBUFFER_DATA, record.data() + sizes_.cbHeader},
                            {sizes_.cbTrailer, SECBUFFER_STREAM_TRAILER, record.data() + sizes_.cbHeader + take},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc message = {SECBUFFER_VERSION, 4, buffers};
    SECURITY_STATUS status = EncryptMessage(&context_, 0, &message, 0);
    if (status != SEC_E_OK) {
      status_ = status;
      return false;
    }
    // The buffer sizes are read back, as the trailer may come out shorter than the room reserved.
    out.append(record.data(), buffers[0].cbBuffer + buffers[1].cbBuffer + buffers[2].cbBuffer);
    at += take;
  } while (at < plain.size());
  return true;
}

bool SchannelClient::Decrypt(const char* data, size_t size, std::string& plain, bool& closed) {
  incoming_.append(data, size);
  while (!incoming_.empty() && !closed) {
    SecBuffer buffers[4] = {{static_cast<ULONG>(incoming_.size()), SECBUFFER_DATA, &incoming_[0]},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc message = {SECBUFFER_VERSION, 4, buffers};
    SECURITY_STATUS status = DecryptMessage(&context_, &message, 0, nullptr);
    // Part of a record is no error: it waits in incoming_ for the next call.
    if (status == SEC_E_INCOMPLETE_MESSAGE)
      return true;
    if (status == SEC_I_CONTEXT_EXPIRED) {
      closed = true;
      incoming_.clear();
      return true;
    }
    if (status != SEC_E_OK && status != SEC_I_RENEGOTIATE) {
      status_ = status;
      return false;
    }
    size_t extra = 0;
    // DecryptMessage decrypts in place, so the data must be copied out before incoming_ is
    // changed; an extra buffer counts the bytes that follow this record.
    for (const SecBuffer& buffer : buffers) {
      if (buffer.BufferType == SECBUFFER_DATA && buffer.pvBuffer != nullptr)
        plain.append(static_cast<const char*>(buffer.pvBuffer), buffer.cbBuffer);
      else if (buffer.BufferType == SECBUFFER_EXTRA)
        extra = buffer.cbBuffer;
    }
    incoming_.erase(0, incoming_.size() - std::min(extra, incoming_.size()));
    // TLS 1.3 sends session tickets and key updates after the handshake; Schannel hands them
    // back to the handshake function, whose answer (if any) the caller sends.
    if (status == SEC_I_RENEGOTIATE && Continue(pendingOutput_) == Step::Failed)
      return false;
  }
  return true;
}
