#include "file/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <vector>

#include "file/removal_on_signal.h"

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

// A new file beside the target with the old file's owner, group and permissions, held for
// removal should a signal end the process meanwhile. Written, it is still open until it is
// synced and closed (SyncBeside); on a failure it is gone again.
struct Beside {
  std::string temp;
  int slot = -1;
  int fd = -1;
};

void Abandon(FileOps& ops, Beside& beside);

int CreateBeside(const FileTarget& target, std::string_view content, FileOps& ops,
                 Beside& beside) {
  {
    const SignalsHeld held;  // no signal between the file's making and its holding
    if (const int error = CreateUnique(ops, FolderPart(target.resolved), NamePart(target.resolved),
                                       "tmp", beside.temp, beside.fd))
      return error;
    beside.slot = HoldForRemoval(beside.temp);
  }
  int error = 0;
  if (target.exists) {
    error = KeepOwner(ops, beside.fd, target);
    if (error == 0) error = ops.SetMode(beside.fd, target.mode);
  }
  if (error == 0) error = WriteAll(ops, beside.fd, content);
  if (error != 0) Abandon(ops, beside);
  return error;
}

// Syncs and closes the written file; on a failure the caller abandons it.
int SyncBeside(FileOps& ops, Beside& beside) {
  const int error = ops.Sync(beside.fd);
  const int closeError = ops.Close(beside.fd);
  beside.fd = -1;
  return error != 0 ? error : closeError;
}

int WriteBeside(const FileTarget& target, std::string_view content, FileOps& ops, Beside& beside) {
  if (const int error = CreateBeside(target, content, ops, beside)) return error;
  const int error = SyncBeside(ops, beside);
  if (error != 0) Abandon(ops, beside);
  return error;
}

void Abandon(FileOps& ops, Beside& beside) {
  if (beside.fd >= 0) ops.Close(beside.fd);
  beside.fd = -1;
  ops.Unlink(beside.temp);
  LetGo(beside.slot);
  beside.slot = -1;
}

std::optional<WriteFailure> ReplaceByRename(const FileTarget& target, std::string_view content,
                                            FileOps& ops) {
  Beside beside;
  if (const int error = WriteBeside(target, content, ops, beside)) return Failure(error);
  const int error = ops.Rename(beside.temp, target.resolved);
  if (error != 0) ops.Unlink(beside.temp);
  LetGo(beside.slot);
  if (error != 0) return Failure(error);
  return std::nullopt;
}

// Beside the file when its folder takes new names, else in the cache folder; a folder that
// cannot be made is named in the failure, which is not about the file.
std::optional<WriteFailure> BackupFolder(FileOps& ops, const FileTarget& target,
                                         std::string& folder) {
  if (target.folderWritable) {
    folder = FolderPart(target.resolved);
    return std::nullopt;
  }
  const std::string cache = ops.CacheFolder();
  if (cache.empty())
    return WriteFailure{"no folder for a backup: neither XDG_CACHE_HOME nor HOME is set", {}};
  for (const std::string& made : {cache.substr(0, cache.rfind('/')), cache})
    if (const int error = ops.MakeFolder(made))
      return WriteFailure{"the backup folder \"" + made + "\" cannot be made: " +
                              std::generic_category().message(error),
                          {}};
  folder = cache + "/";
  return std::nullopt;
}

// A copy of the old content that only this user may read; `backup` names it.
std::optional<WriteFailure> MakeBackup(FileOps& ops, const FileTarget& target,
                                       std::string_view old, std::string& backup) {
  std::string folder;
  if (auto failure = BackupFolder(ops, target, folder)) return failure;
  int fd = -1;
  if (const int error = CreateUnique(ops, folder, NamePart(target.resolved), "bak", backup, fd))
    return Failure(error);
  int error = ops.SetMode(fd, 0600);
  if (error)
    ops.Close(fd);
  else
    error = Finish(ops, fd, old);
  if (error) ops.Unlink(backup);
  if (error) return Failure(error);
  return std::nullopt;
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

// A signal waits until the file holds the one content or the other and the backup is gone.
std::optional<WriteFailure> ReplaceInPlace(const FileTarget& target, std::string_view content,
                                           FileOps& ops) {
  const SignalsHeld held;
  std::string old;
  if (const int error = ops.ReadAll(target.resolved, old)) return Failure(error);
  std::string backup;
  if (auto failure = MakeBackup(ops, target, old, backup)) return failure;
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

// The missing target of a link, created as a write through the link creates it; until it is
// whole, a signal removes it.
std::optional<WriteFailure> CreateTarget(const FileTarget& target, std::string_view content,
                                         FileOps& ops) {
  int fd = -1;
  int slot = -1;
  {
    const SignalsHeld held;
    if (const int error = ops.CreateExclusive(target.resolved, fd)) return Failure(error);
    slot = HoldForRemoval(target.resolved);
  }
  const int error = Finish(ops, fd, content);
  if (error != 0) ops.Unlink(target.resolved);
  LetGo(slot);
  if (error != 0) return Failure(error);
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

namespace {

// Whether ReplaceFile would replace this target by a rename, or make it new.
bool Renames(const std::string& path, const FileTarget& t) {
  return !t.directory && path.back() != '/' && !t.dangling &&
         (!t.exists || (t.regular && t.writable && t.folderWritable && t.links == 1));
}

// Puts back the targets before `renamed` and removes every new and kept file.
void Undo(FileOps& ops, const std::vector<FileTarget>& targets, std::vector<Beside>& written,
          const std::vector<std::string>& kept, std::size_t renamed) {
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i < renamed && !kept[i].empty()) ops.Rename(kept[i], targets[i].resolved);
    else if (i < renamed && !targets[i].exists) ops.Unlink(targets[i].resolved);
    else if (i >= renamed) ops.Unlink(written[i].temp);
    if (!kept[i].empty()) ops.Unlink(kept[i]);
    LetGo(written[i].slot);
  }
}

}  // namespace

std::optional<FilesFailure> ReplaceFiles(std::span<const FileContent> files, FileOps& ops) {
  std::vector<FileTarget> targets(files.size());
  bool byRename = files.size() > 1;
  for (std::size_t i = 0; byRename && i < files.size(); ++i)
    byRename = !files[i].path.empty() && ops.Inspect(files[i].path, targets[i]) == 0 &&
               Renames(files[i].path, targets[i]);
  if (!byRename) {
    for (const FileContent& file : files)
      if (auto failure = ReplaceFile(file.path, file.content, ops))
        return FilesFailure{file.path, *failure};
    return std::nullopt;
  }
  // Every file is written, and its writing out to the disk started, before the first is
  // synced, so that the system writes them out together (their blocks found and their names
  // recorded at one commit of the journal) and the later syncs find little left to do.
  std::vector<Beside> written(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const int error = CreateBeside(targets[i], files[i].content, ops, written[i])) {
      for (std::size_t j = 0; j < i; ++j) Abandon(ops, written[j]);
      return FilesFailure{files[i].path, Failure(error)};
    }
    ops.StartWriteback(written[i].fd);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const int error = SyncBeside(ops, written[i])) {
      for (Beside& beside : written) Abandon(ops, beside);
      return FilesFailure{files[i].path, Failure(error)};
    }
  }
  // All are written: the renames, which no signal cuts in the middle. Each old file keeps a
  // second name until all are in place, to be put back should a later rename fail.
  const SignalsHeld held;
  std::vector<std::string> kept(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!targets[i].exists) continue;
    const std::string name = UniqueName(FolderPart(targets[i].resolved),
                                        NamePart(targets[i].resolved), 0, "old");
    if (ops.Link(targets[i].resolved, name) == 0) kept[i] = name;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const int error = ops.Rename(written[i].temp, targets[i].resolved)) {
      Undo(ops, targets, written, kept, i);
      return FilesFailure{files[i].path, Failure(error)};
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!kept[i].empty()) ops.Unlink(kept[i]);
    LetGo(written[i].slot);
  }
  return std::nullopt;
}
