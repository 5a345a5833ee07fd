// The GUI suites: one application for the whole binary, on the offscreen platform unless
// another one is asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/platform/application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  PlatformApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
