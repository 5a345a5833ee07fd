// Input that reaches a window: commands (from menus, keys and buttons), the mouse over its
// client area, and in a drawing window the wheel, the panning drags and the view keys.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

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

// The middle button pans, and so does the left one with Shift held.
bool StartsPan(const QMouseEvent* event) {
  return event->button() == Qt::MiddleButton ||
         (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
}

}  // namespace

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
  if (panButton != Qt::NoButton && window) {
    const QPointF at = event->position();
    window->SetView(Panned(window->View(), at.x() - panFrom.x(), at.y() - panFrom.y()));
    panFrom = at;
    event->accept();
    return;
  }
  DeliverMouse(window, MouseMessage::Move, event);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
  if (window && window->HasView() && panButton == Qt::NoButton && StartsPan(event)) {
    panButton = event->button();
    panFrom = event->position();
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  DeliverMouse(window, MouseMessage::LeftDown, event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (panButton != Qt::NoButton && event->button() == panButton) {
    panButton = Qt::NoButton;
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  DeliverMouse(window, MouseMessage::LeftUp, event);
}

// A notch is 120 eighths of a degree; a touchpad's smaller steps zoom by their share of it.
void ClientWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (!window || !window->HasView() || delta == 0) return QWidget::wheelEvent(event);
  const QPointF at = event->position();
  window->ZoomView(std::pow(kZoomStep, delta / 120.0), at.x(), at.y());
  event->accept();
}

// Keys that no control of the window took. Home in an edit field moves its cursor and
// never gets here; the key table's typed letters are taken before any widget sees them.
void FrameWidget::keyPressEvent(QKeyEvent* event) {
  if (!window || !window->HasView()) return QWidget::keyPressEvent(event);
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const double centreX = window->ClientWidth() / 2.0, centreY = window->ClientHeight() / 2.0;
  const int key = event->key();
  if (mods == Qt::ControlModifier && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
    window->ZoomView(kZoomStep, centreX, centreY);
  } else if (mods == Qt::ControlModifier && key == Qt::Key_Minus) {
    window->ZoomView(1 / kZoomStep, centreX, centreY);
  } else if (mods == Qt::ControlModifier && key == Qt::Key_0) {
    window->ActualSizeView();
  } else if (mods == Qt::NoModifier && key == Qt::Key_Home) {
    window->FitView();
  } else {
    return QWidget::keyPressEvent(event);
  }
  event->accept();
}
