// The cipher service over CryptProtectData: the block is a data protection blob bound to the
// current user's credentials, and its text form is Base64 without line breaks.
#include "host/cipherhost.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <new>
#include <string>

namespace {

constexpr ZVSTATUS kFailed = static_cast<ZVSTATUS>(0x80004005u);  // E_FAIL
constexpr ZVSTATUS kBadArgument = static_cast<ZVSTATUS>(0x80070057u);  // E_INVALIDARG

// Blocks and texts come from LocalAlloc, so Free knows their size and can wipe them.
template <typename T>
T* NewBuffer(size_t bytes) {
  return static_cast<T*>(LocalAlloc(LMEM_ZEROINIT, bytes));
}

// Accepts only LocalAlloc memory: LocalSize reads the size from the heap, so callers pass no
// length. Null is ignored, which lets the failure paths hand over a buffer that was never
// allocated.
void Wipe(void* memory) {
  if (memory != nullptr) {
    SecureZeroMemory(memory, LocalSize(memory));
    LocalFree(memory);
  }
}

class CipherService final : public ZVCipherService {
public:
  ZVSTATUS ZV_STDCALL Encrypt(const char16_t* text, std::uint8_t** block, std::uint32_t* length) override {
    if (text == nullptr || block == nullptr || length == nullptr)
      return kBadArgument;
    *block = nullptr;
    *length = 0;
    // The byte count leaves the terminator out: "secret" is protected as 6 * 2 = 12 bytes, and
    // Decrypt puts the terminator back. An empty text gives 0 bytes.
    DATA_BLOB plain = {static_cast<DWORD>(std::char_traits<char16_t>::length(text) * sizeof(char16_t)),
                       reinterpret_cast<BYTE*>(const_cast<char16_t*>(text))};
    DATA_BLOB sealed = {};
    if (!CryptProtectData(&plain, L"Zolvar", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
      return kFailed;
    *block = NewBuffer<std::uint8_t>(sealed.cbData);
    // CryptProtectData allocates its own output, so the block is copied into a buffer from
    // NewBuffer and the original is released on both outcomes. The length stays 0 if the copy
    // could not be allocated.
    if (*block != nullptr) {
      std::memcpy(*block, sealed.pbData, sealed.cbData);
      *length = sealed.cbData;
    }
    LocalFree(sealed.pbData);
    return *block != nullptr ? ZV_OK : kFailed;
  }

  ZVSTATUS ZV_STDCALL Decrypt(const std::uint8_t* block, std::uint32_t length, char16_t** text) override {
    if (block == nullptr || length == 0 || text == nullptr)
      return kBadArgument;
    *text = nullptr;
    DATA_BLOB sealed = {length, const_cast<BYTE*>(block)};
    DATA_BLOB plain = {};
    if (!CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
      return kFailed;
    // For 12 bytes this gives 6 units and a buffer of 7. The copy fills the first 6, and the
    // zeroed allocation supplies the terminator. An odd last byte would be dropped by the
    // division.
    size_t units = plain.cbData / sizeof(char16_t);
    *text = NewBuffer<char16_t>((units + 1) * sizeof(char16_t));
    if (*text != nullptr)
      std::memcpy(*text, plain.pbData, units * sizeof(char16_t));
    // The system's copy of the plain text is erased before it is freed, even when no result buffer
    // could be allocated.
    SecureZeroMemory(plain.pbData, plain.cbData);
    LocalFree(plain.pbData);
    return *text != nullptr ? ZV_OK : kFailed;
  }

  ZVSTATUS ZV_STDCALL BlockToText(const std::uint8_t* block, std::uint32_t length, char16_t** text) override {
    if (block == nullptr || length == 0 || text == nullptr)
      return kBadArgument;
    *text = nullptr;
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD units = 0;
    // Without a buffer the call reports the characters needed, terminator included. The second
    // call must use the same flags, or the size would not match the text.
    if (!CryptBinaryToStringW(block, length, flags, nullptr, &units))
      return kFailed;
    wchar_t* out = NewBuffer<wchar_t>((units + 1) * sizeof(wchar_t));
    if (out == nullptr || !CryptBinaryToStringW(block, length, flags, out, &units)) {
      Wipe(out);
      return kFailed;
    }
    *text = reinterpret_cast<char16_t*>(out);
    return ZV_OK;
  }

  ZVSTATUS ZV_STDCALL TextToBlock(const char16_t* text, std::uint8_t** block, std::uint32_t* length) override {
    if (text == nullptr || block == nullptr || length == nullptr)
      return kBadArgument;
    *block = nullptr;
    *length = 0;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text);
    DWORD bytes = 0;
    // Length 0 tells the API to read up to the terminator. The empty text is refused first, and
    // this call only measures the decoded bytes.
    if (*wide == 0 || !CryptStringToBinaryW(wide, 0, CRYPT_STRING_BASE64, nullptr, &bytes, nullptr, nullptr) ||
        bytes == 0)
      return kFailed;
    std::uint8_t* out = NewBuffer<std::uint8_t>(bytes);
    // On entry bytes is the capacity of out, on return the count written, which becomes the
    // caller's length.
    if (out == nullptr || !CryptStringToBinaryW(wide, 0, CRYPT_STRING_BASE64, out, &bytes, nullptr, nullptr)) {
      Wipe(out);
      return kFailed;
    }
    *block = out;
    *length = bytes;
    return ZV_OK;
  }

  // Serves blocks and texts alike, so decrypted text is erased when the caller gives it back.
  void ZV_STDCALL Free(void* memory) override { Wipe(memory); }

  void ZV_STDCALL Release() override { delete this; }
};

}  // namespace

ZV_HOSTAPI ZVSTATUS ZVCreateCipherService(ZVCipherService** service, void*, std::uint32_t) {
  if (service == nullptr)
    return kBadArgument;
  *service = new (std::nothrow) CipherService();
  return *service != nullptr ? ZV_OK : static_cast<ZVSTATUS>(0x8007000Eu);  // E_OUTOFMEMORY
}
