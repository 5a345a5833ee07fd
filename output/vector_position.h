#pragma once
// The ends of a vector output's lines in the picture.
#include "model/projection.h"
#include "platform/device_context.h"

// Where a line's end lies in a picture whose pixel (x, y) covers x to x + 1 and y to y + 1:
// an exact point where it is; a pixel at its centre for a pen of odd width and at its upper
// left corner for an even one, as a window's surface draws it.
inline PicturePoint EndInPicture(const SegmentEnd& end, int penWidth) {
  if (end.exact) return PicturePoint{end.exact->x, end.exact->y};
  const double half = penWidth % 2 == 1 ? 0.5 : 0.0;
  return PicturePoint{end.x + half, end.y + half};
}
