#pragma once
// The screen image of a point: the fixed isometric projection with its origin at (320, 240).
#include <cstdint>

struct ScreenPoint {
  std::int16_t Sx = 0;  // grows to the right
  std::int16_t Sy = 0;  // grows downwards
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

using ProjectProc = ScreenPoint (*)(double X, double Y, double Z);

// Sx = Trunc(320 - 0.866 (X - Y)), Sy = Trunc((X + 480 + Y) / 2 - Z); each truncated toward
// zero to 32 bits, of which the low 16 bits, read as signed, are the coordinate. A value
// beyond the 32-bit range gives 0.
ScreenPoint IsoProject(double X, double Y, double Z);

// The same projection before truncation: the point of the picture that IsoProject truncates
// to its pixel, for the outputs that draw lines between real points.
struct PicturePoint {
  double x = 0;
  double y = 0;
};
PicturePoint IsoPicture(double X, double Y, double Z);

// The same projection, exact and without its offset: the image of (X, Y, Z) less the image of
// the origin, before truncation. For measuring how large an object is drawn.
struct ProjectedOffset {
  double across = 0;  // to the right
  double down = 0;    // downwards
};
ProjectedOffset IsoOffset(double X, double Y, double Z);
