#pragma once
// Writing a whole file so that a failure never damages the file that was there before.
#include <optional>
#include <string>
#include <string_view>

#include "file/file_ops.h"

struct WriteFailure {
  std::string reason;  // the system's words, e.g. "No space left on device"
};

// Writes `content` to a new file in the folder of `path`, syncs and closes it, gives it the
// permissions of the file it replaces, and only then renames it over `path`. A file that this
// process may not write is not replaced. On a failure the new file is removed and `path` is
// left as it was.
std::optional<WriteFailure> ReplaceFile(const std::string& path, std::string_view content,
                                        FileOps& ops = RealFileOps());
