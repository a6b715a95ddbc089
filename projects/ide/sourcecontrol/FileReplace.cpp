#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace vcs {

namespace fs = std::filesystem;

bool replaceFile(const fs::path& path, std::string_view bytes, mode_t mode) {
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());  // mode 0600 until fchmod
  if (fd < 0)
    return false;
  bool ok = fchmod(fd, mode) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0 || (n < 0 && errno == EINTR);
    done += n > 0 ? static_cast<size_t>(n) : 0;
  }
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok)
    unlink(temp.c_str());
  return ok;
}

bool rewriteUserFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::path target = fs::canonical(path, ec);  // through every link, to the file itself
  struct stat st {};
  // A read-only file is refused even where the process could write it anyway (as root).
  if (ec || stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) ||
      access(target.c_str(), W_OK) != 0)
    return false;
  return replaceFile(target, bytes, st.st_mode & 07777);
}

}  // namespace vcs
