#pragma once
// Access to the Qt side of windows, for tests and tools.
#include <QImage>
#include <QWidget>

#include "platform/window.h"

// The window's top-level widget.
QWidget* NativeWidget(const PlatformWindow& window);
// The widget of the client area: it shows the surface and holds the child controls.
QWidget* ClientWidgetOf(const PlatformWindow& window);
// The child control with the given id, or nullptr.
QWidget* ControlOf(const PlatformWindow& window, int id);
// The surface as it is now; ProcessPendingPaints() first to see it repainted.
const QImage& SurfaceImage(const PlatformWindow& window);
// Whether a repaint with erase is pending.
bool IsInvalidated(const PlatformWindow& window);
// Runs the event loop until no window has a repaint pending.
void ProcessPendingPaints();
