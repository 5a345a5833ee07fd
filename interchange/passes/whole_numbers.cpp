#include "interchange/passes/whole_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "model/wire_object.h"

namespace {

using Point = std::array<double, 3>;

// The points that stay apart at a resolution of `step` (every point when it is 0).
int DistinctPoints(std::vector<Point> points, double step) {
  if (step > 0)
    for (Point& p : points)
      for (double& c : p) c = std::nearbyint(c / step);
  std::sort(points.begin(), points.end());
  return static_cast<int>(std::unique(points.begin(), points.end()) - points.begin());
}

// How much a move along a vertex's faces counts against a move off their planes: little, so
// that the corner kept is the one nearest the faces, and the nearest corner where they leave a
// choice (inside a flat face, or a vertex in no face).
constexpr double kAlongWeight = 0.05;

// The planes of the faces at a vertex: the sum of area x n n^T over its triangles, n the unit
// normal; a move d then takes the vertex off them by d^T A d, area-weighted.
struct Planes {
  double xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0, area = 0;
};

std::vector<Planes> PlanesAtVertices(std::span<const Face> faces, const std::vector<Point>& at) {
  std::vector<Planes> planes(at.size());
  const auto add = [&](int a, int b, int c) {
    const Point &p = at[a], &q = at[b], &r = at[c];
    const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double v[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    const double twice = std::hypot(n[0], n[1], n[2]);
    if (!(twice > 0)) return;
    // area x (n / |n|)(n / |n|)^T with area = |n| / 2
    const double w = 0.5 / twice;
    for (const int i : {a, b, c}) {
      Planes& s = planes[i];
      s.xx += w * n[0] * n[0], s.xy += w * n[0] * n[1], s.xz += w * n[0] * n[2];
      s.yy += w * n[1] * n[1], s.yz += w * n[1] * n[2], s.zz += w * n[2] * n[2];
      s.area += twice / 2;
    }
  };
  const auto corner = [&](std::uint16_t number) {
    return number >= 1 && std::size_t{number} <= at.size() ? number - 1 : -1;
  };
  for (const Face& face : faces) {
    const int a = corner(face.V1), b = corner(face.V2), c = corner(face.V3), d = corner(face.V4);
    if (a < 0 || b < 0 || c < 0) continue;
    add(a, b, c);
    if (d >= 0 && d != c && d != a) add(a, c, d);
  }
  return planes;
}

// The corner of the unit cell around `p` that least moves it off `planes`.
Point CornerOnPlanes(const Point& p, const Planes& s) {
  const Point low = {std::floor(p[0]), std::floor(p[1]), std::floor(p[2])};
  Point best = low;
  double least = HUGE_VAL;
  for (int bits = 0; bits < 8; ++bits) {
    const Point c = {low[0] + (bits & 1), low[1] + (bits >> 1 & 1), low[2] + (bits >> 2 & 1)};
    const double x = c[0] - p[0], y = c[1] - p[1], z = c[2] - p[2];
    const double off = s.xx * x * x + s.yy * y * y + s.zz * z * z +
                       2 * (s.xy * x * y + s.xz * x * z + s.yz * y * z);
    const double along = (s.area > 0 ? s.area * kAlongWeight : 1) * (x * x + y * y + z * z);
    if (off + along < least) {
      least = off + along;
      best = c;
    }
  }
  return best;
}

}  // namespace

Rounding RoundToWholeNumbers(WireObject& object, bool apply) {
  if (!object.Valid) return {};
  return RoundToWholeNumbers(std::span<Vertex>(object.Vertices.get(), object.VertexCount),
                             std::span<const Face>(object.Faces.get(), object.FaceCount), apply);
}

Rounding RoundToWholeNumbers(std::span<Vertex> vertices, std::span<const Face> faces,
                             bool apply) {
  Rounding rounding;
  if (vertices.empty()) return rounding;
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  std::vector<Point> before(vertices.size()), after(vertices.size());
  double moved = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    before[i] = {v.X, v.Y, v.Z};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], before[i][k]);
      high[k] = std::max(high[k], before[i][k]);
      after[i][k] = std::nearbyint(before[i][k]);
    }
    moved = std::max(moved, std::hypot(after[i][0] - before[i][0], after[i][1] - before[i][1],
                                       after[i][2] - before[i][2]));
  }
  const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
  // A model of one point keeps its shape wherever it goes.
  rounding.moved = size > 0 ? moved / size : 0;
  // Vertices that were one point already do not count as fallen together, nor do those a
  // hundred-thousandth of the size apart: seams a file wrote with few decimals.
  rounding.merged = std::max(0, DistinctPoints(before, size * 1e-5) - DistinctPoints(after, 0));
  if (!apply) return rounding;
  // Kept, each vertex goes to the corner of its cell nearest the planes of its faces rather than
  // to the nearest corner: the surface then stays closer to where it was.
  const std::vector<Planes> planes = PlanesAtVertices(faces, before);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Point c = CornerOnPlanes(before[i], planes[i]);
    vertices[i] = Vertex{c[0], c[1], c[2]};
  }
  return rounding;
}
