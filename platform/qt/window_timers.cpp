// A window's timers: each a QTimer of the frame, named "timer<id>", calling Timer(id).
#include <QTimer>

#include "platform/qt/window_impl.h"

void PlatformWindow::SetTimer(int id, int milliseconds) {
  const QString name = QStringLiteral("timer%1").arg(id);
  auto* timer = impl().frame->findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
  if (!timer) {
    timer = new QTimer(impl().frame);
    timer->setObjectName(name);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { Timer(id); });
  }
  timer->start(milliseconds);
}
