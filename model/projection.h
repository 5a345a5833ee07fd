#pragma once
// The screen image of a point: the fixed isometric projection with its origin at (320, 240).
#include <cstdint>

struct ScreenPoint {
  std::int16_t Sx = 0;  // grows to the right
  std::int16_t Sy = 0;  // grows downwards
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

using ProjectProc = ScreenPoint (*)(double X, double Y, double Z);

// The projection before truncation: the point of the picture that IsoProject truncates to its
// pixel, for the outputs that draw lines between real points. Defined here, as IsoProject is,
// so that the drawing of every corner can have it without a call.
struct PicturePoint {
  double x = 0;
  double y = 0;
};

inline constexpr double kIsoAcross = 0.866;  // cos 30 degrees, as the projection rounds it

inline PicturePoint IsoPicture(double X, double Y, double Z) {
  return PicturePoint{320 - kIsoAcross * (X - Y), (X + 480 + Y) / 2 - Z};
}

// Truncation toward zero into a signed 32-bit integer, 0 beyond its range (NaN included);
// the coordinate is the low 16 bits of that integer, read as signed.
inline std::int16_t IsoCoordinate(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
  const auto whole = static_cast<std::int32_t>(v);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(whole)));
}

// Sx = Trunc(320 - 0.866 (X - Y)), Sy = Trunc((X + 480 + Y) / 2 - Z); each truncated toward
// zero to 32 bits, of which the low 16 bits, read as signed, are the coordinate. A value
// beyond the 32-bit range gives 0.
inline ScreenPoint IsoProject(double X, double Y, double Z) {
  const PicturePoint p = IsoPicture(X, Y, Z);
  return ScreenPoint{IsoCoordinate(p.x), IsoCoordinate(p.y)};
}

// The same projection, exact and without its offset: the image of (X, Y, Z) less the image of
// the origin, before truncation. For measuring how large an object is drawn.
struct ProjectedOffset {
  double across = 0;  // to the right
  double down = 0;    // downwards
};
ProjectedOffset IsoOffset(double X, double Y, double Z);
