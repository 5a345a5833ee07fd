#include "file/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "file/read_file.h"
#include "file/user_folders.h"

namespace {

// "/tmp/a" gives "/tmp", "/a" gives "/" and a bare "a" gives ".", so the result is never empty.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// AT_EACCESS asks for the effective user, whose rights a later open will use; plain access would
// ask for the real one.
bool MayWrite(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A folder takes new names when it may be written and entered.
bool FolderTakesNames(const std::string& path) {
  return faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A sticky folder (a shared one such as /tmp) lets only the owner of a file, or of the
// folder, replace its name.
bool StickyKeepsName(const std::string& path, uid_t fileOwner) {
  struct stat folder {};
  // A folder that cannot be examined counts as not sticky.
  if (stat(FolderOf(path).c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return false;
  const uid_t me = geteuid();
  return me != 0 && me != fileOwner && me != folder.st_uid;
}

// Follows a chain of links from `path` to the name that is missing at its end.
int MissingTarget(const std::string& path, std::string& target) {
  target = path;
  // The bound ends a circle of links, which would otherwise never reach a missing name.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    // ENOENT is the success here: `target` now holds the name that a new file would take.
    if (lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return ENOENT;  // not missing after all: changed meanwhile
    char next[PATH_MAX];
    // readlink adds no terminating null, so the string below is built from the returned count.
    const ssize_t n = readlink(target.c_str(), next, sizeof next - 1);
    if (n < 0) return errno;
    const std::string named(next, static_cast<std::size_t>(n));
    // A relative link counts from its own folder: "/a/b" pointing to "c/d" leads to "/a/c/d".
    target = named.front() == '/' ? named : FolderOf(target) + "/" + named;
  }
  return ELOOP;
}

}  // namespace

int FileOps::Inspect(const std::string& path, FileTarget& target) {
  target = FileTarget{};
  target.resolved = path;
  struct stat st {};
  // lstat looks at the link itself, so a dangling link is not mistaken for a missing file.
  if (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    target.folderWritable = FolderTakesNames(path);
    return 0;
  }
  if (S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) {
      if (errno != ENOENT) return errno;
      if (const int error = MissingTarget(path, target.resolved)) return error;
      target.dangling = true;
      target.folderWritable = FolderTakesNames(target.resolved);
      return 0;
    }
    target.resolved = real;
    std::free(real);
    // `st` still describes the link; the fields below must describe the file it leads to.
    if (stat(target.resolved.c_str(), &st) != 0) return errno;
  }
  target.exists = true;
  target.directory = S_ISDIR(st.st_mode);
  target.regular = S_ISREG(st.st_mode);
  target.mode = st.st_mode & 07777;
  target.links = st.st_nlink;
  target.owner = st.st_uid;
  target.group = st.st_gid;
  target.writable = MayWrite(target.resolved);
  target.folderWritable =
      FolderTakesNames(target.resolved) && !StickyKeepsName(target.resolved, st.st_uid);
  return 0;
}

int FileOps::CreateExclusive(const std::string& path, int& fd) {
  // O_EXCL makes the check and the creation one step, and also refuses a symbolic link at `path`.
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd < 0 ? errno : 0;
}

int FileOps::OpenExisting(const std::string& path, int& fd) {
  fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  // Not blocking on the open: a FIFO put in the file's place meanwhile is refused here.
  struct stat st {};
  int error = fstat(fd, &st) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(st.st_mode)) error = EINVAL;
  // Clears O_NONBLOCK again, so that later writes behave normally.
  if (error == 0 && fcntl(fd, F_SETFL, 0) != 0) error = errno;
  if (error != 0) {
    close(fd);
    fd = -1;
  }
  return error;
}

int FileOps::ReadAll(const std::string& path, std::string& content) {
  FileBytes file = ReadFileBytes(path, static_cast<std::size_t>(-1));
  // A failure without an errno becomes EINVAL, since 0 would read as success; `content` is then
  // untouched.
  if (file.status != FileBytes::Ok) return file.error != 0 ? file.error : EINVAL;
  content = std::move(file.bytes);
  return 0;
}

int FileOps::SetMode(int fd, mode_t mode) { return fchmod(fd, mode) != 0 ? errno : 0; }

int FileOps::SetOwner(int fd, uid_t owner, gid_t group) {
  return fchown(fd, owner, group) != 0 ? errno : 0;
}

int FileOps::Truncate(int fd) { return ftruncate(fd, 0) != 0 ? errno : 0; }

// One call may write less than `size`, so the caller goes on from `written`; only an interrupted
// call is repeated here.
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

int FileOps::StartWriteback(int fd) {
  // Offset 0 with length 0 covers the file to its end.
  return sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0 ? errno : 0;
}

// A file system that cannot sync says EINVAL; its data are as safe as it can make them.
int FileOps::Sync(int fd) { return fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

// Not repeated on EINTR: Linux has released the descriptor by then, and its number may already be
// in use again.
int FileOps::Close(int fd) { return close(fd) != 0 ? errno : 0; }

int FileOps::Rename(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int FileOps::Link(const std::string& from, const std::string& to) {
  return link(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int FileOps::Unlink(const std::string& path) { return unlink(path.c_str()) != 0 ? errno : 0; }

int FileOps::MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), 0700) != 0 && errno != EEXIST ? errno : 0;
}

std::string FileOps::CacheFolder() {
  const std::string cache = UserFolder("XDG_CACHE_HOME", ".cache");
  // An empty folder stays empty instead of turning into "/voxtrel" at the root.
  return cache.empty() ? cache : cache + "/voxtrel";
}

namespace {
// Not owned: whoever sets it keeps it alive until it is reset to null.
FileOps* standIn = nullptr;
}  // namespace

FileOps& RealFileOps() {
  static FileOps ops;
  return standIn ? *standIn : ops;
}

void StandInForRealFileOps(FileOps* ops) { standIn = ops; }
