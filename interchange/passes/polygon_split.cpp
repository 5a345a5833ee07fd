#include "interchange/passes/polygon_split.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "interchange/passes/imported_mesh.h"

namespace {

struct Vec {
  double x, y, z;
};

Vec At(const std::vector<MeshPosition>& positions, std::uint32_t i) {
  return {positions[i].x, positions[i].y, positions[i].z};
}
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// How far a position may be from an edge, as a share of the edge's length, and still lie on it.
constexpr double kOnEdge = 1e-7;

// The share of the way from a to b at which p lies on the edge, strictly inside it; -1 when
// it does not lie there.
double AlongEdge(const Vec& a, const Vec& b, const Vec& p) {
  const Vec ab = Minus(b, a), ap = Minus(p, a);
  const double length2 = Dot(ab, ab);
  if (length2 == 0) return -1;
  const Vec off = Cross(ab, ap);
  if (Dot(off, off) > kOnEdge * kOnEdge * length2 * length2) return -1;
  const double t = Dot(ap, ab) / length2;
  return t > kOnEdge && t < 1 - kOnEdge ? t : -1;
}

// Twice the area along the polygon's normal (Newell's method).
Vec AreaNormal(const std::vector<MeshPosition>& positions, std::span<const std::uint32_t> c) {
  Vec sum{0, 0, 0};
  for (std::size_t k = 0; k < c.size(); ++k) {
    const Vec a = At(positions, c[k]), b = At(positions, c[(k + 1) % c.size()]);
    sum.x += (a.y - b.y) * (a.z + b.z);
    sum.y += (a.z - b.z) * (a.x + b.x);
    sum.z += (a.x - b.x) * (a.y + b.y);
  }
  return sum;
}

// The turn of (a, b, c) along `normal`: positive when it turns the polygon's way.
double Turn(const Vec& a, const Vec& b, const Vec& c, const Vec& normal) {
  return Dot(Cross(Minus(b, a), Minus(c, a)), normal);
}

// Whether p lies inside the triangle (a, b, c), which turns along `normal`, or on its border.
bool Inside(const Vec& p, const Vec& a, const Vec& b, const Vec& c, const Vec& normal) {
  return Turn(a, b, p, normal) >= 0 && Turn(b, c, p, normal) >= 0 && Turn(c, a, p, normal) >= 0;
}

}  // namespace

bool HasArea(const std::vector<MeshPosition>& positions, std::span<const std::uint32_t> polygon) {
  const Vec n = AreaNormal(positions, polygon);
  return n.x != 0 || n.y != 0 || n.z != 0;
}

void JoinEdgesAtCorners(ImportedMesh& mesh) {
  // The positions the polygons use, each once, in order of x: an edge meets only those whose
  // x lies within its own range, widened by how far a position may be from it.
  std::vector<std::uint32_t> used(mesh.corners.begin(), mesh.corners.end());
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::sort(used.begin(), used.end(), [&](std::uint32_t l, std::uint32_t r) {
    return mesh.positions[l].x < mesh.positions[r].x;
  });
  std::vector<double> xs(used.size());
  for (std::size_t i = 0; i < used.size(); ++i) xs[i] = mesh.positions[used[i]].x;
  std::vector<std::uint32_t> corners, sizes;
  corners.reserve(mesh.corners.size());
  std::vector<std::pair<double, std::uint32_t>> between;
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    const std::uint32_t* c = mesh.corners.data() + next;
    next += size;
    std::uint32_t grown = 0;
    for (std::uint32_t k = 0; k < size; ++k) {
      const std::uint32_t from = c[k], to = c[(k + 1) % size];
      corners.push_back(from);
      ++grown;
      const Vec a = At(mesh.positions, from), b = At(mesh.positions, to);
      const Vec ab = Minus(b, a);
      const double margin = 2 * kOnEdge * std::sqrt(Dot(ab, ab));
      const auto first = std::lower_bound(xs.begin(), xs.end(), std::min(a.x, b.x) - margin);
      const auto last = std::upper_bound(first, xs.end(), std::max(a.x, b.x) + margin);
      between.clear();
      for (auto i = first; i != last; ++i) {
        const std::uint32_t p = used[static_cast<std::size_t>(i - xs.begin())];
        if (p == from || p == to) continue;
        const double t = AlongEdge(a, b, At(mesh.positions, p));
        if (t > 0) between.push_back({t, p});
      }
      std::sort(between.begin(), between.end());
      for (const auto& [t, p] : between) {
        corners.push_back(p);
        ++grown;
      }
    }
    sizes.push_back(grown);
  }
  mesh.corners = std::move(corners);
  mesh.polygonSizes = std::move(sizes);
}

void AppendTrianglesOf(const std::vector<MeshPosition>& positions,
                       std::span<const std::uint32_t> polygon, ImportedMesh& out) {
  const Vec normal = AreaNormal(positions, polygon);
  std::vector<std::uint32_t> left(polygon.begin(), polygon.end());
  const auto emit = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    out.corners.insert(out.corners.end(), {a, b, c});
    out.polygonSizes.push_back(3);
  };
  // An ear: a corner that turns the polygon's way and whose triangle holds no other corner
  // left; cut it off and look again from the corner after the first.
  while (left.size() > 3) {
    bool cut = false;
    for (std::size_t k = 1; k <= left.size() && !cut; ++k) {
      const std::size_t i = k % left.size();
      const std::uint32_t p = left[(i + left.size() - 1) % left.size()], q = left[i],
                          r = left[(i + 1) % left.size()];
      const Vec a = At(positions, p), b = At(positions, q), c = At(positions, r);
      if (Turn(a, b, c, normal) <= 0) continue;
      bool empty = true;
      for (const std::uint32_t o : left) {
        if (o == p || o == q || o == r) continue;
        if (Inside(At(positions, o), a, b, c, normal)) empty = false;
      }
      if (!empty) continue;
      emit(p, q, r);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    // Only corners on one line are left, or the outline crosses itself: fan what is left.
    if (!cut) break;
  }
  for (std::size_t k = 1; k + 1 < left.size(); ++k) {
    const Vec a = At(positions, left[0]), b = At(positions, left[k]), c = At(positions, left[k + 1]);
    const Vec n = Cross(Minus(b, a), Minus(c, a));
    if (Dot(n, n) > 0) emit(left[0], left[k], left[k + 1]);
  }
}
