// Replacing a file with the Windows API (see FileReplace.h): an existing file is rewritten in
// place, a new one is written under a temporary name and moved to its own.
#include "text/FileReplace.h"

#include <windows.h>
#include <bcrypt.h>

#include <cwchar>
#include <string>
#include <vector>

#include "text/Buffer.h"
#include <zv/wtext.h>

namespace zv {

namespace {

class Handle {
  HANDLE handle_;

public:
  explicit Handle(HANDLE handle) noexcept : handle_(handle) {}
  ~Handle() {
    if (Valid())
      CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const noexcept { return handle_; }
  bool Valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  bool Close() noexcept {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size()), written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Characters the encoding cannot hold are reported before a file that cannot be made.
int32_t FailWithProducerError(const ByteProducer& produce) {
  int32_t produced = produce([](std::string_view) { return true; });
  return produced != kErrorNone ? produced : kErrorCannotWrite;
}

// The file a save means: the final target of any link, or the path itself.
std::wstring ResolveLinks(const std::wstring& path) {
  Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid())
    return path;
  std::wstring resolved(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
  if (n >= resolved.size()) {
    resolved.resize(n + 1);
    n = GetFinalPathNameByHandleW(file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
  }
  if (n == 0 || n >= resolved.size())
    return path;
  resolved.resize(n);
  return resolved;
}

// A name in the target's folder that no one can predict.
bool TemporaryName(const std::wstring& target, std::wstring& temp) {
  unsigned char random[12];
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
    return false;
  size_t slash = target.find_last_of(L"\\/");
  temp = target.substr(0, slash == std::wstring::npos ? 0 : slash + 1) + L"~zv";
  for (unsigned char byte : random) {
    wchar_t hex[3];
    std::swprintf(hex, 3, L"%02x", byte);
    temp += hex;
  }
  temp += L".tmp";
  return true;
}

// The old contents are kept aside, the file is written in place, and on failure the old contents
// go back.
int32_t WriteInPlace(const std::wstring& target, const ByteProducer& produce) {
  Handle file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid())
    return FailWithProducerError(produce);
  std::string old;
  char chunk[1 << 16];
  DWORD n = 0;
  while (ReadFile(file.Get(), chunk, sizeof chunk, &n, nullptr) && n > 0)
    old.append(chunk, n);
  if (int32_t produced = produce([](std::string_view) { return true; }))
    return produced;
  auto rewind = [&] { return SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN) == 0; };
  if (!rewind())
    return kErrorCannotWrite;
  int32_t produced = produce([&](std::string_view bytes) { return WriteAll(file.Get(), bytes); });
  if (produced != kErrorNone || !SetEndOfFile(file.Get()) || !FlushFileBuffers(file.Get())) {
    if (rewind() && WriteAll(file.Get(), old))
      SetEndOfFile(file.Get());
    return kErrorCannotWrite;
  }
  return file.Close() ? kErrorNone : kErrorCannotWrite;
}

}  // namespace

int32_t WriteReplacing(const std::u16string& path, const ByteProducer& produce) {
  const std::wstring target = ResolveLinks(wstring(path));
  DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return FailWithProducerError(produce);  // a read-only file is refused, not replaced
  // An existing file is rewritten in place: it stays the same file, with its attributes, security
  // and links, and under Wine its Unix owner, group and mode, which no file made anew through the
  // Windows API can carry (Wine makes a new file's group bits from its owner's rights).
  if (exists)
    return WriteInPlace(target, produce);
  std::wstring temp;
  if (!TemporaryName(target, temp))
    return FailWithProducerError(produce);
  // CREATE_NEW: made exclusively; a file or link already under the name is never written through.
  Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
  if (!file.Valid())
    return FailWithProducerError(produce);
  auto discard = [&](int32_t error) {
    // Closed first: the file is open without sharing, and Windows deletes no file that is open so.
    if (file.Valid())
      file.Close();
    DeleteFileW(temp.c_str());
    return error;
  };
  int32_t produced = produce([&file](std::string_view bytes) { return WriteAll(file.Get(), bytes); });
  if (produced != kErrorNone)
    return discard(produced);
  if (!FlushFileBuffers(file.Get()) || !file.Close())
    return discard(kErrorCannotWrite);
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
    return discard(kErrorCannotWrite);
  return kErrorNone;
}

}  // namespace zv
