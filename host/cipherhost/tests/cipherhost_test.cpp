#include "host/cipherhost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ServiceRelease {
  void operator()(ZVCipherService* service) const { service->Release(); }
};
using Service = std::unique_ptr<ZVCipherService, ServiceRelease>;

Service CreateService() {
  ZVCipherService* service = nullptr;
  EXPECT_EQ(ZVCreateCipherService(&service, nullptr, 0), ZV_OK);
  return Service(service);
}

// Encrypts, stores as text, reads the text back and decrypts: what the IDE and a reader of a
// stored password do between them.
std::u16string RoundTrip(ZVCipherService& service, const std::u16string& secret, std::u16string& stored) {
  std::uint8_t* block = nullptr;
  std::uint32_t length = 0;
  EXPECT_EQ(service.Encrypt(secret.c_str(), &block, &length), ZV_OK);
  char16_t* text = nullptr;
  EXPECT_EQ(service.BlockToText(block, length, &text), ZV_OK);
  stored = text ? text : u"";
  service.Free(block);
  service.Free(text);
  std::uint8_t* back = nullptr;
  std::uint32_t backLength = 0;
  EXPECT_EQ(service.TextToBlock(stored.c_str(), &back, &backLength), ZV_OK);
  char16_t* plain = nullptr;
  EXPECT_EQ(service.Decrypt(back, backLength, &plain), ZV_OK);
  std::u16string result = plain ? plain : u"";
  service.Free(back);
  service.Free(plain);
  return result;
}

}  // namespace

TEST(CipherService, StoredTextGivesThePasswordBack) {
  Service service = CreateService();
  ASSERT_TRUE(service);
  const std::u16string secrets[] = {u"secret", u"p\u00e4ss w\u20acrd:with\"quotes'<&>", std::u16string(300, u'x')};
  for (const std::u16string& secret : secrets) {
    std::u16string stored;
    EXPECT_EQ(RoundTrip(*service, secret, stored), secret);
    // The stored form is one line of printable ASCII that survives XML text and registry strings,
    // and does not show the password.
    for (char16_t c : stored)
      EXPECT_TRUE(c > 0x20 && c < 0x7F) << static_cast<int>(c);
    EXPECT_EQ(stored.find(secret), std::u16string::npos);
  }
}

TEST(CipherService, EncryptionIsNotAFixedMapping) {
  Service service = CreateService();
  std::u16string first, second;
  RoundTrip(*service, u"same", first);
  RoundTrip(*service, u"same", second);
  EXPECT_NE(first, second);
}

TEST(CipherService, RefusesForeignTextAndAlteredBlocks) {
  Service service = CreateService();
  std::uint8_t* block = nullptr;
  std::uint32_t length = 0;
  EXPECT_NE(service->TextToBlock(u"", &block, &length), ZV_OK);
  EXPECT_NE(service->TextToBlock(u"not base64 at all!", &block, &length), ZV_OK);
  EXPECT_EQ(block, nullptr);

  ASSERT_EQ(service->Encrypt(u"secret", &block, &length), ZV_OK);
  block[length - 1] ^= 0x55;  // in the signature that guards the encrypted data
  char16_t* plain = nullptr;
  EXPECT_NE(service->Decrypt(block, length, &plain), ZV_OK);
  EXPECT_EQ(plain, nullptr);
  service->Free(block);

  static const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_NE(service->Decrypt(junk, sizeof junk, &plain), ZV_OK);
  EXPECT_NE(service->Decrypt(nullptr, 0, &plain), ZV_OK);
  service->Free(nullptr);
}
