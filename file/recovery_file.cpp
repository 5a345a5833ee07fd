/*
 * Keeps one unsaved object and the path it came from as two files in one folder. The object file
 * alone decides whether there is something to recover; the source file just adds the name.
 * RecoveryFiles gives both paths to the other functions, and an empty object path is their sign
 * that there is no home.
 */
#include "file/recovery_file.h"

#include <unistd.h>

#include <cstring>

#include "file/object_file.h"
#include "file/read_file.h"
#include "file/replace_file.h"
#include "file/user_folders.h"
#include "model/wire_object.h"

RecoveryPaths RecoveryFiles() {
  const std::string state = UserFolder("XDG_STATE_HOME", ".local/state");
  if (state.empty()) return {};
  const std::string folder = state + "/voxtrel/";
  return {folder + "unsaved.wox", folder + "unsaved.source"};
}

std::optional<std::string> WriteRecovery(const WireObject& object, const std::string& source) {
  const RecoveryPaths paths = RecoveryFiles();
  if (paths.object.empty()) return "no home folder";
  if (const int error = MakeFolders(paths.object.substr(0, paths.object.rfind('/'))))
    return std::strerror(error);
  if (auto failure = ReplaceFile(paths.source, AbsolutePath(source) + "\n")) return Describe(*failure);
  if (auto failure = ReplaceFile(paths.object, FormatObjectFile(object, true)))
    return Describe(*failure);
  return std::nullopt;
}

bool HasRecovery() {
  const RecoveryPaths paths = RecoveryFiles();
  // An object file that this user may not read counts as none.
  return !paths.object.empty() && access(paths.object.c_str(), R_OK) == 0;
}

bool ReadRecovery(WireObject& object, std::string& source) {
  if (!HasRecovery()) return false;
  const RecoveryPaths paths = RecoveryFiles();
  if (!ReadObjectFile(object, paths.object).ok) return false;
  // Cleared after the object has been read, so a return of false leaves the caller's `source`
  // untouched.
  source.clear();
  const FileBytes named = ReadFileBytes(paths.source, 1 << 16);
  source = named.status == FileBytes::Ok ? named.bytes : std::string();
  // Takes off the line end that WriteRecovery added.
  if (!source.empty() && source.back() == '\n') source.pop_back();
  return true;
}

void RemoveRecovery() {
  const RecoveryPaths paths = RecoveryFiles();
  if (paths.object.empty()) return;
  // The object goes first: should the process end between the two, the source left behind does not
  // count as a recovery.
  unlink(paths.object.c_str());
  unlink(paths.source.c_str());
}
