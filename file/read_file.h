#pragma once
// Reading a small file whole.
#include <cstddef>
#include <string>

struct FileBytes {
  enum Status { Ok, NotFound, Failed } status = NotFound;
  std::string bytes;
  bool complete = true;  // false when the file goes on beyond the limit
  int error = 0;         // errno of a failed read
};

// Reads at most `limit` bytes of the file at `path`. A file that cannot be opened, or that is
// a folder, is NotFound; a read that fails once the file is open is Failed.
FileBytes ReadFileBytes(const std::string& path, std::size_t limit);
