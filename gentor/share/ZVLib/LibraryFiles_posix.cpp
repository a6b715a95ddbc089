#include "LibraryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace zvlib {

// No search order to follow here: a bare name is opened from the current folder.
std::optional<std::u16string> SearchLibraryPath(std::u16string_view) { return std::nullopt; }

std::optional<FileTime> LastWriteTime(std::u16string_view path) {
  if (path.find(u'\0') != std::u16string_view::npos) return std::nullopt;
  std::string native;
  try {
    native = std::filesystem::path(std::u16string(path)).string();
  } catch (const std::exception&) {
    return std::nullopt;  // not a valid UTF-16 text
  }
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0;
  ::close(fd);
  if (!ok) return std::nullopt;
  std::int64_t seconds = static_cast<std::int64_t>(status.st_mtim.tv_sec) + kSecondsFrom1601To1970;
  if (seconds < 0) return FileTime{0};
  return static_cast<FileTime>(seconds * kFileTimeUnitsPerSecond + status.st_mtim.tv_nsec / 100);
}

}  // namespace zvlib
