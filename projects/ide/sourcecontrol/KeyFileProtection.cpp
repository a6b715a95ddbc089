// Password protection on Linux: AES-256-GCM under a per-user secret key.
//
// The key is 32 random bytes in the connector's configuration folder (UserConfigFolder.h), file
// svn-credentials.key, created by the first protection with mode 0600 in a folder of mode 0700. A key file that anyone but its
// owner could read or replace is not used. Stored form: Base64 of nonce (12) | ciphertext | tag (16).
#include "PasswordProtection.h"
#include "UserConfigFolder.h"

#include <errno.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace vcs {

// KeyFileRetirement.cpp compares an entry's pass type with this text to find entries to move, and
// ProxySettings.cpp appends it to an option name, so changing it would orphan passwords already
// stored.
const char* const kProtectedPassType = "zv-keyfile";

namespace {

namespace fs = std::filesystem;

constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;
using Key = std::array<unsigned char, kKeySize>;
// Bound into the tag as additional data by both protectPassword and unprotectPassword. Its sizeof
// counts the closing NUL, so changing a single byte here makes every stored password fail its tag
// check.
constexpr unsigned char kContext[] = "zolvar svn credential v1";

// Checks the open descriptor and not the path, so the file that passes is the same one that is
// read. A short read counts as failure.
bool readKey(int fd, Key& key) {
  struct stat st {};
  // The mask 077 covers the group and other bits: mode 0600 gives 0 and passes, 0640 leaves 040
  // and is refused. The exact size check also turns away a key file that was only partly written.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0 ||
      st.st_size != static_cast<off_t>(kKeySize))
    return false;
  return read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
}

constexpr const char* kKeyFile = "svn-credentials.key";

// Only protecting makes the key; unprotecting without one fails, so that a read never leaves a
// new key behind.
bool loadKey(Key& key, bool create) {
  fs::path folder = create ? privateConfigFolder() : userConfigFolder();
  if (folder.empty())
    return false;
  fs::path file = folder / kKeyFile;
  // With O_NOFOLLOW a symbolic link in the file's place fails with an error other than ENOENT, so
  // it does not lead into the creation branch below.
  int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
      return false;
    // O_EXCL lets just one of several processes create the file. The others get EEXIST and drop
    // their own random key for the one on disk, since two keys in use would leave one side's
    // passwords undecipherable.
    fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
      // close can report a write error that write itself did not, so the new key counts only when
      // both succeed.
      bool closed = close(fd) == 0;
      if (written && closed)
        return true;
      // A partial file left here would block the scheme for good: readKey refuses its size, and
      // O_EXCL refuses to create over it.
      unlink(file.c_str());
      return false;
    }
    if (errno != EEXIST)
      return false;
    fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);  // another process made it first
  }
  if (fd < 0)
    return false;
  bool ok = readKey(fd, key);
  close(fd);
  return ok;
}

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

std::string base64(const std::vector<unsigned char>& bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte that the resize drops. An
  // empty password gives 28 bytes, so 4 * (30 / 3) + 1 = 41 bytes are reserved and 40 characters
  // kept.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::vector<unsigned char>> unbase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0)
    return std::nullopt;
  std::vector<unsigned char> out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0)
    return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes. For 28 original bytes the 40 characters
  // end in "==" and decode to 30, so 2 must come off; otherwise the tag would be looked for in the
  // wrong place.
  size_t padding = text.back() == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace

// Fills one buffer in the stored order of nonce, ciphertext and tag, then encodes it. `stored` is
// assigned only when every step succeeded, so on failure the caller's text is unchanged.
bool protectPassword(const std::string& utf8, std::string& stored) {
  Key key{};
  if (!loadKey(key, true))
    return false;
  std::vector<unsigned char> out(kNonceSize + utf8.size() + kTagSize);
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  // The nonce is drawn anew on each call because GCM must not repeat one under the same key; the
  // same password therefore gives a different text each time. The update with a null output only
  // authenticates kContext. GCM ciphertext is as long as its input, so the tag starts right after
  // utf8.size() bytes.
  bool ok = ctx && RAND_bytes(out.data(), kNonceSize) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &n, kContext, sizeof kContext) == 1 &&
            EVP_EncryptUpdate(ctx.get(), out.data() + kNonceSize, &n,
                              reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceSize + n, &n) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out.data() + kNonceSize + utf8.size()) == 1;
  key.fill(0);
  if (ok)
    stored = base64(out);
  return ok;
}

bool unprotectPassword(const std::string& stored, std::string& utf8) {
  std::optional<std::vector<unsigned char>> bytes = unbase64(stored);
  // At least 28 bytes are needed, which keeps the subtraction below from wrapping. Exactly 28
  // means an empty password, and 36 a password of 8 bytes.
  if (!bytes || bytes->size() < kNonceSize + kTagSize)
    return false;
  Key key{};
  if (!loadKey(key, false))
    return false;
  size_t length = bytes->size() - kNonceSize - kTagSize;
  std::string plain(length, '\0');
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  // Mirrors the steps of protectPassword. The tag has to be set before EVP_DecryptFinal_ex, which
  // is the call that verifies it; until that returns 1 the text in `plain` is unverified and must
  // not reach the caller.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &n, kContext, sizeof kContext) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n,
                              bytes->data() + kNonceSize, static_cast<int>(length)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                                bytes->data() + kNonceSize + length) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &n) == 1;
  key.fill(0);
  if (ok)
    utf8 = std::move(plain);
  else
    OPENSSL_cleanse(plain.data(), plain.size());  // a failed tag check still left the deciphered text here
  return ok;
}

// lstat only asks whether something has that name, even a dangling link; whether the key is usable
// is decided later by readKey.
bool protectionKeyExists() {
  fs::path folder = userConfigFolder();
  struct stat st {};
  return !folder.empty() && lstat((folder / kKeyFile).c_str(), &st) == 0;
}

// errno is looked at only after unlink has failed, and a file that was already missing counts as
// removed. Without a configuration folder the answer is false.
bool removeProtectionKey() {
  fs::path folder = userConfigFolder();
  return !folder.empty() && (unlink((folder / kKeyFile).c_str()) == 0 || errno == ENOENT);
}

}  // namespace vcs
