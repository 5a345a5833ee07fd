#pragma once
// The editor's command line: nothing, or one file to open once the windows are up.
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct EditorArgs {
  enum class Status { Start, Usage } status = Status::Start;
  std::optional<std::string> file;
  std::string problem;  // why the command line was refused
};

// The synopsis, one line without a line end.
std::string_view EditorUsageLine();

// Parses the arguments after the program name. "--" ends the options, so a file whose name
// begins with "-" can be given after it.
EditorArgs ParseEditorArgs(std::span<const std::string> args);
