// What the wrapper reads from a certificate and does with its key: the record's six texts, the
// checks for code signing, the import into a named key container and new strong-name keys.
#include <vector>

#include "CertificateStore.h"

namespace {

// Both character types are 16 bits wide on Windows, so only the pointer's type changes.
const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// Copies at most 511 characters and ends the text.
void put(char16_t (&field)[512], std::u16string_view text) {
  // 511 leaves the last of the 512 places for the closing zero.
  const size_t count = text.size() < 511 ? text.size() : 511;
  text.copy(field, count);
  field[count] = 0;
}

// With flags 0 this is the subject's name, with CERT_NAME_ISSUER_FLAG the issuer's.
std::u16string nameOf(PCCERT_CONTEXT certificate, DWORD flags) {
  wchar_t buffer[512] = {};
  CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, flags, nullptr, buffer, 512);
  return reinterpret_cast<const char16_t*>(buffer);
}

// "yyyy-mm-dd hh:mm:ss" in universal time.
std::u16string timeText(const FILETIME& time) {
  SYSTEMTIME t{};
  FileTimeToSystemTime(&time, &t);
  const int parts[] = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
  // The closing 0 stands for no separator after the seconds.
  const char16_t separators[] = {u'-', u'-', u' ', u':', u':', 0};
  std::u16string text;
  for (int i = 0; i < 6; ++i) {
    const int width = i == 0 ? 4 : 2;
    std::u16string digits;
    // Takes digits from the low end and puts each in front, always filling the width: month 7
    // gives "7", then "07".
    for (int n = parts[i], w = 0; w < width; ++w, n /= 10)
      digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    text += digits;
    if (separators[i])
      text += separators[i];
  }
  return text;
}

struct UsageName {
  BYTE Bit;
  const char16_t* Name;
};
// The order here is the order of the names in the record's text. All these bits lie in the first
// key usage byte, the only one DescribeCertificate reads.
constexpr UsageName kUsages[] = {
    {CERT_DIGITAL_SIGNATURE_KEY_USAGE, u"Digital Signature"}, {CERT_NON_REPUDIATION_KEY_USAGE, u"Non-Repudiation"},
    {CERT_KEY_ENCIPHERMENT_KEY_USAGE, u"Key Encipherment"},   {CERT_DATA_ENCIPHERMENT_KEY_USAGE, u"Data Encipherment"},
    {CERT_KEY_AGREEMENT_KEY_USAGE, u"Key Agreement"},         {CERT_KEY_CERT_SIGN_KEY_USAGE, u"Certificate Signing"},
    {CERT_CRL_SIGN_KEY_USAGE, u"CRL Signing"},
};

// The key's exported private blob, or empty; the caller wipes it.
std::vector<BYTE> privateKeyBlob(HCRYPTKEY key) {
  // The first call only asks for the size. A key that may not be exported fails here, and the
  // caller sees an empty blob.
  DWORD size = 0;
  if (!CryptExportKey(key, 0, PRIVATEKEYBLOB, 0, nullptr, &size) || size < sizeof(BLOBHEADER))
    return {};
  std::vector<BYTE> blob(size);
  if (!CryptExportKey(key, 0, PRIVATEKEYBLOB, 0, blob.data(), &size))
    return {};
  // The second call may write fewer bytes than the first one announced.
  blob.resize(size);
  return blob;
}

// SecureZeroMemory is used because a plain memset just before the memory is freed may be optimized
// away.
void wipe(std::vector<BYTE>& blob) {
  if (!blob.empty())
    SecureZeroMemory(blob.data(), blob.size());
}

}  // namespace

std::int32_t DescribeCertificate(PCCERT_CONTEXT certificate, bool forSigning, ZVCertificateRecord& record,
                                 std::u16string& error) {
  // Cleared first, so that no text of an earlier certificate remains when a later step fails. The
  // texts are filled in before the signing checks, so a refused certificate is still described.
  record = ZVCertificateRecord{};
  BYTE hash[20] = {};
  DWORD hashSize = sizeof(hash);
  if (!CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, hash, &hashSize)) {
    error = SystemMessage(GetLastError());
    return ZVCryptoFailed;
  }
  std::u16string hex;
  // High half first: the byte 0xA7 adds "A7", and the 20 bytes give 40 capital digits, a form
  // FindCertificate accepts.
  for (DWORD i = 0; i < hashSize; ++i) {
    hex += u"0123456789ABCDEF"[hash[i] >> 4];
    hex += u"0123456789ABCDEF"[hash[i] & 15];
  }
  put(record.HashCode, hex);
  put(record.IssueBy, nameOf(certificate, CERT_NAME_ISSUER_FLAG));
  put(record.IssueTo, nameOf(certificate, 0));
  put(record.ValidFrom, timeText(certificate->pCertInfo->NotBefore));
  put(record.ValidTo, timeText(certificate->pCertInfo->NotAfter));
  BYTE usage = 0;
  // FALSE also comes back when the certificate has no key usage extension; it then counts as
  // unrestricted and is shown as All.
  const bool restricted =
      CertGetIntendedKeyUsage(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, certificate->pCertInfo, &usage, 1) != FALSE;
  std::u16string usages;
  // With a usage of 0xA0 (0x80 and 0x20) the text is "Digital Signature, Key Encipherment". The
  // text built for an unrestricted certificate is dropped below in favour of All.
  for (const UsageName& u : kUsages)
    if (!restricted || (usage & u.Bit))
      usages += (usages.empty() ? u"" : u", ") + std::u16string(u.Name);
  put(record.KeyUsages, restricted ? usages : u"All");
  if (!forSigning)
    return ZVCryptoOk;
  DWORD size = 0;
  // Asks only whether the property exists; the key itself isn't opened here.
  if (!CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) {
    error = u"The certificate has no private key.";
    return ZVCryptoNoPrivateKey;
  }
  if (restricted && !(usage & CERT_DIGITAL_SIGNATURE_KEY_USAGE)) {
    error = u"The certificate's key may not make digital signatures.";
    return ZVCryptoNotForSigning;
  }
  // The answer is -1 before the period and 1 after it, so a certificate that isn't valid yet also
  // gets ZVCryptoExpired.
  if (CertVerifyTimeValidity(nullptr, certificate->pCertInfo) != 0) {
    error = u"The certificate is not valid at this time.";
    return ZVCryptoExpired;
  }
  return ZVCryptoOk;
}

std::int32_t ImportIntoContainer(PCCERT_CONTEXT certificate, const char16_t* container, std::u16string& error) {
  HCRYPTPROV source = 0;
  DWORD keySpec = 0;
  BOOL release = FALSE;
  // The silent flag keeps the provider from showing a window. `release` tells whether this
  // function owns the handle and has to release it.
  if (!CryptAcquireCertificatePrivateKey(certificate, CRYPT_ACQUIRE_SILENT_FLAG, nullptr, &source, &keySpec, &release)) {
    error = SystemMessage(GetLastError());
    return ZVCryptoNoPrivateKey;
  }
  // Wine answers a key slot that names no single key (3); its container then holds the key in
  // one of the two standard slots.
  std::vector<BYTE> blob;
  // The slot the certificate names comes first. The list can repeat a slot, but once a blob is
  // found the later ones are skipped.
  for (DWORD slot : {keySpec, static_cast<DWORD>(AT_SIGNATURE), static_cast<DWORD>(AT_KEYEXCHANGE)}) {
    HCRYPTKEY key = 0;
    if (blob.empty() && CryptGetUserKey(source, slot, &key)) {
      blob = privateKeyBlob(key);
      CryptDestroyKey(key);
    }
  }
  if (release)
    CryptReleaseContext(source, 0);
  if (blob.empty()) {
    error = u"The certificate's private key cannot be exported.";
    return ZVCryptoFailed;
  }
  // Strong-name signing uses the container's signature key.
  reinterpret_cast<BLOBHEADER*>(blob.data())->aiKeyAlg = CALG_RSA_SIGN;
  HCRYPTPROV target = 0;
  // Creating a key set fails if the name is taken, so an old container goes first. The result is
  // ignored because there may be none, and a deleted key set leaves no handle to release. By now
  // the blob is in hand, so a failed export leaves the old container alone.
  CryptAcquireContextW(&target, wide(container), nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
  std::int32_t status = ZVCryptoFailed;
  if (CryptAcquireContextW(&target, wide(container), nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET)) {
    HCRYPTKEY imported = 0;
    // Flags 0 leave out CRYPT_EXPORTABLE, so the key can be used from the container but not
    // exported from it again.
    if (CryptImportKey(target, blob.data(), static_cast<DWORD>(blob.size()), 0, 0, &imported)) {
      CryptDestroyKey(imported);
      status = ZVCryptoOk;
    } else {
      error = SystemMessage(GetLastError());
    }
    CryptReleaseContext(target, 0);
  } else {
    error = SystemMessage(GetLastError());
  }
  wipe(blob);
  return status;
}

std::int32_t WriteStrongNameKey(const char16_t* file, std::u16string& error) {
  HCRYPTPROV provider = 0;
  // CRYPT_VERIFYCONTEXT gives a provider without a stored container, so the new key lives on only
  // in the file.
  if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
    error = SystemMessage(GetLastError());
    return ZVCryptoFailed;
  }
  HCRYPTKEY key = 0;
  std::vector<BYTE> blob;
  // The upper 16 bits carry the key length: 1024 << 16 is 0x04000000. The key must be exportable,
  // or privateKeyBlob would return nothing.
  if (CryptGenKey(provider, AT_SIGNATURE, (1024u << 16) | CRYPT_EXPORTABLE, &key)) {
    blob = privateKeyBlob(key);
    CryptDestroyKey(key);
  }
  CryptReleaseContext(provider, 0);
  if (blob.empty()) {
    error = SystemMessage(GetLastError());
    return ZVCryptoFailed;
  }
  std::int32_t status = ZVCryptoFailed;
  // CREATE_ALWAYS replaces an existing key file, and share mode 0 keeps others from opening it
  // while it is written.
  HANDLE handle = CreateFileW(wide(file), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    if (WriteFile(handle, blob.data(), static_cast<DWORD>(blob.size()), &written, nullptr) && written == blob.size())
      status = ZVCryptoOk;
    else
      error = SystemMessage(GetLastError());
    // Closed before the delete, because the handle was opened without sharing and would block it.
    // A partly written key file isn't kept.
    CloseHandle(handle);
    if (status != ZVCryptoOk)
      DeleteFileW(wide(file));
  } else {
    error = SystemMessage(GetLastError());
  }
  wipe(blob);
  return status;
}
