// Password protection on Windows: Subversion's "wincrypt" form, so Subversion reads these entries too.
#include <windows.h>
#include <wincrypt.h>

#include <memory>

#include "PasswordProtection.h"

namespace vcs {

const char* const kProtectedPassType = "wincrypt";

namespace {

constexpr wchar_t kDescription[] = L"auth_svn.simple.wincrypt";

// The crypt calls allocate their output with LocalAlloc, so it must go back through LocalFree, on
// the early returns too.
struct LocalFreer {
  void operator()(BYTE* data) const { LocalFree(data); }
};
using LocalBytes = std::unique_ptr<BYTE, LocalFreer>;

// The blob only points into the string, which must outlive it; the const_cast serves a structure
// that has no const form.
DATA_BLOB blobOf(const std::string& bytes) {
  return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

}  // namespace

// Encrypts, then encodes as Base64 on a single line. The stored argument is changed only on
// success.
bool protectPassword(const std::string& utf8, std::string& stored) {
  DATA_BLOB in = blobOf(utf8), out{};
  if (!CryptProtectData(&in, kDescription, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  LocalBytes owned(out.pbData);
  constexpr DWORD kFlags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  DWORD length = 0;
  // This call only asks for the size, which counts the terminator. The second call sets length
  // without it, so 3 bytes give 5 here and 4 afterwards, and the resize drops the spare character.
  if (!CryptBinaryToStringA(out.pbData, out.cbData, kFlags, nullptr, &length))
    return false;
  std::string text(length, '\0');
  if (!CryptBinaryToStringA(out.pbData, out.cbData, kFlags, text.data(), &length))
    return false;
  text.resize(length);
  stored = std::move(text);
  return true;
}

bool unprotectPassword(const std::string& stored, std::string& utf8) {
  DWORD size = 0;
  if (stored.empty() || !CryptStringToBinaryA(stored.c_str(), static_cast<DWORD>(stored.size()), CRYPT_STRING_BASE64,
                                              nullptr, &size, nullptr, nullptr))
    return false;
  std::string bytes(size, '\0');
  if (!CryptStringToBinaryA(stored.c_str(), static_cast<DWORD>(stored.size()), CRYPT_STRING_BASE64,
                            reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr))
    return false;
  bytes.resize(size);
  DATA_BLOB in = blobOf(bytes), out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  LocalBytes owned(out.pbData);
  utf8.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  // The plain text is wiped after the copy and before LocalFree gets the buffer back.
  SecureZeroMemory(out.pbData, out.cbData);
  return true;
}

}  // namespace vcs
