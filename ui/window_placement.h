#pragma once
// Where the five windows go on a screen: tiled when they fit, else cascaded so that every
// title bar is on screen; drawing windows shrink only where one of them does not fit.
#include "platform/window.h"

struct WindowPlace {
  int x = 0, y = 0;                        // the frame's top-left corner
  int clientWidth = 0, clientHeight = 0;   // the client area, menu bar not included
};

struct WindowLayout {
  WindowPlace main, vertexTree, rotationView, faceTree, palette;
};

// `menuHeight` is the main window's menu bar; the palette's client size is fixed.
WindowLayout PlaceWindows(const ScreenArea& area, const FrameMargins& margins, int menuHeight,
                          int paletteWidth, int paletteHeight);
