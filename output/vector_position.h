#pragma once
// The current position of a vector output: the pixel of the last MoveTo or LineTo and, when
// the drawing told it with NextPointExact, the exact point that pixel was truncated from.
#include <optional>

#include "model/projection.h"

// One end of a segment: its pixel, and its exact point when it is known.
struct VectorEnd {
  int x = 0, y = 0;
  std::optional<PicturePoint> exact;
};

struct VectorSegment {
  VectorEnd from, to;
};

class VectorPosition {
 public:
  // The exact point of the next MoveTo or LineTo.
  void Tell(double x, double y) { told_ = PicturePoint{x, y}; }
  void MoveTo(int x, int y) { at_ = Take(x, y); }
  // The segment from the current position to (x, y), which becomes current.
  VectorSegment LineTo(int x, int y) {
    VectorSegment segment{at_, Take(x, y)};
    at_ = segment.to;
    return segment;
  }

 private:
  VectorEnd Take(int x, int y) {
    VectorEnd end{x, y, told_};
    told_.reset();
    return end;
  }
  VectorEnd at_;
  std::optional<PicturePoint> told_;
};

// Where a line's end lies in a picture whose pixel (x, y) covers x to x + 1 and y to y + 1:
// an exact point where it is; a pixel at its centre for a pen of odd width and at its upper
// left corner for an even one, as a window's surface draws it.
inline PicturePoint EndInPicture(const VectorEnd& end, int penWidth) {
  if (end.exact) return *end.exact;
  const double half = penWidth % 2 == 1 ? 0.5 : 0.0;
  return PicturePoint{end.x + half, end.y + half};
}
