#include "output/picture_contexts.h"

#include <algorithm>

void BoundsContext::DrawSegment(const Segment& segment) {
  // A wide pen reaches half its width beyond the segment on every side, caps included.
  const int reach = SelectedPen().width / 2;
  const SegmentEnd& a = segment.from;
  const SegmentEnd& b = segment.to;
  bounds_.Add(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach);
  bounds_.Add(std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach);
}

void BoundsContext::SetPixel(int x, int y, Rgb) { bounds_.Add(x, y); }

void BoundsContext::TextOut(int x, int y, std::string_view text) {
  const TextBox box = extent_(text);
  if (box.width <= 0 || box.height <= 0) return;
  bounds_.Add(x, y);
  bounds_.Add(x + box.width - 1, y + box.height - 1);
}
