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
  bool writable = false;  // the existing file may be written by this process
  mode_t mode = 0;        // permission bits of the existing file
  std::string resolved;   // the path to replace: a symbolic link is followed to its file
};

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Each returns 0 or the errno of the failure.
  // What is at `path` now; a missing file is not a failure.
  virtual int Inspect(const std::string& path, FileTarget& target);
  // Creates a new file that must not exist yet, for writing, with mode 0666 less the umask.
  virtual int CreateExclusive(const std::string& path, int& fd);
  virtual int SetMode(int fd, mode_t mode);
  // Writes up to `size` bytes; `written` tells how many went out.
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written);
  // Forces the written bytes to the disk.
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
};

// The real steps.
FileOps& RealFileOps();
