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

namespace {

// The positions the polygons use, each once, sorted into a grid of equal boxes about as many
// as the positions, so that an edge meets only those in the boxes its own box touches. Each
// box's positions are kept with their coordinates, one after another, so that a look into a
// box reads one run of memory.
class PositionGrid {
 public:
  struct Member {
    double x, y, z;
    std::uint32_t position;
  };

  explicit PositionGrid(const ImportedMesh& mesh) {
    std::vector<char> used(mesh.positions.size(), 0);
    for (const std::uint32_t c : mesh.corners) used[c] = 1;
    std::vector<std::uint32_t> kept;
    for (std::uint32_t p = 0; p < used.size(); ++p)
      if (used[p]) kept.push_back(p);
    if (kept.empty()) return;
    const std::vector<MeshPosition>& positions = mesh.positions;
    low_ = high_ = At(positions, kept[0]);
    for (const std::uint32_t p : kept) {
      const Vec v = At(positions, p);
      low_ = {std::min(low_.x, v.x), std::min(low_.y, v.y), std::min(low_.z, v.z)};
      high_ = {std::max(high_.x, v.x), std::max(high_.y, v.y), std::max(high_.z, v.z)};
    }
    // The box side: from the widest extent over the count, grown until the boxes are no
    // more than four times the positions, whatever the model's shape (flat, thin or round).
    const double widest = std::max({high_.x - low_.x, high_.y - low_.y, high_.z - low_.z});
    double side = widest > 0 ? widest / static_cast<double>(kept.size()) : 1;
    for (;;) {
      for (int a = 0; a < 3; ++a)
        count_[a] = 1 + static_cast<std::size_t>((Axis(high_, a) - Axis(low_, a)) / side);
      if (count_[0] * count_[1] * count_[2] <= 4 * kept.size()) break;
      side *= 1.25;
    }
    perSide_ = 1 / side;
    for (int a = 0; a < 3; ++a) last_[a] = static_cast<double>(count_[a] - 1);
    // Each box's positions, box by box: first_[b] to first_[b + 1] in members_.
    std::vector<std::uint32_t> box(kept.size());
    first_.assign(count_[0] * count_[1] * count_[2] + 1, 0);
    for (std::size_t k = 0; k < kept.size(); ++k) {
      box[k] = static_cast<std::uint32_t>(BoxOf(At(positions, kept[k])));
      ++first_[box[k] + 1];
    }
    for (std::size_t b = 1; b < first_.size(); ++b) first_[b] += first_[b - 1];
    members_.resize(kept.size());
    std::vector<std::uint32_t> fill(first_.begin(), first_.end() - 1);
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const MeshPosition& p = positions[kept[k]];
      members_[fill[box[k]]++] = Member{p.x, p.y, p.z, kept[k]};
    }
  }

  // Calls `visit` with every position whose box lies within the boxes of `low` to `high`.
  template <typename Visit>
  void Near(const Vec& low, const Vec& high, const Visit& visit) const {
    if (members_.empty()) return;
    std::size_t from[3], to[3];
    for (int a = 0; a < 3; ++a) {
      from[a] = Cell(Axis(low, a), a);
      to[a] = Cell(Axis(high, a), a);
    }
    for (std::size_t z = from[2]; z <= to[2]; ++z)
      for (std::size_t y = from[1]; y <= to[1]; ++y) {
        const std::size_t row = (z * count_[1] + y) * count_[0];
        const Member* const end = members_.data() + first_[row + to[0] + 1];
        for (const Member* m = members_.data() + first_[row + from[0]]; m < end; ++m) visit(*m);
      }
  }

 private:
  static double Axis(const Vec& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

  // The box along axis `a` of coordinate `v`, the outside ones taken as the nearest. The same
  // rule places a position and looks for it, and it never falls as the coordinate grows, so a
  // position within a range lies in the boxes of the range's ends or between them.
  std::size_t Cell(double v, int a) const {
    const double at = (v - Axis(low_, a)) * perSide_;
    return static_cast<std::size_t>(static_cast<std::int64_t>(at > 0 ? std::min(at, last_[a]) : 0));
  }
  std::size_t BoxOf(const Vec& v) const {
    return (Cell(v.z, 2) * count_[1] + Cell(v.y, 1)) * count_[0] + Cell(v.x, 0);
  }

  Vec low_{0, 0, 0}, high_{0, 0, 0};
  double perSide_ = 1;
  std::size_t count_[3] = {1, 1, 1};
  double last_[3] = {0, 0, 0};  // the last box along each axis
  std::vector<std::uint32_t> first_;
  std::vector<Member> members_;
};

}  // namespace

void JoinEdgesAtCorners(ImportedMesh& mesh) {
  const PositionGrid grid(mesh);
  std::vector<std::uint32_t> corners, sizes;
  corners.reserve(mesh.corners.size());
  sizes.reserve(mesh.polygonSizes.size());
  struct Edge {
    Vec a, b, low, high;
  };
  std::vector<Edge> edges;
  std::vector<const PositionGrid::Member*> near;
  std::vector<std::pair<double, std::uint32_t>> between;
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    const std::uint32_t* c = mesh.corners.data() + next;
    next += size;
    // Each edge's box, widened by how far a position may be from the edge and still lie on
    // it; the grid is asked once for the polygon, whose box holds all of them.
    edges.resize(size);
    Vec low{0, 0, 0}, high{0, 0, 0};
    for (std::uint32_t k = 0; k < size; ++k) {
      Edge& e = edges[k];
      e.a = At(mesh.positions, c[k]);
      e.b = At(mesh.positions, c[k + 1 < size ? k + 1 : 0]);
      const Vec ab = Minus(e.b, e.a);
      const double margin = 2 * kOnEdge * std::sqrt(Dot(ab, ab));
      e.low = {std::min(e.a.x, e.b.x) - margin, std::min(e.a.y, e.b.y) - margin,
               std::min(e.a.z, e.b.z) - margin};
      e.high = {std::max(e.a.x, e.b.x) + margin, std::max(e.a.y, e.b.y) + margin,
                std::max(e.a.z, e.b.z) + margin};
      if (k == 0) {
        low = e.low;
        high = e.high;
      }
      low = {std::min(low.x, e.low.x), std::min(low.y, e.low.y), std::min(low.z, e.low.z)};
      high = {std::max(high.x, e.high.x), std::max(high.y, e.high.y), std::max(high.z, e.high.z)};
    }
    // The positions in the polygon's box, the only ones that can lie in an edge's.
    near.clear();
    grid.Near(low, high, [&](const PositionGrid::Member& m) {
      if ((m.x >= low.x) & (m.x <= high.x) & (m.y >= low.y) & (m.y <= high.y) & (m.z >= low.z) &
          (m.z <= high.z))
        near.push_back(&m);
    });
    std::uint32_t grown = 0;
    for (std::uint32_t k = 0; k < size; ++k) {
      const std::uint32_t from = c[k], to = c[k + 1 < size ? k + 1 : 0];
      const Edge& e = edges[k];
      corners.push_back(from);
      ++grown;
      between.clear();
      for (const PositionGrid::Member* m : near) {
        // One branch for the box test: most positions met lie outside it.
        const bool inBox = (m->x >= e.low.x) & (m->x <= e.high.x) & (m->y >= e.low.y) &
                           (m->y <= e.high.y) & (m->z >= e.low.z) & (m->z <= e.high.z);
        if (!inBox || m->position == from || m->position == to) continue;
        const double t = AlongEdge(e.a, e.b, {m->x, m->y, m->z});
        if (t > 0) between.push_back({t, m->position});
      }
      if (between.size() > 1) std::sort(between.begin(), between.end());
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
