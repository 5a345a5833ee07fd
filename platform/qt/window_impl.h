#pragma once
// The Qt side of a PlatformWindow: a top-level frame widget holding the menu bar and the
// client widget, which shows the surface and carries the child controls.
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/window.h"

class ClientWidget;

class FrameWidget final : public QWidget {
 public:
  FrameWidget(PlatformWindow* window, QWidget* parent, Qt::WindowFlags flags);
  PlatformWindow* window = nullptr;  // cleared before the frame is destroyed
  // Shown and once on screen, but now off it by the window manager's doing.
  bool TakenOffScreen() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // No dialog keyboard interface: Tab does not move the focus between the controls.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  bool watchingExposes = false;
  bool exposedOnce = false;  // the window has been exposed since it was last shown
  QSize exposedSize;         // ... at this size
};

class ClientWidget final : public QWidget {
 public:
  ClientWidget(PlatformWindow* window, QWidget* parent);
  PlatformWindow* window = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }
};

struct PlatformWindow::Impl {
  Impl(PlatformWindow* self, WindowStyle style);
  ~Impl();

  // Gives the surface the client area's size; a new surface needs a full repaint.
  void EnsureSurface();
  // Makes the surface's image, all background, if it is not there. Until the first drawing
  // after a new size a surface is all background and has no image, so windows that draw
  // nothing cost no memory for it.
  void MakeSurface();
  // Runs a pending repaint: erase the surface if asked, then the window's own Paint.
  void RenderIfDirty();
  // Places the menu bar and the client widget inside the frame.
  void LayoutChildren();
  int MenuHeight(int width) const;
  void ApplyClientSize(int width, int height, bool fixed);
  // Asks Qt to show the surface, unless a paint is running (it shows the result itself).
  void ShowSurface();

  PlatformWindow* self;
  WindowStyle style;
  QPointer<FrameWidget> frame;
  ClientWidget* client = nullptr;
  QMenuBar* menuBar = nullptr;
  std::shared_ptr<QImage> surface = std::make_shared<QImage>();  // null: all background
  QSize surfaceSize;
  bool dirty = true;   // a repaint is pending
  bool erase = true;   // ... and the surface is erased first
  bool inPaint = false;
  bool flushing = false;  // the screen gets the surface as it is, without a repaint
  bool fixedSize = false;
  std::map<int, QWidget*> controls;
  std::vector<PlatformWindow*> owned;
};

// The program window a widget belongs to, or nullptr (dialogs, boxes, foreign widgets).
PlatformWindow* WindowOfWidget(const QWidget* widget);
// Whether `window` is a live program window.
bool IsLiveWindow(const PlatformWindow* window);
// Every live program window, in creation order.
const std::vector<PlatformWindow*>& LiveWindows();
