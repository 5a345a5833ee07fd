#pragma once
// Asking the X window manager to put a window back on screen.
#include <QWidget>

// Maps the top-level window again, as a client asks the window manager to bring a
// minimised window back to its normal state. The window is never withdrawn for that:
// an unmap and map in a row race the manager, which drops a map it finds unmapped
// again and leaves the window withdrawn. Does nothing off X11 or while the window has
// no native window.
void MapAgainOnX11(QWidget* topLevel);
