#include "file/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace {

WriteFailure Failure(int error) { return WriteFailure{std::generic_category().message(error), {}}; }

// At most this many bytes of the target's name go into a temporary or backup name, so that a
// target whose name is near the system's limit still gets one that fits.
constexpr std::size_t kNameBytesKept = 64;

// The folder of `path` with its slash, or "" for a bare name.
std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<folder>.name.<unique>.<suffix>".
std::string UniqueName(const std::string& folder, std::string name, unsigned attempt,
                       const char* suffix) {
  if (name.size() > kNameBytesKept) {
    std::size_t cut = kNameBytesKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    name.resize(cut);
  }
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  return folder + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(ticks) + "-" +
         std::to_string(attempt) + "." + suffix;
}

// Creates a new file in `folder` under a name that no other file has, after `name`.
int CreateUnique(FileOps& ops, const std::string& folder, const std::string& name,
                 const char* suffix, std::string& created, int& fd) {
  for (unsigned attempt = 0;; ++attempt) {
    created = UniqueName(folder, name, attempt, suffix);
    const int error = ops.CreateExclusive(created, fd);
    if (error != EEXIST || attempt == 16) return error;
  }
}

int WriteAll(FileOps& ops, int fd, std::string_view content) {
  while (!content.empty()) {
    std::size_t written = 0;
    if (const int error = ops.Write(fd, content.data(), content.size(), written)) return error;
    if (written == 0 || written > content.size()) return EIO;
    content.remove_prefix(written);
  }
  return 0;
}

// Writes `content`, syncs and closes; `fd` is closed on every path.
int Finish(FileOps& ops, int fd, std::string_view content) {
  int error = WriteAll(ops, fd, content);
  if (error == 0) error = ops.Sync(fd);
  const int closeError = ops.Close(fd);
  return error != 0 ? error : closeError;
}

// The old file's owner and group; a process that may not give a file away keeps the group
// if it may, and otherwise what it has.
int KeepOwner(FileOps& ops, int fd, const FileTarget& target) {
  int error = ops.SetOwner(fd, target.owner, target.group);
  if (error == EPERM) error = ops.SetOwner(fd, static_cast<uid_t>(-1), target.group);
  return error == EPERM ? 0 : error;
}

std::optional<WriteFailure> ReplaceByRename(const FileTarget& target, std::string_view content,
                                            FileOps& ops) {
  std::string temp;
  int fd = -1;
  if (const int error = CreateUnique(ops, FolderPart(target.resolved), NamePart(target.resolved),
                                     "tmp", temp, fd))
    return Failure(error);
  auto abandon = [&](int error) {
    if (fd >= 0) ops.Close(fd);
    ops.Unlink(temp);
    return Failure(error);
  };
  if (target.exists) {
    if (const int error = KeepOwner(ops, fd, target)) return abandon(error);
    if (const int error = ops.SetMode(fd, target.mode)) return abandon(error);
  }
  const int written = Finish(ops, fd, content);
  fd = -1;
  if (written) return abandon(written);
  if (const int error = ops.Rename(temp, target.resolved)) return abandon(error);
  return std::nullopt;
}

// Beside the file when its folder takes new names, else in the cache folder.
int BackupFolder(FileOps& ops, const FileTarget& target, std::string& folder) {
  if (target.folderWritable) {
    folder = FolderPart(target.resolved);
    return 0;
  }
  const std::string cache = ops.CacheFolder();
  if (cache.empty()) return ENOENT;
  if (const int error = ops.MakeFolder(cache.substr(0, cache.rfind('/')))) return error;
  if (const int error = ops.MakeFolder(cache)) return error;
  folder = cache + "/";
  return 0;
}

// A copy of the old content that only this user may read; `backup` names it.
int MakeBackup(FileOps& ops, const FileTarget& target, std::string_view old,
               std::string& backup) {
  std::string folder;
  if (const int error = BackupFolder(ops, target, folder)) return error;
  int fd = -1;
  if (const int error = CreateUnique(ops, folder, NamePart(target.resolved), "bak", backup, fd))
    return error;
  int error = ops.SetMode(fd, 0600);
  if (error)
    ops.Close(fd);
  else
    error = Finish(ops, fd, old);
  if (error) ops.Unlink(backup);
  return error;
}

// Writes `content` over the file at `path`, which keeps its inode, links, mode and owner.
// `touched` tells whether its old content may be gone.
int Overwrite(FileOps& ops, const std::string& path, std::string_view content, bool& touched) {
  touched = false;
  int fd = -1;
  if (const int error = ops.OpenExisting(path, fd)) return error;
  touched = true;
  if (const int error = ops.Truncate(fd)) {
    ops.Close(fd);
    return error;
  }
  return Finish(ops, fd, content);
}

std::optional<WriteFailure> ReplaceInPlace(const FileTarget& target, std::string_view content,
                                           FileOps& ops) {
  std::string old;
  if (const int error = ops.ReadAll(target.resolved, old)) return Failure(error);
  std::string backup;
  if (const int error = MakeBackup(ops, target, old, backup)) return Failure(error);
  bool touched = false;
  const int error = Overwrite(ops, target.resolved, content, touched);
  if (error == 0 || !touched) {
    ops.Unlink(backup);
    if (error == 0) return std::nullopt;
    return Failure(error);
  }
  WriteFailure failure = Failure(error);
  if (Overwrite(ops, target.resolved, old, touched) == 0)
    ops.Unlink(backup);
  else
    failure.backup = backup;
  return failure;
}

// The missing target of a link, created as a write through the link creates it.
std::optional<WriteFailure> CreateTarget(const FileTarget& target, std::string_view content,
                                         FileOps& ops) {
  int fd = -1;
  if (const int error = ops.CreateExclusive(target.resolved, fd)) return Failure(error);
  if (const int error = Finish(ops, fd, content)) {
    ops.Unlink(target.resolved);
    return Failure(error);
  }
  return std::nullopt;
}

}  // namespace

std::string Describe(const WriteFailure& failure) {
  if (failure.backup.empty()) return failure.reason;
  return failure.reason + "; the old content is kept in \"" + failure.backup + "\"";
}

std::optional<WriteFailure> ReplaceFile(const std::string& path, std::string_view content,
                                        FileOps& ops) {
  if (path.empty()) return Failure(ENOENT);
  FileTarget target;
  if (const int error = ops.Inspect(path, target)) return Failure(error);
  if (target.directory || path.back() == '/') return Failure(EISDIR);
  if (target.dangling) return CreateTarget(target, content, ops);
  if (!target.exists) return ReplaceByRename(target, content, ops);
  if (!target.regular) return WriteFailure{"Not a regular file", {}};
  // A file that may not be written is not replaced behind its back either.
  if (!target.writable) return Failure(EACCES);
  // A rename would leave the other links with the old content, or is not allowed at all.
  if (target.folderWritable && target.links == 1) return ReplaceByRename(target, content, ops);
  return ReplaceInPlace(target, content, ops);
}
