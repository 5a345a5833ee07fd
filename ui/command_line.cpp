/*
 * Turns the program's arguments into one EditorArgs, where a default-constructed result already
 * means a plain start with no file. Options are judged during the scan but operands are counted
 * only after it, so --help wins even after two file names.
 */
#include "ui/command_line.h"

#include <vector>

namespace {

EditorArgs Refuse(std::string problem) {
  EditorArgs parsed;
  parsed.status = EditorArgs::Status::Usage;
  parsed.problem = std::move(problem);
  return parsed;
}

}  // namespace

std::string_view EditorUsageLine() { return "usage: voxtrel [FILE]"; }

std::string EditorHelpText() {
  return std::string(EditorUsageLine()) +
         "\n\nEdits a wireframe object drawn in an isometric view. FILE, when given, is opened\n"
         "once the windows are up: an object file (known by its first line, or .wox), or a\n"
         "3D file of any common format, imported.\n"
         "  --help, -h          prints this text\n"
         "  --version           prints the program's version\n";
}

// Adjacent literals are joined at compile time, so VOXTREL_VERSION must be a string literal macro.
std::string EditorVersionText() { return "voxtrel " VOXTREL_VERSION "\n"; }

EditorArgs ParseEditorArgs(std::span<const std::string> args) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // Only the first "--" is dropped: "-- --" gives a file named "--".
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h" || arg == "--version")) {
      EditorArgs parsed;
      parsed.status = arg == "--version" ? EditorArgs::Status::Version : EditorArgs::Status::Help;
      return parsed;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      // A lone "-" has size 1 and counts as an operand. The first unknown option ends the scan, so
      // "-x --help" is refused.
      return Refuse("unknown option \"" + arg + "\"");
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() > 1) return Refuse("unexpected argument \"" + operands[1] + "\"");
  EditorArgs parsed;
  if (!operands.empty()) parsed.file = operands.front();
  return parsed;
}
