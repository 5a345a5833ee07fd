/*
 * Gives access to the Qt widgets, surface and repaint state behind a window, and drives the event
 * loop until repaints settle.
 */
#include "platform/qt/native.h"

#include <QCoreApplication>

#include "platform/qt/window_impl.h"
#include "platform/qt/window_registry.h"

QWidget* NativeWidget(const PlatformWindow& window) { return window.impl().frame.data(); }

QWidget* ClientWidgetOf(const PlatformWindow& window) { return window.impl().client; }

QWidget* ControlOf(const PlatformWindow& window, int id) {
  const auto& controls = window.impl().controls;
  auto it = controls.find(id);
  return it == controls.end() ? nullptr : it->second;
}

const QImage& SurfaceImage(const PlatformWindow& window) {
  // Made first, since the next line dereferences the surface; the caller gets a reference to the
  // window's own image, not a copy.
  window.impl().MakeSurface();
  return *window.impl().surface;
}

bool IsInvalidated(const PlatformWindow& window) {
  // A repaint pending without erase gives false.
  return window.impl().dirty && window.impl().erase;
}

void ProcessPendingPaints() {
  const auto pending = [] {
    // Hidden windows do not count, as they could stay dirty through all the passes.
    for (PlatformWindow* w : LiveWindows())
      if (w->impl().dirty && w->IsVisible()) return true;
    return false;
  };
  // A few passes let paints that cause paints settle; whatever is still pending after
  // them is painted directly.
  for (int pass = 0; pass < 10 && pending(); ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  for (PlatformWindow* w : LiveWindows())
    if (w->IsVisible()) w->impl().RenderIfDirty();
}
