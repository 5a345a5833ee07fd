#include "platform/event_wait.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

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
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return ours;
}
