#pragma once
// The editor's command line: nothing, or one file to open once the windows are up.
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct EditorArgs {
  enum class Status { Start, Help, Version, Usage } status = Status::Start;
  std::optional<std::string> file;
  std::string problem;  // why the command line was refused
};

// The synopsis, one line without a line end.
std::string_view EditorUsageLine();
// What --help prints: the synopsis, what FILE is and the options, with line ends.
std::string EditorHelpText();
// What --version prints, with its line end.
std::string EditorVersionText();

// Parses the arguments after the program name. "--" ends the options, so a file whose name
// begins with "-" can be given after it; --help (-h) and --version win over what follows.
EditorArgs ParseEditorArgs(std::span<const std::string> args);
