#include <cstdio>
#include <cstdlib>

#include "ui/editor_app.h"

int main(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(platform && *platform)) {
    std::fputs("voxtrel: no display found; start it under a virtual one: xvfb-run -a voxtrel\n",
               stderr);
    return 1;
  }
  EditorApp app(argc, argv);
  return app.Run();
}
