#include "interchange/passes/surface_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/nearest_point.h"

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec At(const MeshPosition& p) { return {p.x, p.y, p.z}; }
Point3 AsPoint(Vec v) { return {v.x, v.y, v.z}; }
Vec Unit(Vec v) { return v * (1 / std::max(std::sqrt(Dot(v, v)), 1e-300)); }

// A point of the original surface standing for the area around it.
struct Sample {
  Vec point;
  Vec normal;
  double area;
};

// Four points a kept vertex tell where its surface lies and which way it turns; a large
// original, whose triangles' planes lean more with its noise, gives up to sixteen, one of
// every eight of its triangles: each costs a search among the kept triangles, which is little
// beside the simplification of a large model but not of a small one.
std::size_t SampleCount(std::size_t triangles, std::size_t kept) {
  return std::clamp<std::size_t>(triangles / 8, 4 * kept, 16 * kept);
}

std::vector<Sample> SampleSurface(std::span<const MeshPosition> positions,
                                  std::span<const unsigned> indices, std::size_t kept) {
  const std::size_t triangles = indices.size() / 3;
  const std::size_t stride = std::max<std::size_t>(1, triangles / (SampleCount(triangles, kept) + 1));
  std::vector<Sample> samples;
  samples.reserve(triangles / stride + 1);
  for (std::size_t t = 0; t < triangles; t += stride) {
    const unsigned* c = &indices[3 * t];
    const Vec p[3] = {At(positions[c[0]]), At(positions[c[1]]), At(positions[c[2]])};
    const Vec n = Cross(p[1] - p[0], p[2] - p[0]);
    samples.push_back({(p[0] + p[1] + p[2]) * (1.0 / 3), Unit(n), std::sqrt(Dot(n, n)) / 2});
  }
  return samples;
}

// For each vertex, its neighbours' hashes joined by exclusive or, once for each triangle on
// the edge to them. An edge of two triangles, whichever way each runs along it, cancels
// itself, so only a vertex with an edge of one triangle (or of three) keeps a balance not 0.
std::vector<std::uint64_t> BorderBalance(std::span<const unsigned> indices, std::size_t vertices) {
  const auto hash = [](unsigned v) { return (std::uint64_t{v} + 1) * 0x9E3779B97F4A7C15ull; };
  std::vector<std::uint64_t> balance(vertices, 0);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const unsigned a = indices[i], b = indices[i % 3 == 2 ? i - 2 : i + 1];
    balance[a] ^= hash(b);
    balance[b] ^= hash(a);
  }
  return balance;
}

// The vertices of the original on a border, at most about `most` of them, evenly.
std::vector<Vec> BorderPoints(std::span<const MeshPosition> positions,
                              std::span<const unsigned> indices, std::size_t most) {
  const std::vector<std::uint64_t> balance = BorderBalance(indices, positions.size());
  std::size_t count = 0;
  for (const std::uint64_t b : balance) count += b != 0;
  const std::size_t stride = std::max<std::size_t>(1, count / (most + 1));
  std::vector<Vec> points;
  for (std::size_t v = 0, seen = 0; v < positions.size(); ++v)
    if (balance[v] != 0 && seen++ % stride == 0) points.push_back(At(positions[v]));
  return points;
}

// The kept mesh: each vertex's triangles in a run, its shortest and longest edge, whether it
// is on a border (an edge of one triangle), and its neighbours along the border (UINT32_MAX
// for none).
struct Kept {
  std::vector<std::uint32_t> fanStart, fan;
  std::vector<double> shortest, longest;
  std::vector<bool> border;
  std::vector<std::array<std::uint32_t, 2>> alongBorder;
  bool HasBorder() const { return std::find(border.begin(), border.end(), true) != border.end(); }
};

void MeasureEdges(const std::vector<MeshPosition>& positions, std::span<const unsigned> indices,
                  Kept& kept) {
  kept.shortest.assign(positions.size(), std::numeric_limits<double>::max());
  kept.longest.assign(positions.size(), 0);
  // Squares first, one root for each vertex at the end.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const unsigned a = indices[i], b = indices[i % 3 == 2 ? i - 2 : i + 1];
    const Vec e = At(positions[a]) - At(positions[b]);
    const double square = Dot(e, e);
    for (const unsigned v : {a, b}) {
      kept.shortest[v] = std::min(kept.shortest[v], square);
      kept.longest[v] = std::max(kept.longest[v], square);
    }
  }
  for (std::size_t v = 0; v < positions.size(); ++v) {
    kept.shortest[v] = std::sqrt(kept.shortest[v]);
    kept.longest[v] = std::sqrt(kept.longest[v]);
  }
}

// A vertex's edge to a neighbour is a border edge when only one of its triangles holds that
// neighbour; only the vertices whose balance says so are looked at.
void FindBorders(std::span<const unsigned> indices, Kept& kept) {
  const std::size_t vertices = kept.fanStart.size() - 1;
  kept.border.assign(vertices, false);
  kept.alongBorder.assign(vertices, {UINT32_MAX, UINT32_MAX});
  const std::vector<std::uint64_t> balance = BorderBalance(indices, vertices);
  std::vector<unsigned> around;
  for (std::size_t v = 0; v < vertices; ++v) {
    if (balance[v] == 0) continue;
    around.clear();
    for (std::uint32_t f = kept.fanStart[v]; f < kept.fanStart[v + 1]; ++f)
      for (int k = 0; k < 3; ++k)
        if (indices[3 * kept.fan[f] + k] != v) around.push_back(indices[3 * kept.fan[f] + k]);
    std::size_t links = 0;
    for (const unsigned u : around)
      if (std::count(around.begin(), around.end(), u) == 1) {
        kept.border[v] = true;
        if (links < 2) kept.alongBorder[v][links++] = u;
      }
  }
}

Kept DescribeKept(const std::vector<MeshPosition>& positions, std::span<const unsigned> indices) {
  Kept kept;
  kept.fanStart.assign(positions.size() + 1, 0);
  for (const unsigned v : indices) ++kept.fanStart[v + 1];
  for (std::size_t v = 1; v < kept.fanStart.size(); ++v) kept.fanStart[v] += kept.fanStart[v - 1];
  kept.fan.resize(indices.size());
  std::vector<std::uint32_t> next(kept.fanStart.begin(), kept.fanStart.end() - 1);
  for (std::size_t i = 0; i < indices.size(); ++i)
    kept.fan[next[indices[i]]++] = static_cast<std::uint32_t>(i / 3);
  MeasureEdges(positions, indices, kept);
  FindBorders(indices, kept);
  return kept;
}

// The kept vertices by cells of a grid over their box, each cell's vertices in a run.
class Grid {
 public:
  Grid(const std::vector<MeshPosition>& positions, double cell);
  // The member nearest to `p` among those in the cells around it that `take` takes;
  // UINT32_MAX for none.
  template <typename Take>
  std::uint32_t Nearest(Vec p, Take take) const;
  std::uint32_t Nearest(Vec p) const {
    return Nearest(p, [](std::uint32_t) { return true; });
  }

 private:
  std::size_t CellOf(int i, int j, int k) const {
    return (static_cast<std::size_t>(k) * size_[1] + static_cast<std::size_t>(j)) * size_[0] +
           static_cast<std::size_t>(i);
  }
  int Index(double v, int axis) const {
    return std::clamp(static_cast<int>((v - low_[axis]) / cell_), 0, size_[axis] - 1);
  }
  double cell_;
  double low_[3];
  int size_[3];
  std::vector<std::uint32_t> start_, members_;
  std::vector<Vec> at_;  // the members' positions, in their order
};

Grid::Grid(const std::vector<MeshPosition>& positions, double cell) : cell_(cell) {
  double high[3] = {-1e300, -1e300, -1e300};
  low_[0] = low_[1] = low_[2] = 1e300;
  for (const MeshPosition& p : positions) {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) low_[a] = std::min(low_[a], c[a]), high[a] = std::max(high[a], c[a]);
  }
  // At most 64 cells along an axis.
  for (int a = 0; a < 3; ++a) cell_ = std::max({cell_, (high[a] - low_[a]) / 64, 1e-30});
  for (int a = 0; a < 3; ++a) size_[a] = static_cast<int>((high[a] - low_[a]) / cell_) + 1;
  start_.assign(static_cast<std::size_t>(size_[0]) * size_[1] * size_[2] + 1, 0);
  std::vector<std::size_t> cellOf(positions.size());
  for (std::size_t v = 0; v < positions.size(); ++v) {
    const MeshPosition& p = positions[v];
    cellOf[v] = CellOf(Index(p.x, 0), Index(p.y, 1), Index(p.z, 2));
    ++start_[cellOf[v] + 1];
  }
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  members_.resize(positions.size());
  at_.resize(positions.size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::size_t v = 0; v < positions.size(); ++v) {
    at_[next[cellOf[v]]] = At(positions[v]);
    members_[next[cellOf[v]]++] = static_cast<std::uint32_t>(v);
  }
}

template <typename Take>
std::uint32_t Grid::Nearest(Vec p, Take take) const {
  const double c[3] = {p.x, p.y, p.z};
  const int at[3] = {Index(p.x, 0), Index(p.y, 1), Index(p.z, 2)};
  // The square of how far p is from the cells before its own, its own and after, along each
  // axis; a cell off the grid is infinitely far.
  double gap[3][3];
  for (int a = 0; a < 3; ++a) {
    const double below = std::max(0.0, c[a] - (low_[a] + at[a] * cell_));
    const double above = std::max(0.0, low_[a] + (at[a] + 1) * cell_ - c[a]);
    gap[a][0] = at[a] > 0 ? below * below : HUGE_VAL;
    gap[a][1] = 0;
    gap[a][2] = at[a] + 1 < size_[a] ? above * above : HUGE_VAL;
  }
  std::uint32_t best = UINT32_MAX;
  double least = std::numeric_limits<double>::max();
  const auto search = [&](int i, int j, int k) {
    const std::size_t cell = CellOf(i, j, k);
    for (std::uint32_t m = start_[cell]; m < start_[cell + 1]; ++m) {
      const Vec d = at_[m] - p;
      if (Dot(d, d) < least && take(members_[m])) least = Dot(d, d), best = members_[m];
    }
  };
  // Its own cell first: a cell around it no nearer than the best so far is passed over.
  search(at[0], at[1], at[2]);
  for (int k = 0; k < 3; ++k) {
    if (gap[2][k] >= least) continue;
    for (int j = 0; j < 3; ++j) {
      if (gap[2][k] + gap[1][j] >= least) continue;
      for (int i = 0; i < 3; ++i)
        if ((i != 1 || j != 1 || k != 1) && gap[2][k] + gap[1][j] + gap[0][i] < least)
          search(at[0] + i - 1, at[1] + j - 1, at[2] + k - 1);
    }
  }
  return best;
}

// A sample's kept triangle and the shares of its corners in the point nearest to the sample.
struct Match {
  std::uint32_t triangle = UINT32_MAX;
  std::array<double, 3> shares{};
};

// The unit normal of each kept triangle.
std::vector<Vec> TriangleNormals(const std::vector<MeshPosition>& positions,
                                 std::span<const unsigned> indices) {
  std::vector<Vec> normals(indices.size() / 3);
  for (std::size_t t = 0; t < normals.size(); ++t) {
    const unsigned* c = &indices[3 * t];
    normals[t] = Unit(Cross(At(positions[c[1]]) - At(positions[c[0]]),
                            At(positions[c[2]]) - At(positions[c[0]])));
  }
  return normals;
}

// For each sample, the kept triangle facing the same way whose middle is nearest to it; a
// triangle facing away is the other side of a thin part.
std::vector<Match> NearestTriangles(const std::vector<MeshPosition>& positions,
                                    std::span<const unsigned> indices,
                                    const std::vector<Vec>& normals,
                                    const std::vector<Sample>& samples, double cell) {
  std::vector<MeshPosition> middles(normals.size());
  for (std::size_t t = 0; t < middles.size(); ++t) {
    const unsigned* c = &indices[3 * t];
    const Vec m = (At(positions[c[0]]) + At(positions[c[1]]) + At(positions[c[2]])) * (1.0 / 3);
    middles[t] = {static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.z)};
  }
  // The middle nearest to a point of a triangle is at most about 0.6 of its longest edge away.
  const Grid grid(middles, cell * 0.6);
  std::vector<Match> nearest(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Sample& s = samples[i];
    const std::uint32_t t =
        grid.Nearest(s.point, [&](std::uint32_t u) { return Dot(normals[u], s.normal) > 0; });
    if (t == UINT32_MAX) continue;
    const unsigned* c = &indices[3 * t];
    nearest[i] = {t, NearestShares(AsPoint(s.point), AsPoint(At(positions[c[0]])),
                                   AsPoint(At(positions[c[1]])), AsPoint(At(positions[c[2]])))};
  }
  return nearest;
}

// The sum of area-weighted planes a vertex is asked to meet: the symmetric matrix of their
// normals (xx, xy, xz, yy, yz, zz) and the pull of their distances.
struct Planes {
  std::array<double, 6> normals{};
  Vec pull;
  void Add(Vec n, double weight, double distance) {
    normals[0] += weight * n.x * n.x, normals[1] += weight * n.x * n.y;
    normals[2] += weight * n.x * n.z, normals[3] += weight * n.y * n.y;
    normals[4] += weight * n.y * n.z, normals[5] += weight * n.z * n.z;
    pull = pull + n * (weight * distance);
  }
  // Asks for a move across the line along `d` by `across`, as `weight` planes would.
  void AddAcross(Vec d, double weight, Vec across) {
    normals[0] += weight * (1 - d.x * d.x), normals[1] -= weight * d.x * d.y;
    normals[2] -= weight * d.x * d.z, normals[3] += weight * (1 - d.y * d.y);
    normals[4] -= weight * d.y * d.z, normals[5] += weight * (1 - d.z * d.z);
    pull = pull + across * weight;
  }
  double Trace() const { return normals[0] + normals[3] + normals[5]; }
};

// The move x with (normals + lambda I) x = pull: the planes are met as nearly as they can be,
// and where they leave a direction free (along a flat part or a crease) the vertex stays.
Vec Solve(const Planes& planes, double lambda) {
  const std::array<double, 6>& m = planes.normals;
  const double a = m[0] + lambda, b = m[1], c = m[2], d = m[3] + lambda, e = m[4], f = m[5] + lambda;
  const double c00 = d * f - e * e, c01 = c * e - b * f, c02 = b * e - c * d;
  const double det = a * c00 + b * c01 + c * c02;
  if (!(det > 0)) return {};
  const double c11 = a * f - c * c, c12 = b * c - a * e, c22 = a * d - b * b;
  const Vec p = planes.pull;
  return Vec{c00 * p.x + c01 * p.y + c02 * p.z, c01 * p.x + c11 * p.y + c12 * p.z,
             c02 * p.x + c12 * p.y + c22 * p.z} * (1 / det);
}

// A small share of a vertex's planes' weight keeps it near where it is: noise, whose planes
// lean every way, then moves it little, and a direction no plane holds not at all.
constexpr double kStayShare = 1e-3;

// A sample whose plane turns more than about 30 degrees from its kept triangle lies across a
// crease from it: its plane would pull the crease off the line where its sides meet.
constexpr double kSameWay = 0.85;

// Moves each vertex so that the kept surface meets the planes of the samples above its
// triangles: each sample asks the nearest point of the kept surface to lie in its plane, and
// asks each corner for the corner's share of the distance, weighted by its area and that share.
// A point of the original's border counts as much as four samples of its surface: a border
// point stands for a line, which the surface's samples near it barely see.
constexpr double kBorderWeight = 4;

// Each point of the original's border asks the nearest kept border edge to pass through it,
// weighted as `weight` of area, by each end's share: the kept border vertices then move across
// their border, never along it. Returns which moved so.
std::vector<bool> PullBorders(const std::vector<MeshPosition>& positions, const Kept& kept,
                              const std::vector<Vec>& borderPoints, double weight, double cell,
                              std::vector<Planes>& planes) {
  std::vector<bool> pulled(positions.size(), false);
  std::vector<MeshPosition> ends;
  std::vector<std::uint32_t> vertexOf;
  for (std::size_t v = 0; v < positions.size(); ++v)
    if (kept.border[v]) ends.push_back(positions[v]), vertexOf.push_back(static_cast<std::uint32_t>(v));
  if (ends.empty() || borderPoints.empty()) return pulled;
  const Grid grid(ends, cell);
  for (const Vec& p : borderPoints) {
    const std::uint32_t nearest = grid.Nearest(p);
    if (nearest == UINT32_MAX) continue;
    const std::uint32_t v = vertexOf[nearest];
    const Vec from = At(positions[v]);
    double least = std::numeric_limits<double>::max(), share = 0;
    std::uint32_t other = UINT32_MAX;
    for (const std::uint32_t u : kept.alongBorder[v]) {
      if (u == UINT32_MAX) continue;
      const Vec edge = At(positions[u]) - from;
      const double t = std::clamp(Dot(p - from, edge) / std::max(Dot(edge, edge), 1e-300), 0.0, 1.0);
      const Vec off = p - (from + edge * t);
      if (Dot(off, off) < least) least = Dot(off, off), share = t, other = u;
    }
    if (other == UINT32_MAX) continue;
    const Vec along = Unit(At(positions[other]) - from);
    const Vec off = p - (from + (At(positions[other]) - from) * share);
    const Vec across = off - along * Dot(off, along);
    planes[v].AddAcross(along, weight * (1 - share), across);
    planes[other].AddAcross(along, weight * share, across);
    pulled[v] = pulled[other] = true;
  }
  return pulled;
}

void MoveOnce(std::vector<MeshPosition>& positions, std::span<const unsigned> indices,
              const Kept& kept, const std::vector<Sample>& samples,
              const std::vector<Vec>& normals, const std::vector<Match>& matches,
              const std::vector<Vec>& borderPoints, double cell) {
  std::vector<Planes> planes(positions.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::uint32_t t = matches[i].triangle;
    if (t == UINT32_MAX || Dot(normals[t], samples[i].normal) < kSameWay) continue;
    const unsigned* c = &indices[3 * t];
    const std::array<double, 3>& w = matches[i].shares;
    const Vec nearest = At(positions[c[0]]) * w[0] + At(positions[c[1]]) * w[1] + At(positions[c[2]]) * w[2];
    const double distance = Dot(samples[i].point - nearest, samples[i].normal);
    for (int k = 0; k < 3; ++k)
      planes[c[k]].Add(samples[i].normal, samples[i].area * w[k], distance);
  }
  double area = 0;
  for (const Sample& sample : samples) area += sample.area;
  const std::vector<bool> pulled = PullBorders(
      positions, kept, borderPoints, kBorderWeight * area / static_cast<double>(samples.size()),
      cell, planes);
  for (std::size_t v = 0; v < positions.size(); ++v) {
    const double trace = planes[v].Trace();
    if ((kept.border[v] && !pulled[v]) || !(trace > 0)) continue;
    Vec move = Solve(planes[v], kStayShare * trace);
    const double most = kept.shortest[v] / 4, length = std::sqrt(Dot(move, move));
    if (length > most) move = move * (most / length);
    const Vec to = At(positions[v]) + move;
    positions[v] = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z)};
  }
}

}  // namespace

void PlaceOnOriginalSurface(std::vector<MeshPosition>& positions,
                            std::span<const unsigned> indices,
                            std::span<const MeshPosition> originalPositions,
                            std::span<const unsigned> originalIndices) {
  if (positions.empty() || indices.empty()) return;
  const Kept kept = DescribeKept(positions, indices);
  const std::vector<Sample> samples =
      SampleSurface(originalPositions, originalIndices, positions.size());
  // Cells about as large as an edge: a point of the surface has a corner of its triangle in
  // the cells around it.
  double sum = 0;
  for (const double l : kept.longest) sum += l;
  const double cell = sum / static_cast<double>(kept.longest.size());
  const std::vector<Vec> normals = TriangleNormals(positions, indices);
  const std::vector<Match> matches =
      NearestTriangles(positions, indices, normals, samples, cell);
  const std::vector<Vec> borderPoints =
      kept.HasBorder() ? BorderPoints(originalPositions, originalIndices, samples.size())
                       : std::vector<Vec>{};
  MoveOnce(positions, indices, kept, samples, normals, matches, borderPoints, cell);
}
