/*
 * Splits the arguments into options and operands, accepting no option but "--" and at most one
 * operand. An unknown option is refused at once, surplus operands only after the loop.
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

EditorArgs ParseEditorArgs(std::span<const std::string> args) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      // Only the first "--" is dropped; a second one counts as a file name.
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      return Refuse("unknown option \"" + arg + "\"");
    } else {
      // A lone "-" also lands here.
      operands.push_back(arg);
    }
  }
  if (operands.size() > 1) return Refuse("unexpected argument \"" + operands[1] + "\"");
  EditorArgs parsed;
  if (!operands.empty()) parsed.file = operands.front();
  return parsed;
}
