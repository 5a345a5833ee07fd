#pragma once
// The system steps of writing a file, behind one seam: each step is a virtual function whose
// base version does the real thing, so a test double overrides the step it wants to fail.
#include <sys/types.h>

#include <cstddef>
#include <string>

struct FileTarget {
  bool exists = false;
  bool directory = false;
  bool regular = false;
  bool writable = false;        // the existing file may be written by this process
  // The folder of `resolved` may take new names, and a new file renamed over the old one.
  bool folderWritable = false;
  bool dangling = false;        // a symbolic link whose target is missing; `resolved` names it
  nlink_t links = 0;            // hard links of the existing file
  mode_t mode = 0;              // permission bits of the existing file
  uid_t owner = 0;
  gid_t group = 0;
  std::string resolved;  // the path to write: a symbolic link is followed to its file
};

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Each returns 0 or the errno of the failure.
  // What is at `path` now; a missing file is not a failure.
  virtual int Inspect(const std::string& path, FileTarget& target);
  // Creates a new file that must not exist yet, for writing, with mode 0666 less the umask.
  virtual int CreateExclusive(const std::string& path, int& fd);
  // Opens an existing file for writing, its content left as it is.
  virtual int OpenExisting(const std::string& path, int& fd);
  // The whole content of a regular file.
  virtual int ReadAll(const std::string& path, std::string& content);
  virtual int SetMode(int fd, mode_t mode);
  // Gives the file an owner and a group; (uid_t)-1 or (gid_t)-1 leaves that one alone.
  virtual int SetOwner(int fd, uid_t owner, gid_t group);
  virtual int Truncate(int fd);
  // Writes up to `size` bytes; `written` tells how many went out.
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written);
  // Starts writing the written bytes to the disk and returns without waiting for them, so that
  // the writes of several files go out together; only a hint, whose failure fails nothing.
  virtual int StartWriteback(int fd);
  // Forces the written bytes to the disk.
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  // Gives the file at `from` the second name `to`, which must not exist.
  virtual int Link(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
  // Creates a folder that only this user may enter; one that exists already is no failure.
  virtual int MakeFolder(const std::string& path);
  // Where backups go when the file's own folder takes no new names: $XDG_CACHE_HOME/voxtrel,
  // else ~/.cache/voxtrel. Empty when there is no home to put it in.
  virtual std::string CacheFolder();
};

// The real steps.
FileOps& RealFileOps();

// Makes RealFileOps give `ops` (a test's stand-in program whose writes wait until the test lets
// them go); null gives the real steps again.
void StandInForRealFileOps(FileOps* ops);
