#include "file/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

int FileOps::Inspect(const std::string& path, FileTarget& target) {
  target = FileTarget{};
  target.resolved = path;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return errno == ENOENT ? 0 : errno;  // a dangling link is replaced itself
    target.resolved = real;
    std::free(real);
    if (stat(target.resolved.c_str(), &st) != 0) return errno;
  }
  target.exists = true;
  target.directory = S_ISDIR(st.st_mode);
  target.regular = S_ISREG(st.st_mode);
  target.mode = st.st_mode & 07777;
  target.writable = access(target.resolved.c_str(), W_OK) == 0;
  return 0;
}

int FileOps::CreateExclusive(const std::string& path, int& fd) {
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd < 0 ? errno : 0;
}

int FileOps::SetMode(int fd, mode_t mode) { return fchmod(fd, mode) != 0 ? errno : 0; }

int FileOps::Write(int fd, const char* data, std::size_t size, std::size_t& written) {
  written = 0;
  for (;;) {
    const ssize_t n = write(fd, data, size);
    if (n >= 0) {
      written = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

// A file system that cannot sync says EINVAL; its data are as safe as it can make them.
int FileOps::Sync(int fd) { return fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

int FileOps::Close(int fd) { return close(fd) != 0 ? errno : 0; }

int FileOps::Rename(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int FileOps::Unlink(const std::string& path) { return unlink(path.c_str()) != 0 ? errno : 0; }

FileOps& RealFileOps() {
  static FileOps ops;
  return ops;
}
