// SIGTERM, SIGHUP and SIGINT close a window as its close box does: the handler only writes
// a byte to a pipe, and the message loop reads it and closes the window. The end of the
// session runs the window's close query.
#include "platform/qt/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#include "platform/qt/window_impl.h"

namespace {

int pipeEnds[2] = {-1, -1};

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace

void CloseOnTermination(PlatformWindow* window) {
  if (pipeEnds[0] < 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  static QSocketNotifier* notifier = nullptr;
  delete notifier;
  notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read);
  QPointer<FrameWidget> frame = window->impl().frame;
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [frame] {
    char bytes[16];
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (frame) frame->close();
  });
#ifndef QT_NO_SESSIONMANAGER
  // The session is ending: the window's close query keeps what must be kept, asking nothing;
  // the session manager ends the program afterwards.
  static QMetaObject::Connection session;
  QObject::disconnect(session);
  session = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, notifier,
                             [frame](QSessionManager&) {
                               if (frame && frame->window) frame->window->CanClose();
                             });
#endif
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}
