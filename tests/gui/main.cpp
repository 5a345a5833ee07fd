// The GUI suites: one application for the whole binary, on the offscreen platform unless
// another one is asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform_test_support.h"
#include "platform/application.h"
#include "platform/qt/translation.h"
#include "support/scratch_home.h"

namespace {
PlatformApplication* application = nullptr;
}  // namespace

PlatformApplication& TestApplication() { return *application; }

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", VOXTREL_TEST_QPA, 0);
  testing::InitGoogleTest(&argc, argv);
  const ScratchUserFolders folders;
  PlatformApplication app(argc, argv);
  application = &app;
  // The suites check the program's own texts, whatever the machine's locale.
  InstallUiLanguage(UiLanguage::Russian);
  return RUN_ALL_TESTS();
}
