#include "output/picture_contexts.h"

#include <algorithm>
#include <cmath>
#include <utility>

void PixelBounds::Include(int x0, int y0, int x1, int y1) {
  if (empty) {
    left = x0, top = y0, right = x1, bottom = y1;
    empty = false;
    return;
  }
  left = std::min(left, x0);
  top = std::min(top, y0);
  right = std::max(right, x1);
  bottom = std::max(bottom, y1);
}

void BoundsContext::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void BoundsContext::LineTo(int x, int y) {
  // A wide pen reaches half its width beyond the segment on every side, caps included.
  const int reach = pen_.width / 2;
  bounds_.Include(std::min(x_, x) - reach, std::min(y_, y) - reach, std::max(x_, x) + reach,
                  std::max(y_, y) + reach);
  x_ = x;
  y_ = y;
}

Pen BoundsContext::SelectObject(const Pen& pen) { return std::exchange(pen_, pen); }

void BoundsContext::SetPixel(int x, int y, Rgb) { bounds_.Include(x, y, x, y); }

void BoundsContext::TextOut(int x, int y, std::string_view text) {
  const TextBox box = extent_(text);
  if (box.width <= 0 || box.height <= 0) return;
  bounds_.Include(x, y, x + box.width - 1, y + box.height - 1);
}

int ScaleContext::X(int x) const { return static_cast<int>(std::lround(x * scale_ + dx_)); }
int ScaleContext::Y(int y) const { return static_cast<int>(std::lround(y * scale_ + dy_)); }
