// The wrapper as the property pages call it, against .pfx files made with openssl pkcs12
// (fixtures/: open.pfx without a password, secret.pfx with "secret", encipherment.pfx whose key
// may not sign) and the real Windows crypto API.
#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/cipherbridge.h"

namespace {

// Gives the instance back through the interface's own Destroy instead of delete. Held in a
// unique_ptr, it is also released when a failed ASSERT leaves the test early.
struct WrapperEnd {
  void operator()(ICryptoWrapper* wrapper) const { ICryptoWrapper::Destroy(wrapper); }
};
using Wrapper = std::unique_ptr<ICryptoWrapper, WrapperEnd>;

Wrapper create() { return Wrapper(ICryptoWrapper::CreateInstance()); }

// Widens the path byte by byte, which is right only for ASCII paths.
std::u16string fixture(const char* name) {
  const std::string path = std::string(ZV_TEST_SOURCE_DIR) + "/tests/fixtures/" + name;
  return std::u16string(path.begin(), path.end());
}

// The search is case-sensitive and reads the error text of the wrapper's latest call, so ask
// before calling the wrapper again.
bool mentionsPassword(ICryptoWrapper& wrapper) {
  return std::u16string(wrapper.GetErrorText()).find(u"password") != std::u16string::npos;
}

// Both open.pfx and secret.pfx must give this value, since each successful row below is compared
// with it; it also forms the container name in the import test.
constexpr char16_t kThumbprint[] = u"74A08228B751EABEC5A3B24EC853B0BE23A5F050";

TEST(CipherBridge, OpensCertificateFilesAsTheSignPageExpects) {
  struct Case {
    const char* Name;
    const char* File;
    const char16_t* Password;
    std::int32_t Status;
    bool SaysPassword;
  };
  // "Secret" differs from the right password only in case, so it proves an exact comparison. The
  // row that is no certificate file opens this very source: it can be read but is not a PFX blob,
  // which must not be blamed on the password.
  const Case cases[] = {
      {"no password needed", "open.pfx", nullptr, ZVCryptoOk, false},
      {"password given", "secret.pfx", u"secret", ZVCryptoOk, false},
      {"password missing", "secret.pfx", nullptr, ZVCryptoCannotOpen, true},
      {"password wrong", "secret.pfx", u"Secret", ZVCryptoCannotOpen, true},
      {"key may not sign", "encipherment.pfx", nullptr, ZVCryptoNotForSigning, false},
      {"not a certificate file", "../cipherbridge_test.cpp", nullptr, ZVCryptoCannotOpen, false},
      {"no such file", "missing.pfx", nullptr, ZVCryptoFileNotFound, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new wrapper for each row keeps an error text or an open certificate from reaching the next
    // one.
    Wrapper wrapper = create();
    ASSERT_TRUE(wrapper);
    ZVCertificateRecord record{};
    EXPECT_EQ(wrapper->OpenCertificateFile(fixture(c.File).c_str(), c.Password, &record, 0), c.Status);
    // A bad password and a file of the wrong kind share this status, so only the message tells
    // them apart.
    if (c.Status == ZVCryptoCannotOpen) {
      EXPECT_EQ(mentionsPassword(*wrapper), c.SaysPassword);
    }
    if (c.Status == ZVCryptoOk) {
      EXPECT_EQ(std::u16string(record.HashCode), kThumbprint);
      EXPECT_EQ(std::u16string(record.IssueTo), u"Zolvar Test Signer");
      EXPECT_NE(std::u16string(record.KeyUsages).find(u"Digital Signature"), std::u16string::npos);
    }
  }
}

TEST(CipherBridge, ImportsTheKeyPairIntoANamedSignatureContainer) {
  const std::u16string container = std::u16string(u"ZV_KEY_") + kThumbprint;
  Wrapper wrapper = create();
  // The wrong password is tried first, while no import by this test has made the container yet.
  EXPECT_EQ(wrapper->ImportKeyContainer(fixture("secret.pfx").c_str(), u"wrong", container.c_str()), ZVCryptoCannotOpen);
  ASSERT_EQ(wrapper->ImportKeyContainer(fixture("secret.pfx").c_str(), u"secret", container.c_str()), ZVCryptoOk);
  HCRYPTPROV provider = 0;
  // Flags of 0 open an existing container and never create one, so success shows that the import
  // made it under this name.
  ASSERT_TRUE(CryptAcquireContextW(&provider, reinterpret_cast<const wchar_t*>(container.c_str()), nullptr,
                                   PROV_RSA_FULL, 0));
  HCRYPTKEY key = 0;
  // Asks for the signature key in particular; a pair imported as an exchange key would not be
  // found here.
  EXPECT_TRUE(CryptGetUserKey(provider, AT_SIGNATURE, &key));
  if (key) {
    CryptDestroyKey(key);
  }
  CryptReleaseContext(provider, 0);
  // The container outlives the process, so it is deleted here. With CRYPT_DELETEKEYSET the call
  // hands back no usable handle, and none is released.
  CryptAcquireContextW(&provider, reinterpret_cast<const wchar_t*>(container.c_str()), nullptr, PROV_RSA_FULL,
                       CRYPT_DELETEKEYSET);
}

TEST(CipherBridge, CreatesAStrongNameKeyFileThatImportsAsASignatureKey) {
  wchar_t folder[MAX_PATH] = {};
  wchar_t file[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  // With 0 as its number GetTempFileNameW also creates the file, so the key is written over an
  // existing empty one.
  GetTempFileNameW(folder, L"snk", 0, file);
  Wrapper wrapper = create();
  ASSERT_EQ(wrapper->CreateStrongNameKey(reinterpret_cast<const char16_t*>(file)), ZVCryptoOk);
  HANDLE handle = CreateFileW(file, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  BYTE blob[2048] = {};
  DWORD read = 0;
  ReadFile(handle, blob, sizeof(blob), &read, nullptr);
  CloseHandle(handle);
  DeleteFileW(file);
  // A private key blob starts with a BLOBHEADER, so its type can be read from the first bytes.
  EXPECT_EQ(reinterpret_cast<BLOBHEADER*>(blob)->bType, PRIVATEKEYBLOB);
  HCRYPTPROV provider = 0;
  // CRYPT_VERIFYCONTEXT gives a provider without a stored container, so the trial import leaves no
  // key on the machine.
  ASSERT_TRUE(CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
  HCRYPTKEY key = 0;
  // Passes the number of bytes read, not the buffer size, so the import sees exactly what the file
  // held.
  EXPECT_TRUE(CryptImportKey(provider, blob, read, 0, 0, &key));
  if (key) {
    CryptDestroyKey(key);
  }
  CryptReleaseContext(provider, 0);
  EXPECT_EQ(wrapper->CreateStrongNameKey(u"Z:\\no\\such\\folder\\key.snk"), ZVCryptoFailed);
}

TEST(CipherBridge, ChecksPermissionTextsAndNamesTheSets) {
  Wrapper wrapper = create();
  const char16_t* checked = nullptr;
  // The leading space is deliberate: the text handed back must come without it.
  EXPECT_EQ(wrapper->CheckPermissionXml(u"DnsPermission", u" <IPermission class=\"DnsPermission\" version=\"1\"/>",
                                        &checked),
            ZVCryptoOk);
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(std::u16string(checked), u"<IPermission class=\"DnsPermission\" version=\"1\"/>");
  EXPECT_EQ(wrapper->CheckPermissionXml(u"DnsPermission", u"<IPermission", &checked), ZVCryptoXmlSyntax);
  // The pointer still held the earlier result, so this shows that a failed check sets it to null.
  EXPECT_EQ(checked, nullptr);
  const char16_t* const* names = nullptr;
  const std::int32_t count = wrapper->GetPermissionNames(u"Internet", &names);
  ASSERT_GT(count, 0);
  EXPECT_NE(wrapper->GetPermissionXml(u"Internet", names[0]), nullptr);
  // The names stay valid while each one's text is asked for.
  for (std::int32_t i = 0; i < count; ++i) {
    EXPECT_NE(wrapper->GetPermissionXml(u"Internet", names[i]), nullptr) << i;
  }
  // RegistryPermission is a known permission the Internet set does not grant, and null is the
  // answer for it.
  EXPECT_EQ(wrapper->GetPermissionXml(u"Internet", u"RegistryPermission"), nullptr);
  EXPECT_EQ(wrapper->FindCertificate(u"not a thumbprint"), ZVCryptoBadArgument);
}

}  // namespace
