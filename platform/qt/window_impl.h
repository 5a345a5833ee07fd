#pragma once
// The Qt side of a PlatformWindow: a top-level frame widget holding the menu bar and the
// client widget, which shows the surface and carries the child controls.
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/qt/client_widget.h"
#include "platform/qt/frame_widget.h"
#include "platform/window.h"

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
  // In fit state, sets the view to fit the window's drawing now.
  void Refit();
  // Follows a change of the client area's size from `before`.
  void ResizeView(QSize before);

  PlatformWindow* self;
  WindowStyle style;
  QPointer<FrameWidget> frame;
  ClientWidget* client = nullptr;
  QMenuBar* menuBar = nullptr;
  std::shared_ptr<QImage> surface = std::make_shared<QImage>();  // null: all background
  QSize surfaceSize;
  qreal surfaceRatio = 1;  // device pixels per window pixel
  bool dirty = true;   // a repaint is pending
  bool erase = true;   // ... and the surface is erased first
  bool inPaint = false;
  bool flushing = false;  // the screen gets the surface as it is, without a repaint
  bool fixedSize = false;
  bool viewEnabled = false;  // a drawing window
  ViewTransform view;
  bool fitted = false;
  std::map<int, QWidget*> controls;
  std::vector<PlatformWindow*> owned;
};
