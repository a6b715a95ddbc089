/*
 * Gives the deployment its access to Windows and the host through one shared object without state
 * of its own. The path methods copy each view into a terminated string and hand it to host
 * functions. The file and cipher methods open a handle or session per call, and the guard structs
 * give it back on every return. Where a result is optional, an empty one means failure, which
 * differs from an empty text or file.
 */
#include "HostEnvironment.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/pages/PageControls.h"
#include "host/cipherhost.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

// A file handle closed on every path.
struct FileHandle {
  HANDLE h;
  explicit FileHandle(HANDLE handle) : h(handle) {}
  ~FileHandle() {
    if (h != INVALID_HANDLE_VALUE)
      CloseHandle(h);
  }
  bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

// Sharing is for reading only, so the open fails while another program holds the file open for
// writing. The view need not end in a null, hence the copy.
HANDLE openForReading(std::u16string_view path, DWORD flags) {
  std::wstring text = zv::wstring(path);
  return CreateFileW(text.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags, nullptr);
}

// The service and what it hands out, given back on every path.
struct CipherSession {
  ZVCipherService* service = nullptr;
  CipherSession() {
    // A null service is the sign of failure that callers test before using the session.
    if (ZVCreateCipherService(&service, nullptr, 0) < 0)
      service = nullptr;
  }
  ~CipherSession() {
    if (service)
      service->Release();
  }
  // Memory handed out by the service goes back through its own Free. Held pointers must be
  // declared after their session, so that they are freed before the destructor releases the
  // service.
  struct Freed {
    ZVCipherService* service;
    void operator()(void* memory) const { service->Free(memory); }
  };
  template <typename T>
  std::unique_ptr<T, Freed> hold(T* memory) const {
    return std::unique_ptr<T, Freed>(memory, Freed{service});
  }
};

class Win32Environment final : public WinFrmEnvironment {
public:
  std::u16string ResolvePath(std::u16string_view path, std::u16string_view folder) const override {
    return ZVGenResolvePath(std::u16string(path).c_str(), std::u16string(folder).c_str());
  }
  std::u16string CombinePath(std::u16string_view stored, std::u16string_view folder) const override {
    return ZVGenCombinePath(std::u16string(stored).c_str(), std::u16string(folder).c_str());
  }
  std::u16string QuotePath(std::u16string_view path) const override {
    return ZVGenQuotePath(std::u16string(path).c_str());
  }
  std::u16string NormalizePath(std::u16string_view path) const override {
    return NormalizedPath(std::u16string(path));
  }
  bool IsFolder(std::u16string_view fileName) const override {
    return ZVGenIsFolder(std::u16string(fileName).c_str()) != 0;
  }

  std::optional<std::u16string> ProtectText(std::u16string_view plain) const override {
    CipherSession cipher;
    if (!cipher.service)
      return std::nullopt;
    std::uint8_t* block = nullptr;
    std::uint32_t length = 0;
    if (cipher.service->Encrypt(std::u16string(plain).c_str(), &block, &length) < 0)
      return std::nullopt;
    // Held before the checks below, so that an early return frees the block too.
    auto heldBlock = cipher.hold(block);
    char16_t* text = nullptr;
    if (!block || length == 0 || cipher.service->BlockToText(block, length, &text) < 0 || !text)
      return std::nullopt;
    auto heldText = cipher.hold(text);
    return std::u16string(text);
  }
  std::optional<std::u16string> UnprotectText(std::u16string_view stored) const override {
    CipherSession cipher;
    if (!cipher.service)
      return std::nullopt;
    std::uint8_t* block = nullptr;
    std::uint32_t length = 0;
    if (cipher.service->TextToBlock(std::u16string(stored).c_str(), &block, &length) < 0)
      return std::nullopt;
    auto heldBlock = cipher.hold(block);
    char16_t* text = nullptr;
    if (!block || length == 0 || cipher.service->Decrypt(block, length, &text) < 0 || !text)
      return std::nullopt;
    auto heldText = cipher.hold(text);
    std::u16string plain(text);
    // Wipes the decrypted text in the service's buffer before heldText frees it. The copy has to
    // be made first, as it supplies both the result and the length.
    SecureZeroMemory(text, plain.size() * sizeof(char16_t));
    return plain;
  }

  bool CanRead(std::u16string_view path) const override {
    // The temporary handle is closed again at the end of this expression; nothing stays open.
    return !path.empty() && FileHandle(openForReading(path, FILE_ATTRIBUTE_NORMAL)).ok();
  }
  std::optional<std::string> ReadBytes(std::u16string_view path) const override {
    FileHandle file(openForReading(path, FILE_ATTRIBUTE_NORMAL));
    LARGE_INTEGER size{};
    // The limit of 0x7FFFFFFF bytes lets the size fit the DWORD that ReadFile takes. An empty file
    // passes and gives an empty string.
    if (path.empty() || !file.ok() || !GetFileSizeEx(file.h, &size) || size.QuadPart > 0x7FFFFFFF)
      return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
      return std::nullopt;
    // Drops the zero filling if fewer bytes were read than the size promised.
    bytes.resize(read);
    return bytes;
  }
  std::u16string FromAnsi(std::string_view bytes) const override {
    // MultiByteToWideChar treats a length of 0 as an error, so empty input is answered here.
    if (bytes.empty())
      return {};
    // The first call only measures. As the byte count is explicit, n includes no terminator.
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return zv::u16string(text);
  }
  std::optional<ZVSystemTime> LastWriteTime(std::u16string_view path, bool folder) const override {
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. The time returned is in
    // UTC.
    FileHandle file(openForReading(path, folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL));
    FILETIME written{};
    SYSTEMTIME time{};
    if (path.empty() || !file.ok() || !GetFileTime(file.h, nullptr, nullptr, &written) ||
        !FileTimeToSystemTime(&written, &time))
      return std::nullopt;
    ZVSystemTime out{};
    // This checks the size alone; the memcpy also relies on the same order of fields.
    static_assert(sizeof(out) == sizeof(time), "laid out as SYSTEMTIME");
    std::memcpy(&out, &time, sizeof(out));
    return out;
  }
};

}  // namespace

const WinFrmEnvironment& HostEnvironment() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const Win32Environment environment;
  return environment;
}
