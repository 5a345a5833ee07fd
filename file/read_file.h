#pragma once
// Reading a small file whole.
#include <cstddef>
#include <string>

struct FileBytes {
  enum Status { Ok, NotFound, Failed } status = NotFound;
  std::string bytes;
  bool complete = true;  // false when the file goes on beyond the limit
  // errno of the failure: of the open, EISDIR for a folder, of a failed read; 0 for a file
  // that is not a regular file.
  int error = 0;
};

// Reads at most `limit` bytes of the file at `path`. A file that cannot be opened, or that is
// not a regular file (a folder, a FIFO, a device, a socket), is NotFound; it is never waited
// on. A read that fails once the file is open is Failed.
FileBytes ReadFileBytes(const std::string& path, std::size_t limit);

// What went wrong, in the system's words: "No such file or directory", "Is a directory",
// "Not a regular file", "Input/output error".
std::string FailureReason(const FileBytes& file);
