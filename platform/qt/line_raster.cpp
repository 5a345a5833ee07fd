#include "platform/qt/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using i64 = std::int64_t;

// Bresenham's steps from (x0, y0), end point left out: put(x, y) for each pixel. Along the
// major axis every step moves; the error term decides the steps across it.
template <class Put>
inline void Steps(i64 x0, i64 y0, i64 x1, i64 y1, Put put) {
  const i64 dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  const i64 sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  i64 err = dx - dy;
  if (dx >= dy) {
    for (i64 i = 0; i < dx; ++i) {
      put(x0, y0);
      const i64 e2 = 2 * err;
      err -= dy;
      x0 += sx;
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  } else {
    for (i64 i = 0; i < dy; ++i) {
      put(x0, y0);
      const i64 e2 = 2 * err;
      if (e2 >= -dy) { err -= dy; x0 += sx; }
      err += dx;
      y0 += sy;
    }
  }
}

bool DirectFormat(QImage::Format format) {
  // Formats whose pixel is one 32-bit word that an opaque QRgb can be stored in as it is.
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// The line's pixels, and with `wide` each one's neighbour (nx, ny) away, in 32-bit words.
// `checked` tests every pixel against the image; without it all must lie inside.
template <bool wide, bool checked>
void PlotDirect(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, i64 nx, i64 ny, QRgb color) {
  uchar* const bits = image.bits();
  const i64 stride = image.bytesPerLine();
  const i64 w = image.width(), h = image.height();
  const auto word = [&](i64 x, i64 y) {
    return reinterpret_cast<std::uint32_t*>(bits + y * stride) + x;
  };
  const auto inside = [&](i64 x, i64 y) {
    return static_cast<std::uint64_t>(x) < static_cast<std::uint64_t>(w) &&
           static_cast<std::uint64_t>(y) < static_cast<std::uint64_t>(h);
  };
  Steps(x0, y0, x1, y1, [&](i64 x, i64 y) {
    if (!checked || inside(x, y)) *word(x, y) = color;
    if constexpr (wide)
      if (!checked || inside(x + nx, y + ny)) *word(x + nx, y + ny) = color;
  });
}

// Any other format: the same pixels through QImage's own pixel setter.
void PlotSlow(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, bool wide, i64 nx, i64 ny,
              QRgb color) {
  const auto set = [&](i64 x, i64 y) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
      image.setPixel(static_cast<int>(x), static_cast<int>(y), color);
  };
  Steps(x0, y0, x1, y1, [&](i64 x, i64 y) {
    set(x, y);
    if (wide) set(x + nx, y + ny);
  });
}

void Plot(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, bool wide, QRgb color) {
  const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
  const i64 nx = wide && !xMajor ? 1 : 0, ny = wide && xMajor ? 1 : 0;
  if (!DirectFormat(image.format())) return PlotSlow(image, x0, y0, x1, y1, wide, nx, ny, color);
  const bool inside = std::min(x0, x1) >= 0 && std::min(y0, y1) >= 0 &&
                      std::max(x0, x1) + nx < image.width() &&
                      std::max(y0, y1) + ny < image.height();
  if (inside) {
    if (wide) PlotDirect<true, false>(image, x0, y0, x1, y1, nx, ny, color);
    else PlotDirect<false, false>(image, x0, y0, x1, y1, nx, ny, color);
  } else {
    if (wide) PlotDirect<true, true>(image, x0, y0, x1, y1, nx, ny, color);
    else PlotDirect<false, true>(image, x0, y0, x1, y1, nx, ny, color);
  }
}

// Lines longer than this are first cut to the image (give or take a margin), so that far
// away coordinates cost no time; shorter ones are stepped exactly from their start point.
constexpr i64 kExactSteps = 1 << 15;

}  // namespace

void RasterLine(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, int width, QRgb color) {
  const i64 w = image.width(), h = image.height();
  // A wide line's neighbours lie one pixel right of or below it, so a line just beyond the
  // left or top edge may still light pixels inside.
  if ((x0 < -1 && x1 < -1) || (y0 < -1 && y1 < -1) || (x0 >= w && x1 >= w) ||
      (y0 >= h && y1 >= h))
    return;
  const bool wide = width >= 2;
  if (std::max(std::llabs(x1 - x0), std::llabs(y1 - y0)) <= kExactSteps)
    return Plot(image, x0, y0, x1, y1, wide, color);
  // Liang-Barsky against the image rectangle widened by a margin.
  const double margin = 2;
  const double fx = static_cast<double>(x0), fy = static_cast<double>(y0);
  const double ddx = static_cast<double>(x1 - x0), ddy = static_cast<double>(y1 - y0);
  double t0 = 0, t1 = 1;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {fx + margin, static_cast<double>(w) + margin - fx, fy + margin,
                       static_cast<double>(h) + margin - fy};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return;
  }
  const auto at = [](double start, double delta, double t) {
    return static_cast<i64>(std::llround(start + delta * t));
  };
  Plot(image, at(fx, ddx, t0), at(fy, ddy, t0), at(fx, ddx, t1), at(fy, ddy, t1), wide, color);
}
