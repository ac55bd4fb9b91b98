/*
 * Writes the bytes straight to the target path, truncating what was there, and reports failure
 * through the return value and a system error text.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  auto fail = [&](int code) {
    error = std::strerror(code);
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The error code was passed in by value, so close may change errno. Only a regular file is
    // removed; a device or pipe stays.
    close(fd);
    if (regular) unlink(path.c_str());
    return false;
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a full disk, or the loop might not end.
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) {
    error = std::strerror(errno);
    unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace app
