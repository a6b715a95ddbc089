// Opening a .pfx file: the file is read whole, checked to be a PFX blob, and imported into a
// memory store, which checks its password. The imported private keys land in temporary containers of
// their own, which are deleted when the store is closed, so opening a file leaves no key behind.
#include "CertificateStore.h"

#include <string>
#include <vector>

namespace {

constexpr DWORD kMaxPfxBytes = 1u << 20;  // a certificate file is a few kilobytes

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

bool readFile(const char16_t* file, std::vector<BYTE>& bytes, DWORD& failure) {
  HANDLE handle = CreateFileW(wide(file), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failure = GetLastError();
    return false;
  }
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(handle, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxPfxBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
  }
  failure = ok ? 0 : ERROR_INVALID_DATA;
  CloseHandle(handle);
  return ok;
}

// Deletes the temporary key container a PFX import made for the certificate.
void deleteImportedKey(PCCERT_CONTEXT certificate) {
  DWORD size = 0;
  if (!CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size) || size == 0)
    return;
  std::vector<BYTE> buffer(size);
  if (!CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, buffer.data(), &size))
    return;
  const auto* info = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(buffer.data());
  HCRYPTPROV provider = 0;
  CryptAcquireContextW(&provider, info->pwszContainerName, info->pwszProvName, info->dwProvType,
                       (info->dwFlags & CRYPT_MACHINE_KEYSET) | CRYPT_DELETEKEYSET);
}

}  // namespace

PfxStore::~PfxStore() {
  if (!store_)
    return;
  for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store_, nullptr); c; c = CertEnumCertificatesInStore(store_, c))
    deleteImportedKey(c);
  CertCloseStore(store_, 0);
}

std::int32_t PfxStore::Open(const char16_t* file, const char16_t* password, std::u16string& error) {
  std::vector<BYTE> bytes;
  DWORD failure = 0;
  if (!readFile(file, bytes, failure)) {
    error = SystemMessage(failure);
    return failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND ? ZVCryptoFileNotFound
                                                                              : ZVCryptoCannotOpen;
  }
  CRYPT_DATA_BLOB blob{static_cast<DWORD>(bytes.size()), bytes.data()};
  if (!PFXIsPFXBlob(&blob)) {
    error = u"The file is not a certificate file.";
    return ZVCryptoCannotOpen;
  }
  // The import checks the password itself: a PFX blob it refuses has a missing or wrong password.
  // (PFXVerifyPassword is not asked first: Wine's refuses every password.)
  const wchar_t* secret = password ? wide(password) : L"";
  store_ = PFXImportCertStore(&blob, secret, CRYPT_EXPORTABLE | CRYPT_USER_KEYSET);
  SecureZeroMemory(bytes.data(), bytes.size());
  if (!store_) {
    error = u"The password is missing or wrong.";
    return ZVCryptoCannotOpen;
  }
  return ZVCryptoOk;
}

PCCERT_CONTEXT PfxStore::SigningCertificate() const {
  PCCERT_CONTEXT first = nullptr;
  for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store_, nullptr); c; c = CertEnumCertificatesInStore(store_, c)) {
    DWORD size = 0;
    if (CertGetCertificateContextProperty(c, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) {
      if (first)
        CertFreeCertificateContext(first);
      return c;  // the enumeration's reference passes to the caller
    }
    if (!first)
      first = CertDuplicateCertificateContext(c);
  }
  return first;
}

std::u16string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string message = text ? reinterpret_cast<const char16_t*>(text) : u"";
  LocalFree(text);
  while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' || message.back() == u' '))
    message.pop_back();
  if (message.empty()) {
    const std::string digits = std::to_string(code);
    message = u"Error " + std::u16string(digits.begin(), digits.end());
  }
  return message;
}
