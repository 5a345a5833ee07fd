#pragma once
// The client area of a PlatformWindow: shows the surface, carries the child controls and
// passes the mouse on to the window.
#include <QWidget>

class PlatformWindow;

class ClientWidget final : public QWidget {
 public:
  ClientWidget(PlatformWindow* window, QWidget* parent);
  PlatformWindow* window = nullptr;  // cleared before the widget is destroyed

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  Qt::MouseButton panButton = Qt::NoButton;  // the button of a pan under way
  QPointF panFrom;
};
