#include "model/projection.h"

namespace {

// Truncation toward zero into a signed 32-bit integer, 0 beyond its range (NaN included);
// the coordinate is the low 16 bits of that integer, read as signed.
std::int16_t Coordinate(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
  const auto whole = static_cast<std::int32_t>(v);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(whole)));
}

constexpr double kAcross = 0.866;  // cos 30 degrees, as the projection rounds it

}  // namespace

ScreenPoint IsoProject(double X, double Y, double Z) {
  return ScreenPoint{Coordinate(320 - kAcross * (X - Y)), Coordinate((X + 480 + Y) / 2 - Z)};
}

PicturePoint IsoPicture(double X, double Y, double Z) {
  return PicturePoint{320 - kAcross * (X - Y), (X + 480 + Y) / 2 - Z};
}

ProjectedOffset IsoOffset(double X, double Y, double Z) {
  return ProjectedOffset{-kAcross * (X - Y), (X + Y) / 2 - Z};
}
