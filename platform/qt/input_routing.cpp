// Input that reaches a window: commands (from menus, keys and buttons) and the mouse over
// its client area.
#include <QApplication>
#include <QMouseEvent>

#include "platform/qt/window_impl.h"
#include "platform/qt/window_registry.h"

void PlatformWindow::SendCommand(int id) {
  PlatformWindow* start = WindowOfWidget(QApplication::focusWidget());
  if (!start) start = WindowOfWidget(QApplication::activeWindow());
  for (PlatformWindow* w = start; w; w = w->Owner()) {
    if (w->Command(id) || w == this) return;
  }
  Command(id);
}

namespace {

void DeliverMouse(PlatformWindow* window, MouseMessage message, QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (window && window->Mouse(message, p.x(), p.y())) event->accept();
  else event->ignore();
}

}  // namespace

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
  DeliverMouse(window, MouseMessage::Move, event);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  DeliverMouse(window, MouseMessage::LeftDown, event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  DeliverMouse(window, MouseMessage::LeftUp, event);
}
