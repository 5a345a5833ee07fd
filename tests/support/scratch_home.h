#pragma once
// The XDG state and data folders in a fresh folder while this lives, so that no test reads
// or writes the user's own recovery file or recent files; the earlier ones come back after.
#include <cstdlib>
#include <optional>
#include <string>

#include "support/scratch_dir.h"

class ScratchUserFolders {
 public:
  ScratchUserFolders() : state_(Swap("XDG_STATE_HOME", dir_ / "state")),
                         data_(Swap("XDG_DATA_HOME", dir_ / "data")) {}
  ~ScratchUserFolders() {
    Restore("XDG_STATE_HOME", state_);
    Restore("XDG_DATA_HOME", data_);
  }
  ScratchUserFolders(const ScratchUserFolders&) = delete;
  ScratchUserFolders& operator=(const ScratchUserFolders&) = delete;

  std::string State() const { return dir_ / "state"; }
  std::string Data() const { return dir_ / "data"; }

 private:
  static std::optional<std::string> Swap(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name, value.c_str(), 1);
    return kept;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  ScratchDir dir_;
  std::optional<std::string> state_, data_;
};
