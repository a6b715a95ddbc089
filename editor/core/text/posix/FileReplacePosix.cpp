// Replacing a file with POSIX calls (see FileReplace.h).
#include "text/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "text/Buffer.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

// Closes a descriptor on every path.
class Descriptor {
  int fd_;

public:
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const noexcept { return fd_; }
  bool Close() noexcept {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Characters the encoding cannot hold are reported before a file that cannot be made.
int32_t FailWithProducerError(const ByteProducer& produce) {
  int32_t produced = produce([](std::string_view) { return true; });
  return produced != kErrorNone ? produced : kErrorCannotWrite;
}

// The file a save means: the target of a symbolic link (of a chain of them), or the path itself.
std::string ResolveLinks(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error)))
    return path;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

bool ReadAll(int fd, std::string& bytes) {
  char chunk[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      return true;
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

// The folder cannot hold a temporary file: the old contents are kept aside, the file is written
// in place, and on failure the old contents go back.
int32_t WriteInPlace(const std::string& target, const ByteProducer& produce) {
  Descriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.Get() < 0)
    return FailWithProducerError(produce);
  std::string old;
  if (!ReadAll(file.Get(), old))
    return kErrorCannotWrite;
  // Characters the encoding cannot hold leave the file untouched.
  if (int32_t produced = produce([](std::string_view) { return true; }))
    return produced;
  off_t length = 0;
  auto restore = [&] {
    if (::lseek(file.Get(), 0, SEEK_SET) == 0 && WriteAll(file.Get(), old))
      (void)!::ftruncate(file.Get(), static_cast<off_t>(old.size()));
    return kErrorCannotWrite;
  };
  if (::lseek(file.Get(), 0, SEEK_SET) != 0)
    return kErrorCannotWrite;
  int32_t produced = produce([&](std::string_view bytes) {
    length += static_cast<off_t>(bytes.size());
    return WriteAll(file.Get(), bytes);
  });
  if (produced != kErrorNone || ::ftruncate(file.Get(), length) != 0 || ::fsync(file.Get()) != 0)
    return restore();
  return file.Close() ? kErrorNone : kErrorCannotWrite;
}

}  // namespace

int32_t WriteReplacing(const std::u16string& path, const ByteProducer& produce) {
  const std::string target = ResolveLinks(fs::path(path).string());
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return FailWithProducerError(produce);  // a read-only file is refused, not replaced
  const fs::path folder = fs::path(target).parent_path();
  std::string temp = ((folder.empty() ? fs::path(".") : folder) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  // mkstemp makes the file exclusively (O_EXCL), readable by its owner only, under a random name.
  Descriptor file(::mkstemp(temp.data()));
  if (file.Get() < 0) {
    if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
      return WriteInPlace(target, produce);
    return FailWithProducerError(produce);
  }
  auto discard = [&](int32_t error) {
    ::unlink(temp.c_str());
    return error;
  };
  int32_t produced = produce([&file](std::string_view bytes) { return WriteAll(file.Get(), bytes); });
  if (produced != kErrorNone)
    return discard(produced);
  // The new file takes the old one's mode and owner, or a new file's usual mode.
  mode_t mode = 0666;
  if (exists) {
    mode = old.st_mode & 07777;
    (void)!::fchown(file.Get(), old.st_uid, old.st_gid);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (::fchmod(file.Get(), mode) != 0 || ::fsync(file.Get()) != 0 || !file.Close())
    return discard(kErrorCannotWrite);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return discard(kErrorCannotWrite);
  return kErrorNone;
}

}  // namespace zv
