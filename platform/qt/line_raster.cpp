#include "platform/qt/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using i64 = std::int64_t;

// A pixel's coordinates. Lines that lie inside a 32-bit image walk their words' offsets
// instead.
struct Point {
  i64 x = 0, y = 0;
  Point& operator+=(Point o) {
    x += o.x;
    y += o.y;
    return *this;
  }
};

// `p` where `mask` is all ones, nothing where it is zero.
inline i64 Masked(i64 p, i64 mask) { return p & mask; }
inline Point Masked(Point p, i64 mask) { return {p.x & mask, p.y & mask}; }

// All ones when `condition` holds, else zero.
inline i64 MaskOf(bool condition) { return -static_cast<i64>(condition); }

// `a` when `mask` is all ones, `b` when it is zero; without a branch, as the choice between
// the axes follows each line's direction, which no branch predictor can learn.
inline i64 Pick(i64 mask, i64 a, i64 b) { return b ^ ((a ^ b) & mask); }
inline Point Pick(i64 mask, Point a, Point b) {
  return {Pick(mask, a.x, b.x), Pick(mask, a.y, b.y)};
}

// Bresenham's steps from `at`, end point left out: put(at) for each of the `major` steps.
// Every step moves `along`, and `minor` of them also move `across`: those where twice the
// error term err (which starts at major - minor) is at most major. It is kept as
// t = 2 * err - major - 1, whose sign gives the step across without a branch, since which
// steps take it follows no pattern a branch predictor could learn.
template <class Place, class Put>
inline void Walk(Place at, Place along, Place across, i64 major, i64 minor, Put put) {
  i64 t = major - 2 * minor - 1;
  const i64 major2 = 2 * major, minor2 = 2 * minor;
  for (i64 i = major; i > 0; --i) {
    put(at);
    const i64 step = t >> 63;  // all ones when 2 * err <= major
    t += (major2 & step) - minor2;
    at += along;
    at += Masked(across, step);
  }
}

bool DirectFormat(QImage::Format format) {
  // Formats whose pixel is one 32-bit word that an opaque QRgb can be stored in as it is.
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// A line from (x0, y0) with steps (dx, dy) to its end, as Walk takes it.
struct Line {
  Line(i64 x0_, i64 y0_, i64 x1, i64 y1)
      : x0(x0_),
        y0(y0_),
        adx(std::llabs(x1 - x0_)),
        ady(std::llabs(y1 - y0_)),
        sx(1 | ((x1 - x0_) >> 63)),
        sy(1 | ((y1 - y0_) >> 63)),
        xMajor(MaskOf(adx >= ady)),
        major(Pick(xMajor, adx, ady)),
        minor(Pick(xMajor, ady, adx)) {}
  i64 x0, y0, adx, ady;
  i64 sx, sy;    // +1 or -1
  i64 xMajor;    // all ones when the line runs mostly across (|dx| >= |dy|)
  i64 major, minor;
};

// The image as the lines see it, read from it once per line.
struct Grid {
  explicit Grid(QImage& i)
      : image(i),
        words(DirectFormat(i.format()) ? reinterpret_cast<std::uint32_t*>(i.bits()) : nullptr),
        stride(i.bytesPerLine() / 4),
        w(i.width()),
        h(i.height()) {}
  QImage& image;
  std::uint32_t* words;  // null when the format is not DirectFormat
  i64 stride, w, h;      // stride in 32-bit words
};

// Every pixel lies inside the image: each is stored through its word's offset.
template <bool wide>
void PlotInside(const Grid& g, const Line& l, QRgb color) {
  std::uint32_t* const words = g.words;
  std::uint32_t* const neighbours = words + Pick(l.xMajor, g.stride, 1);
  const i64 xStep = l.sx, yStep = l.sy * g.stride;
  Walk(l.y0 * g.stride + l.x0, Pick(l.xMajor, xStep, yStep), Pick(l.xMajor, yStep, xStep),
       l.major, l.minor, [&](i64 at) {
         words[at] = color;
         if constexpr (wide) neighbours[at] = color;
       });
}

// Some pixels may lie outside: each is tested, and stored by `set(x, y)`.
template <class Set>
void PlotClipped(const Grid& g, const Line& l, bool wide, Set set) {
  const auto put = [&](i64 x, i64 y) {
    if (x >= 0 && y >= 0 && x < g.w && y < g.h) set(x, y);
  };
  const Point xStep{l.sx, 0}, yStep{0, l.sy};
  const Point neighbour = Pick(l.xMajor, Point{0, 1}, Point{1, 0});
  Walk(Point{l.x0, l.y0}, Pick(l.xMajor, xStep, yStep), Pick(l.xMajor, yStep, xStep), l.major,
       l.minor, [&](Point at) {
         put(at.x, at.y);
         if (wide) put(at.x + neighbour.x, at.y + neighbour.y);
       });
}

// Plots the line from (x0, y0) to (x1, y1): straight into the words when every pixel lies
// inside, pixel by pixel where some may not, not at all when none can be inside.
inline void Plot(const Grid& g, i64 x0, i64 y0, i64 x1, i64 y1, bool wide, QRgb color) {
  const Line l(x0, y0, x1, y1);
  // The box of every pixel the line may light, its neighbours included.
  const i64 leftward = MaskOf(x1 < x0), upward = MaskOf(y1 < y0);
  const i64 left = Pick(leftward, x1, x0), top = Pick(upward, y1, y0);
  const i64 right = Pick(leftward, x0, x1) + (wide & ~l.xMajor & 1);
  const i64 bottom = Pick(upward, y0, y1) + (wide & l.xMajor & 1);
  if (right < 0 || bottom < 0 || left >= g.w || top >= g.h) return;
  if (g.words && left >= 0 && top >= 0 && right < g.w && bottom < g.h) {
    if (wide) PlotInside<true>(g, l, color);
    else PlotInside<false>(g, l, color);
  } else if (g.words) {
    PlotClipped(g, l, wide, [&](i64 x, i64 y) { g.words[y * g.stride + x] = color; });
  } else {
    // Any other format: the same pixels through QImage's own pixel setter.
    PlotClipped(g, l, wide, [&](i64 x, i64 y) {
      g.image.setPixel(static_cast<int>(x), static_cast<int>(y), color);
    });
  }
}

// Lines longer than this are first cut to the image (give or take a margin), so that far
// away coordinates cost no time; shorter ones are stepped exactly from their start point.
constexpr i64 kExactSteps = 1 << 15;

// The part of the line from (x0, y0) to (x1, y1) that lies near the image (Liang-Barsky
// against the image's rectangle widened by a margin): false when none does.
bool ClipNearImage(const Grid& g, i64 x0, i64 y0, i64 x1, i64 y1, i64 (&clipped)[4]) {
  const double margin = 2;
  const double fx = static_cast<double>(x0), fy = static_cast<double>(y0);
  const double ddx = static_cast<double>(x1 - x0), ddy = static_cast<double>(y1 - y0);
  double t0 = 0, t1 = 1;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {fx + margin, static_cast<double>(g.w) + margin - fx, fy + margin,
                       static_cast<double>(g.h) + margin - fy};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const auto at = [](double start, double delta, double t) {
    return static_cast<i64>(std::llround(start + delta * t));
  };
  clipped[0] = at(fx, ddx, t0);
  clipped[1] = at(fy, ddy, t0);
  clipped[2] = at(fx, ddx, t1);
  clipped[3] = at(fy, ddy, t1);
  return true;
}

// Plots the part of a long line that lies near the image.
[[gnu::noinline]] void PlotFar(const Grid& g, i64 x0, i64 y0, i64 x1, i64 y1, bool wide,
                               QRgb color) {
  i64 c[4];
  if (ClipNearImage(g, x0, y0, x1, y1, c)) Plot(g, c[0], c[1], c[2], c[3], wide, color);
}

// The dashed line from (x0, y0) to (x1, y1), its pattern begun `phase` steps before the start:
// each step tested, lit on the first kDashOn of every kDashPeriod steps.
void PlotDashed(const Grid& g, i64 x0, i64 y0, i64 x1, i64 y1, bool wide, QRgb color,
                i64 phase) {
  const Line l(x0, y0, x1, y1);
  const Point xStep{l.sx, 0}, yStep{0, l.sy};
  const Point neighbour = Pick(l.xMajor, Point{0, 1}, Point{1, 0});
  i64 step = phase % kDashPeriod;
  const auto set = [&](i64 x, i64 y) {
    if (x < 0 || y < 0 || x >= g.w || y >= g.h) return;
    if (g.words) g.words[y * g.stride + x] = color;
    else g.image.setPixel(static_cast<int>(x), static_cast<int>(y), color);
  };
  Walk(Point{l.x0, l.y0}, Pick(l.xMajor, xStep, yStep), Pick(l.xMajor, yStep, xStep), l.major,
       l.minor, [&](Point at) {
         if (step < kDashOn) {
           set(at.x, at.y);
           if (wide) set(at.x + neighbour.x, at.y + neighbour.y);
         }
         step = step + 1 == kDashPeriod ? 0 : step + 1;
       });
}

}  // namespace

void RasterDashedLine(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, int width, QRgb color) {
  const Grid g(image);
  const bool wide = width >= 2;
  const i64 major = std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
  if (major <= kExactSteps) {
    PlotDashed(g, x0, y0, x1, y1, wide, color, 0);
    return;
  }
  // A long line is cut to the image first, as a solid one is; the pattern keeps its place.
  i64 c[4];
  if (!ClipNearImage(g, x0, y0, x1, y1, c)) return;
  const i64 skipped = std::max(std::llabs(c[0] - x0), std::llabs(c[1] - y0));
  PlotDashed(g, c[0], c[1], c[2], c[3], wide, color, skipped);
}

void RasterLine(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, int width, QRgb color) {
  const Grid g(image);
  const bool wide = width >= 2;
  if (std::max(std::llabs(x1 - x0), std::llabs(y1 - y0)) <= kExactSteps)
    Plot(g, x0, y0, x1, y1, wide, color);
  else
    PlotFar(g, x0, y0, x1, y1, wide, color);
}
