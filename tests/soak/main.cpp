// The soak suite: one application for the binary, on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  PlatformApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
