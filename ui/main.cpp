/*
 * Parses the command line, then either prints a text and exits or starts the editor, whose message
 * loop supplies the exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/command_line.h"
#include "ui/editor_app.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const EditorArgs parsed = ParseEditorArgs(args);
  if (parsed.status == EditorArgs::Status::Usage) {
    std::fprintf(stderr, "voxtrel: %s; %s\n", parsed.problem.c_str(),
                 std::string(EditorUsageLine()).c_str());
    return 2;
  }
  if (parsed.status != EditorArgs::Status::Start) {
    const std::string text =
        parsed.status == EditorArgs::Status::Help ? EditorHelpText() : EditorVersionText();
    // Flushing here lets a failed write, such as to a full disk, still turn the exit code into 1.
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Tested before EditorApp is constructed; a non-empty QT_QPA_PLATFORM passes without either
  // display variable, an empty one does not.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(platform && *platform)) {
    std::fputs("voxtrel: no display found; start it under a virtual one: xvfb-run -a voxtrel\n",
               stderr);
    return 1;
  }
  EditorApp app(argc, argv);
  if (parsed.file) app.OpenWhenRunning(*parsed.file);
  return app.Run();
}
