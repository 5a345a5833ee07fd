#pragma once
// Where the five windows go on a screen: tiled at actual size when four 640 x 480 drawing
// windows and the palette fit, else side by side in the screen's area with every drawing
// window fitted; no window covers another.
#include "platform/window.h"

struct WindowPlace {
  int x = 0, y = 0;                        // the frame's top-left corner
  int clientWidth = 0, clientHeight = 0;   // the client area, menu bar not included
};

struct WindowLayout {
  WindowPlace main, vertexTree, rotationView, faceTree, palette;
  bool fitted = false;  // the drawing windows are smaller than the picture: show it fitted
};

// `menuHeight` is the main window's menu bar; the palette's client size is fixed.
WindowLayout PlaceWindows(const ScreenArea& area, const FrameMargins& margins, int menuHeight,
                          int paletteWidth, int paletteHeight);
