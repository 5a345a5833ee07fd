#pragma once
// The recovery file: the object that was not saved when the editor last ended (or at its
// last keep), in the XDG state folder, with the path of the file it came from beside it.
#include <optional>
#include <string>

struct WireObject;

struct RecoveryPaths {
  std::string object;  // $XDG_STATE_HOME/voxtrel/unsaved.wox, else ~/.local/state/voxtrel/...
  std::string source;  // unsaved.source: the path the object came from, one line
};
// Empty paths when there is no home to keep it in.
RecoveryPaths RecoveryFiles();

// Writes `object` (valid) and `source` (made absolute) with the safe replacement a save
// uses, the source first, so that an object found is never named by an older source.
// Coordinates are written exactly. Returns the failure, in the system's words, or nothing.
std::optional<std::string> WriteRecovery(const WireObject& object, const std::string& source);

// Whether there is an object to recover.
bool HasRecovery();

// Reads the recovery file into `object` (valid and empty), showing nothing; `source` gets
// the path it came from, empty when not known. False when there is none or it cannot be read.
bool ReadRecovery(WireObject& object, std::string& source);

// Removes both files; nothing is left to recover.
void RemoveRecovery();
