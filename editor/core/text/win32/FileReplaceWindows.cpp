// Replacing a file with the Windows API (see FileReplace.h): ReplaceFileW carries the target's
// attributes and security over to the new file.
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

// The folder cannot hold a temporary file: the old contents are kept aside, the file is written
// in place, and on failure the old contents go back.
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

// The security of a target that grants Everyone nothing (a private file), to make the temporary
// file with: the new contents are then never readable by others, not even before ReplaceFileW
// carries the target's security over (Wine's ReplaceFileW does not, and takes a new file's
// security from its Unix mode). Empty for any other target: the temporary file then takes its
// folder's, as a new file does.
std::vector<unsigned char> PrivateSecurity(const std::wstring& target) {
  const SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD size = 0;
  GetFileSecurityW(target.c_str(), what, nullptr, 0, &size);
  std::vector<unsigned char> sd(size);
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (size == 0 || !GetFileSecurityW(target.c_str(), what, sd.data(), size, &size) ||
      !GetSecurityDescriptorDacl(sd.data(), &present, &dacl, &defaulted) || !present || !dacl)
    return {};
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
    return {};
  bool open = false;
  for (DWORD i = 0; i < dacl->AceCount && !open; ++i) {
    ACE_HEADER* ace = nullptr;
    open = GetAce(dacl, i, reinterpret_cast<void**>(&ace)) && ace->AceType == ACCESS_ALLOWED_ACE_TYPE &&
           EqualSid(&reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, everyone);
  }
  FreeSid(everyone);
  return open ? std::vector<unsigned char>() : sd;
}

}  // namespace

int32_t WriteReplacing(const std::u16string& path, const ByteProducer& produce) {
  const std::wstring target = ResolveLinks(wstring(path));
  DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return FailWithProducerError(produce);  // a read-only file is refused, not replaced
  std::wstring temp;
  if (!TemporaryName(target, temp))
    return FailWithProducerError(produce);
  std::vector<unsigned char> security = exists ? PrivateSecurity(target) : std::vector<unsigned char>();
  SECURITY_ATTRIBUTES attributesOfNew{sizeof(SECURITY_ATTRIBUTES), security.empty() ? nullptr : security.data(), FALSE};
  // CREATE_NEW: made exclusively; a file or link already under the name is never written through.
  Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, &attributesOfNew, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
  if (!file.Valid()) {
    if (exists && GetLastError() == ERROR_ACCESS_DENIED)
      return WriteInPlace(target, produce);
    return FailWithProducerError(produce);
  }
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
  if (exists) {
    // The target's attributes, security and name stay; only its contents change.
    if (!ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                      nullptr, nullptr))
      return discard(kErrorCannotWrite);
    return kErrorNone;
  }
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
    return discard(kErrorCannotWrite);
  return kErrorNone;
}

}  // namespace zv
