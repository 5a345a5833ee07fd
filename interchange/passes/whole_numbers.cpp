#include "interchange/passes/whole_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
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

}  // namespace

Rounding RoundToWholeNumbers(WireObject& object, bool apply) {
  if (!object.Valid) return {};
  return RoundToWholeNumbers(std::span<Vertex>(object.Vertices.get(), object.VertexCount), apply);
}

Rounding RoundToWholeNumbers(std::span<Vertex> vertices, bool apply) {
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
  if (apply)
    for (std::size_t i = 0; i < vertices.size(); ++i)
      vertices[i] = Vertex{after[i][0], after[i][1], after[i][2]};
  return rounding;
}
