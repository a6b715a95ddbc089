#include "TextFileContent.h"

#include <windows.h>

#include "host/ZVSession.h"
#include "host/hostshared.h"
#include "host/hostsys.h"

namespace {

// A file opened through the host, closed on every path.
class HostFile {
public:
  explicit HostFile(const std::u16string& path) : file_(ZVOpenFile(path.c_str())) {}
  ~HostFile() {
    if (file_ != HFILE_ERROR)
      _lclose(static_cast<HFILE>(file_));
  }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  std::int32_t Handle() const { return file_; }

private:
  std::int32_t file_;
};

}  // namespace

std::optional<std::u16string> ReadTextFileContent(const std::u16string& path, unsigned long maxBytes) {
  const HostFile file(path);
  LARGE_INTEGER size{};
  if (file.Handle() == HFILE_ERROR ||
      !GetFileSizeEx(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(file.Handle())), &size) ||
      size.QuadPart > static_cast<LONGLONG>(maxBytes))
    return std::nullopt;
  // The text comes in a block of the session's pool (with no session, of the host heap).
  ZVSession* session = ZVGetSession();
  void* pool = session ? session->Pool : nullptr;
  std::uint32_t chars = 0;
  char16_t* text = ZVReadTextFile(pool, file.Handle(), &chars);
  if (!text)
    return std::nullopt;
  std::optional<std::u16string> content;
  try {
    content.emplace(text, chars);
  } catch (...) {
  }
  ZVPoolFree(pool, text);
  return content;
}
