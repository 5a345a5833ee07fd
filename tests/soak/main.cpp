// The soak suite: one application for the binary, on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"
#include "platform/qt/translation.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  PlatformApplication app(argc, argv);
  InstallUiLanguage(UiLanguage::Russian);  // the program's own texts, whatever the locale
  return RUN_ALL_TESTS();
}
