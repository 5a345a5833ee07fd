#include "output/picture_contexts.h"

#include <algorithm>

void BoundsContext::DrawSegment(int x0, int y0, int x1, int y1) {
  // A wide pen reaches half its width beyond the segment on every side, caps included.
  const int reach = SelectedPen().width / 2;
  bounds_.Add(std::min(x0, x1) - reach, std::min(y0, y1) - reach);
  bounds_.Add(std::max(x0, x1) + reach, std::max(y0, y1) + reach);
}

void BoundsContext::SetPixel(int x, int y, Rgb) { bounds_.Add(x, y); }

void BoundsContext::TextOut(int x, int y, std::string_view text) {
  const TextBox box = extent_(text);
  if (box.width <= 0 || box.height <= 0) return;
  bounds_.Add(x, y);
  bounds_.Add(x + box.width - 1, y + box.height - 1);
}
