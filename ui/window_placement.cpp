#include "ui/window_placement.h"

#include <algorithm>

namespace {

// Tiled, the drawing windows' client area holds the whole picture around the projection's
// origin (320, 240) at actual size.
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
  const Extent view = FrameOf(margins, kViewWidth, kViewHeight);
  const Extent main{view.width, view.height + menuHeight};
  const Extent palette = FrameOf(margins, paletteWidth, paletteHeight);

  const int left = area.x + kGap, top = area.y + kGap;
  const int column2 = left + view.width + kGap;
  const int column3 = column2 + view.width + kGap;
  const int row2 = top + main.height + kGap;
  WindowLayout layout;
  if (column3 + palette.width <= area.x + area.width &&
      row2 + view.height <= area.y + area.height) {
    layout.main = {left, top, kViewWidth, kViewHeight};
    layout.vertexTree = {column2, top, kViewWidth, kViewHeight};
    layout.faceTree = {left, row2, kViewWidth, kViewHeight};
    layout.rotationView = {column2, row2, kViewWidth, kViewHeight};
    layout.palette = {column3, top, paletteWidth, paletteHeight};
    return layout;
  }
  // Side by side, none over another, every view fitted: the main window across the top
  // with the palette at its right, the three other drawing windows in a row below it,
  // taking two fifths of the height (less where the palette needs the room beside the main
  // window).
  layout.fitted = true;
  const int right = area.x + area.width - kGap, bottom = area.y + area.height - kGap;
  const int rowHeight = std::min((bottom - top - kGap) * 2 / 5,
                                 bottom - top - kGap - palette.height);
  const int mainWidth = right - left - kGap - palette.width;
  const int mainHeight = bottom - top - kGap - rowHeight;
  const int cellWidth = (right - left - 2 * kGap) / 3;
  const auto client = [&](int x, int y, int width, int height, int menu) {
    return WindowPlace{x, y, std::max(1, width - margins.left - margins.right),
                       std::max(1, height - margins.top - margins.bottom - menu)};
  };
  const int rowTop = top + mainHeight + kGap;
  layout.main = client(left, top, mainWidth, mainHeight, menuHeight);
  layout.vertexTree = client(left, rowTop, cellWidth, rowHeight, 0);
  layout.rotationView = client(left + cellWidth + kGap, rowTop, cellWidth, rowHeight, 0);
  layout.faceTree = client(left + 2 * (cellWidth + kGap), rowTop, cellWidth, rowHeight, 0);
  layout.palette = Inside(area, right - palette.width, top, palette, paletteWidth, paletteHeight);
  return layout;
}
