#pragma once
// Services that drop every box, installed once for the whole run, so that a fuzz run is not a
// stream of boxes on stderr.
#include "platform/headless_services.h"

inline void InstallSilentServices() {
  static HeadlessServices silent;
  static const bool installed = (InstallServices(&silent), true);
  (void)installed;
}
