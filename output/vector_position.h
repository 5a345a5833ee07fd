#pragma once
// The ends of a vector output's lines in the picture.
#include <cmath>
#include <optional>

#include "model/projection.h"
#include "platform/device_context.h"

// The exact point of an end where it is a point of the picture in its pixel: not where the
// projection's coordinates wrapped around far from the origin, nor a coordinate that is no
// finite number.
inline std::optional<ExactPoint> ExactInPixel(const SegmentEnd& end) {
  if (!end.exact) return std::nullopt;
  const ExactPoint& e = *end.exact;
  if (!(std::fabs(e.x - end.x) < 2 && std::fabs(e.y - end.y) < 2)) return std::nullopt;
  return e;
}

// Where a line's end lies in a picture whose pixel (x, y) covers x to x + 1 and y to y + 1:
// an exact point where it is; a pixel at its centre for a pen of odd width and at its upper
// left corner for an even one, as a window's surface draws it.
inline PicturePoint EndInPicture(const SegmentEnd& end, int penWidth) {
  if (const auto exact = ExactInPixel(end)) return PicturePoint{exact->x, exact->y};
  const double half = penWidth % 2 == 1 ? 0.5 : 0.0;
  return PicturePoint{end.x + half, end.y + half};
}
