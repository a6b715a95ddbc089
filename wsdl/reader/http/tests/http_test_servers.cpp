/*
 * Gives the tests access to the running servers and prepares the user's machine state for them.
 * TestServers reads name and value pairs from a file in the state folder and builds ports,
 * locations and paths from them. ProxyRegistry and TrustedTestCa change the current user's
 * registry and root certificate store when used, and their destructors remove the entries again,
 * so they must outlive the fetches that depend on them.
 */
#include "http_test_servers.h"

#include "host/cipherhost.h"

#include <wincrypt.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// http_exchange_test.cpp spells out the same path to delete one value, so the two must change
// together.
const wchar_t kProxyKey[] = L"Software\\Quentor\\Zolvar\\17.0\\ProxyServer";

// Decodes in two calls, the first only to learn the size. Text that cannot be decoded gives an
// empty vector.
std::vector<BYTE> PemToDer(const std::string& pem) {
  DWORD size = 0;
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr))
    return {};
  std::vector<BYTE> der(size);
  CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr);
  der.resize(size);
  return der;
}

}  // namespace

// Without the variable or the file, values_ stays empty and Ready returns false, which makes the
// fixture skip its tests.
TestServers::TestServers() {
  const char* state = std::getenv("ZV_HTTP_TEST_STATE");
  if (state == nullptr)
    return;
  state_ = state;
  std::ifstream env(state_ + "\\servers.env");
  std::string line;
  while (std::getline(env, line)) {
    // Splits at the first equals sign, so a value may contain more of them: "A=b=c" stores "b=c"
    // under A.
    size_t eq = line.find('=');
    if (eq != std::string::npos)
      values_[line.substr(0, eq)] = line.substr(eq + 1);
  }
}

// "HTTP" looks up HTTP_PORT; an unknown name gives 0.
int TestServers::Port(const std::string& name) const { return std::atoi(Value(name + "_PORT").c_str()); }

std::string TestServers::Value(const std::string& name) const {
  auto found = values_.find(name);
  return found == values_.end() ? std::string() : found->second;
}

std::string TestServers::Url(const char* scheme, const char* host, const std::string& portName,
                             const std::string& path) const {
  return std::string(scheme) + "://" + host + ":" + std::to_string(Port(portName)) + path;
}

// Reads in binary mode, so the bytes can be compared with a fetched document. A file that cannot
// be opened reads as empty.
std::string TestServers::ReadFile(const std::string& name) const {
  std::ifstream file(Path(name), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Clears values left by a run that ended early. All objects of this type share one key, so
// creating a second one also wipes what the first has set.
ProxyRegistry::ProxyRegistry() { RegDeleteTreeW(HKEY_CURRENT_USER, kProxyKey); }

ProxyRegistry::~ProxyRegistry() { RegDeleteTreeW(HKEY_CURRENT_USER, kProxyKey); }

void ProxyRegistry::Set(const wchar_t* name, const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kProxyKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  // Widens byte by byte, which is right for ASCII values only.
  std::wstring wide(value.begin(), value.end());
  // The size is in bytes and includes the terminating zero: "YES" takes (3 + 1) * 2 = 8.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                 static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// Stores the password as the IDE does: encrypted by the cipher service, in its text form.
void ProxyRegistry::SetEncryptedPassword(const std::u16string& password) {
  ZVCipherService* service = nullptr;
  if (ZVCreateCipherService(&service, nullptr, 0) != ZV_OK)
    return;
  // Null from the start, because the Free calls below are reached even when a step fails.
  std::uint8_t* block = nullptr;
  std::uint32_t length = 0;
  char16_t* text = nullptr;
  if (service->Encrypt(password.c_str(), &block, &length) == ZV_OK &&
      service->BlockToText(block, length, &text) == ZV_OK) {
    std::string stored;
    for (const char16_t* c = text; *c; ++c)
      stored += static_cast<char>(*c);
    Set(L"PassWord", stored);
    Set(L"Encryption", "Yes");
  }
  // Both buffers came from the service, so they go back to it before it is released.
  service->Free(block);
  service->Free(text);
  service->Release();
}

TrustedTestCa::TrustedTestCa(const std::string& pem) : pem_(pem) {
  std::vector<BYTE> der = PemToDer(pem_);
  HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
  if (root == nullptr || der.empty())
    return;
  // Replacing an existing entry lets the call succeed when an earlier run left the certificate
  // behind.
  added_ = CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                            CERT_STORE_ADD_REPLACE_EXISTING, nullptr) != FALSE;
  CertCloseStore(root, 0);
}

TrustedTestCa::~TrustedTestCa() {
  std::vector<BYTE> der = PemToDer(pem_);
  HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
  if (root == nullptr)
    return;
  PCCERT_CONTEXT ca = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
  if (ca != nullptr) {
    // Looks up the store's own entry for this certificate, since deletion needs a context that
    // belongs to the store.
    PCCERT_CONTEXT found = CertFindCertificateInStore(root, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, ca, nullptr);
    if (found != nullptr)
      CertDeleteCertificateFromStore(found);  // frees found
    CertFreeCertificateContext(ca);
  }
  CertCloseStore(root, 0);
}
