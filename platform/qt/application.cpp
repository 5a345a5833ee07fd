/*
 * Ties one QApplication to the modal services and the key filter that live beside it in Impl.
 * Construction installs both for the whole program, and destruction takes them out again before
 * Impl is freed.
 */
#include "platform/application.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/qt/key_table.h"
#include "platform/qt/message_loop.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/termination.h"
#include "platform/qt/translation.h"
#include "platform/services.h"

struct PlatformApplication::Impl {
  // QApplication keeps the reference to argc, so argc and argv must outlive this object.
  Impl(int& argc, char** argv) : app(argc, argv) {}
  // Declared first, so it is built before the services and the key filter and destroyed after
  // them.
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
}

PlatformApplication::~PlatformApplication() {
  impl_->app.removeEventFilter(&impl_->keys);
  InstallServices(impl_->previousServices);
}

void PlatformApplication::LoadAccelerators(std::string_view resourceName,
                                           PlatformWindow* target) {
  impl_->keys.Load(LoadTable("keys/" + std::string(resourceName) + ".tsv"), target);
}

void PlatformApplication::CloseOnTermination(PlatformWindow* window) {
  ::CloseOnTermination(window);
}

void PlatformApplication::CallWhenRunning(std::function<void()> work) {
  // A zero timer fires only from a running event loop; with app as its context, the work is
  // dropped if app goes first.
  QTimer::singleShot(0, &impl_->app, std::move(work));
}

int PlatformApplication::Run() { return RunMessageLoop(); }
