/*
 * Stores drawing calls in a list and plays them back in order on another context, as often as
 * needed. Label texts are copied into a list of their own, which a call refers to by index.
 */
#include "output/recorded_drawing.h"

#include <utility>

// Returns the pen selected before, at first kDefaultPen, so that a painter can restore it while
// only recording.
Pen RecordedDrawing::SelectObject(const Pen& pen) {
  calls_.push_back({Kind::Pen, 0, 0, pen});
  return std::exchange(pen_, pen);
}

void RecordedDrawing::SetPixel(int x, int y, Rgb color) {
  calls_.push_back({Kind::Pixel, x, y, Pen{color, 1, false}});
}

void RecordedDrawing::TextOut(int x, int y, std::string_view text) {
  // Must come before the call is stored, which takes the last index: 1 - 1 = 0 for the first
  // label.
  texts_.emplace_back(text);
  calls_.push_back({Kind::Text, x, y, {}, 0, 0, texts_.size() - 1});
}

void RecordedDrawing::TextOutBeside(int x, int y, int dx, int dy, std::string_view text) {
  texts_.emplace_back(text);
  calls_.push_back({Kind::TextBeside, x, y, {}, double(dx), double(dy), texts_.size() - 1});
}

void RecordedDrawing::NextPointExact(double x, double y) {
  calls_.push_back({Kind::Exact, 0, 0, {}, x, y});
}

void RecordedDrawing::Replay(DeviceContext& dc) const {
  for (const Call& call : calls_) {
    switch (call.kind) {
      case Kind::Move: dc.MoveTo(call.x, call.y); break;
      case Kind::Line: dc.LineTo(call.x, call.y); break;
      case Kind::Pen: dc.SelectObject(call.pen); break;
      case Kind::Pixel: dc.SetPixel(call.x, call.y, call.pen.color); break;
      case Kind::Text: dc.TextOut(call.x, call.y, texts_[call.text]); break;
      case Kind::TextBeside:
        // These distances came in as ints, which a double holds exactly, so the casts lose
        // nothing.
        dc.TextOutBeside(call.x, call.y, static_cast<int>(call.ex), static_cast<int>(call.ey),
                         texts_[call.text]);
        break;
      case Kind::Exact: dc.NextPointExact(call.ex, call.ey); break;
    }
  }
}
