#pragma once
// Writing a whole file so that a failure never damages the file that was there before.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "file/file_ops.h"

struct WriteFailure {
  std::string reason;  // the system's words, e.g. "No space left on device"
  std::string backup;  // where the old content is kept when it could not be put back
};

// The failure in one line: the reason, and where the old content is when it is not in place.
std::string Describe(const WriteFailure& failure);

// Writes `content` to `path`, keeping the old file whole when anything fails. Where it can,
// it writes a new file beside the old one, syncs and closes it, gives it the old file's
// permissions, owner and group, and only then renames it over `path`. Where a rename would
// change what the save means (a folder that takes no new names, a file with other hard
// links), it copies the old content to a backup (beside the file, else in the cache folder),
// writes the file in place and syncs it, and puts the old content back if that fails; the
// backup is removed once it is no longer needed. A link whose target is missing gets its
// target created. A file that this process may not write is not written.
std::optional<WriteFailure> ReplaceFile(const std::string& path, std::string_view content,
                                        FileOps& ops = RealFileOps());

struct FileContent {
  std::string path;
  std::string_view content;
};

struct FilesFailure {
  std::string path;  // the file that could not be written
  WriteFailure failure;
};

// Writes every file of `files` or none: each new content goes to a file beside its target
// first, and only once all are written and synced are they renamed over the targets, in order;
// a rename that fails puts back the files renamed before it. Where one of the targets must be
// written in place (as ReplaceFile decides), they are replaced one by one, in order, up to the
// first failure.
std::optional<FilesFailure> ReplaceFiles(std::span<const FileContent> files,
                                         FileOps& ops = RealFileOps());
