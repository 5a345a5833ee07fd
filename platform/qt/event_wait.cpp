#include "platform/event_wait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// Keeps the user's clicks, keys and wheel turns from the program's windows while it waits, so
// that no command starts in the middle of another; a modal window open meanwhile (a progress
// box with its Cancel) takes them as usual, and closing a window is no input held here.
class InputHold final : public QObject {
 public:
  InputHold() { qApp->installEventFilter(this); }
  ~InputHold() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::Drop:
        break;
      default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const QWidget* modal = QApplication::activeModalWidget();
    return widget && !(modal && (widget == modal || modal->isAncestorOf(widget)));
  }
};

}  // namespace

bool WaitProcessingMessages(int fd, int timeoutMs) {
  QEventLoop loop;
  bool ours = false;  // ended here, not by the end of the program's loop
  const auto end = [&] {
    ours = true;
    loop.quit();
  };
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, end);
  timer.start(timeoutMs);
  std::unique_ptr<QSocketNotifier> readable;
  if (fd >= 0) {
    readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(readable.get(), &QSocketNotifier::activated, &loop, end);
  }
  const InputHold hold;
  loop.exec();
  return ours;
}
