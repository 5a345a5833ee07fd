#pragma once
// Helpers for GUI tests: the one application of the test binary, and acting on a modal
// window (box, dialog) from inside its own loop.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class PlatformApplication;

// The application constructed by the test binary's main().
PlatformApplication& TestApplication();

// Once a modal window other than `over` is open and active (its activation, and so its
// focus, delivered: on a loaded machine that comes some loop turns after it shows), runs
// `act` on it from inside the modal loop. `act` must close it. Deleting the returned timer
// gives up waiting. A modal window still open after a generous watchdog is closed so that
// the test fails instead of hanging.
inline QPointer<QTimer> WhenModal(std::function<void(QWidget*)> act,
                                  const QWidget* over = nullptr) {
  auto* poll = new QTimer(qApp);
  auto* watchdog = new QTimer(poll);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, over, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == over || !modal->isActiveWindow()) return;
    poll->stop();
    poll->deleteLater();
    act(modal);
  });
  watchdog->setSingleShot(true);
  QObject::connect(watchdog, &QTimer::timeout, poll, [poll] {
    poll->stop();
    poll->deleteLater();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  poll->start();
  watchdog->start(120000);
  return poll;
}
