#include "ui/window_placement.h"

#include <algorithm>

namespace {

// The drawing windows' client area holds the whole picture around the projection's
// origin (320, 240).
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kGap = 5;  // between tiled windows and from the screen's edge

struct Extent {
  int width, height;
};

Extent FrameOf(const FrameMargins& m, int clientWidth, int clientHeight) {
  return {clientWidth + m.left + m.right, clientHeight + m.top + m.bottom};
}

// Keeps a frame of `size` inside the area, its top-left corner first.
WindowPlace Inside(const ScreenArea& area, int x, int y, Extent size, int cw, int ch) {
  x = std::max(area.x, std::min(x, area.x + area.width - size.width));
  y = std::max(area.y, std::min(y, area.y + area.height - size.height));
  return {x, y, cw, ch};
}

}  // namespace

WindowLayout PlaceWindows(const ScreenArea& area, const FrameMargins& margins, int menuHeight,
                          int paletteWidth, int paletteHeight) {
  // One drawing window as large as the screen allows, at most the full picture.
  const int cw = std::max(1, std::min(kViewWidth, area.width - margins.left - margins.right));
  const int ch = std::max(
      1, std::min(kViewHeight, area.height - margins.top - margins.bottom - menuHeight));
  const Extent view = FrameOf(margins, cw, ch);
  const Extent main{view.width, view.height + menuHeight};
  const Extent palette = FrameOf(margins, paletteWidth, paletteHeight);

  const int left = area.x + kGap, top = area.y + kGap;
  const int column2 = left + view.width + kGap;
  const int column3 = column2 + view.width + kGap;
  const int row2 = top + main.height + kGap;
  WindowLayout layout;
  if (column3 + palette.width <= area.x + area.width &&
      row2 + view.height <= area.y + area.height) {
    layout.main = {left, top, cw, ch};
    layout.vertexTree = {column2, top, cw, ch};
    layout.faceTree = {left, row2, cw, ch};
    layout.rotationView = {column2, row2, cw, ch};
    layout.palette = {column3, top, paletteWidth, paletteHeight};
    return layout;
  }
  // A cascade in creation order, each window one title bar below and right of the one
  // before, the first below the main window's menu bar too where the screen has room for
  // that; the palette keeps the top right corner.
  const int step = margins.top + kGap;
  const bool roomForMenu =
      menuHeight + 3 * step + view.height <= area.height;
  const int below = area.y + (roomForMenu ? menuHeight : 0);
  layout.main = Inside(area, area.x, area.y, main, cw, ch);
  layout.vertexTree = Inside(area, area.x + step, below + step, view, cw, ch);
  layout.rotationView = Inside(area, area.x + 2 * step, below + 2 * step, view, cw, ch);
  layout.faceTree = Inside(area, area.x + 3 * step, below + 3 * step, view, cw, ch);
  layout.palette = Inside(area, area.x + area.width - palette.width, area.y, palette,
                          paletteWidth, paletteHeight);
  return layout;
}
