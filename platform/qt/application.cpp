#include "platform/application.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/qt/app_state.h"
#include "platform/qt/key_table.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/translation.h"
#include "platform/services.h"

namespace {
bool loopRunning = false;
KeyTableFilter* keyTable = nullptr;
}  // namespace

void ForgetKeyTarget(const PlatformWindow* window) {
  if (keyTable) keyTable->Forget(window);
}

void EndMessageLoop(int code) {
  // Outside Run() there is no loop to end; exit() would instead make the next loop
  // return at once.
  if (loopRunning) QCoreApplication::exit(code);
}

struct PlatformApplication::Impl {
  Impl(int& argc, char** argv) : app(argc, argv) {}
  QApplication app;
  QtServices services;
  KeyTableFilter keys;
  ModalServices* previousServices = nullptr;
};

PlatformApplication::PlatformApplication(int& argc, char** argv)
    : impl_(std::make_unique<Impl>(argc, argv)) {
  QApplication::setApplicationName(QStringLiteral("Voxtrel"));
  // The loop ends when the main window closes, not when the last window hides.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallUiLanguage(ChooseUiLanguage([](const char* name) { return std::getenv(name); }));
  impl_->previousServices = InstallServices(&impl_->services);
  impl_->app.installEventFilter(&impl_->keys);
  keyTable = &impl_->keys;
}

PlatformApplication::~PlatformApplication() {
  keyTable = nullptr;
  impl_->app.removeEventFilter(&impl_->keys);
  InstallServices(impl_->previousServices);
}

void PlatformApplication::LoadAccelerators(std::string_view resourceName,
                                           PlatformWindow* target) {
  impl_->keys.Load(LoadTable("keys/" + std::string(resourceName) + ".tsv"), target);
}

void PlatformApplication::CallWhenRunning(std::function<void()> work) {
  QTimer::singleShot(0, &impl_->app, std::move(work));
}

int PlatformApplication::Run() {
  loopRunning = true;
  const int code = QApplication::exec();
  loopRunning = false;
  return code;
}
