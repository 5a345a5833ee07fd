#include "interchange/passes/surface_deviation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/nearest_point.h"
#include "interchange/passes/up_axis.h"
#include "model/wire_object.h"

namespace {

using Point = Point3;

// The squared distance from p to the triangle abc.
double SquaredDistance(const Point& p, const Point& a, const Point& b, const Point& c) {
  return SquaredLength(p, PointOfShares(NearestShares(p, a, b, c), a, b, c));
}

// The object's triangles in a grid of cells, each cell listing the triangles whose bounding
// box meets it, searched in growing shells of cells around a point until no cell left can
// hold a nearer triangle.
class NearestSurface {
 public:
  explicit NearestSurface(std::vector<std::array<Point, 3>> triangles)
      : triangles_(std::move(triangles)), boxes_(triangles_.size()), stamp_(triangles_.size(), 0) {
    for (std::size_t t = 0; t < triangles_.size(); ++t)
      for (int k = 0; k < 3; ++k) {
        const auto& tri = triangles_[t];
        boxes_[t][0][k] = std::min({tri[0][k], tri[1][k], tri[2][k]});
        boxes_[t][1][k] = std::max({tri[0][k], tri[1][k], tri[2][k]});
      }
    low_ = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    Point high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const auto& t : triangles_)
      for (const Point& p : t)
        for (int k = 0; k < 3; ++k) low_[k] = std::min(low_[k], p[k]), high[k] = std::max(high[k], p[k]);
    const double side = std::max({high[0] - low_[0], high[1] - low_[1], high[2] - low_[2]});
    // About two cells along the largest side for each square root of the triangles: a surface
    // then has a few triangles in each cell it crosses.
    const double across = std::clamp(std::sqrt(static_cast<double>(triangles_.size())) * 0.7, 1.0, 128.0);
    cell_ = side > 0 ? side / across : 1;
    perCell_ = 1 / cell_;
    for (int k = 0; k < 3; ++k)
      size_[k] = std::max(1, static_cast<int>(std::ceil((high[k] - low_[k]) / cell_)));
    // Lists in one array: first counted, then filled.
    start_.assign(static_cast<std::size_t>(size_[0]) * size_[1] * size_[2] + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        listed_.resize(start_.back());
      }
      std::vector<std::uint32_t> fill(pass == 1 ? start_.begin() : start_.end(), start_.end());
      for (std::uint32_t t = 0; t < triangles_.size(); ++t) {
        int from[3], to[3];
        for (int k = 0; k < 3; ++k) {
          from[k] = CellOf(boxes_[t][0][k], k);
          to[k] = CellOf(boxes_[t][1][k], k);
        }
        for (int x = from[0]; x <= to[0]; ++x)
          for (int y = from[1]; y <= to[1]; ++y)
            for (int z = from[2]; z <= to[2]; ++z) {
              const std::size_t cell = Index(x, y, z);
              if (pass == 0)
                ++start_[cell + 1];
              else
                listed_[fill[cell]++] = t;
            }
      }
    }
  }

  // The squared distance from p to the nearest triangle, or, as soon as one is found within
  // `enough`, that triangle's: the largest of many distances needs no more.
  double SquaredDistanceTo(const Point& p, double enough) {
    ++query_;
    // The triangle nearest the point before first: points come in runs along the surface, and
    // one near enough ends the search at once.
    double best = HUGE_VAL;
    if (last_ < triangles_.size()) {
      const auto& tri = triangles_[last_];
      best = SquaredDistance(p, tri[0], tri[1], tri[2]);
      if (best <= enough) return best;
      stamp_[last_] = query_;
    }
    int at[3];
    for (int k = 0; k < 3; ++k) at[k] = CellOf(p[k], k);
    for (int r = 0;; ++r) {
      for (int x = at[0] - r; x <= at[0] + r; ++x) {
        if (x < 0 || x >= size_[0]) continue;
        const bool xEdge = x == at[0] - r || x == at[0] + r;
        for (int y = at[1] - r; y <= at[1] + r; ++y) {
          if (y < 0 || y >= size_[1]) continue;
          const bool yEdge = y == at[1] - r || y == at[1] + r;
          for (int z = at[2] - r; z <= at[2] + r; ++z) {
            if (z < 0 || z >= size_[2]) continue;
            // Only the shell: the inside was searched at smaller r.
            if (!xEdge && !yEdge && z != at[2] - r && z != at[2] + r) z = at[2] + r;
            if (z >= size_[2]) continue;
            // A cell no nearer than the best so far holds nothing nearer.
            double outside = 0;
            for (const auto& [c, k] : {std::pair{x, 0}, std::pair{y, 1}, std::pair{z, 2}}) {
              const double from = low_[k] + c * cell_;
              const double d = std::max({from - p[k], p[k] - from - cell_, 0.0});
              outside += d * d;
            }
            if (outside >= best) continue;
            const std::size_t cell = Index(x, y, z);
            for (std::uint32_t i = start_[cell]; i < start_[cell + 1]; ++i) {
              const std::uint32_t t = listed_[i];
              if (stamp_[t] == query_) continue;
              stamp_[t] = query_;
              const auto& tri = triangles_[t];
              const double d = SquaredDistance(p, tri[0], tri[1], tri[2]);
              if (d >= best) continue;
              best = d;
              last_ = t;
              if (best <= enough) return best;
            }
          }
        }
      }
      // The nearest a cell outside the cells searched can be: the nearest face of their block
      // beyond which the grid goes on.
      double gap = HUGE_VAL;
      for (int k = 0; k < 3; ++k) {
        if (at[k] - r > 0) gap = std::min(gap, p[k] - (low_[k] + (at[k] - r) * cell_));
        if (at[k] + r < size_[k] - 1) gap = std::min(gap, low_[k] + (at[k] + r + 1) * cell_ - p[k]);
      }
      if (gap == HUGE_VAL || (gap > 0 && gap * gap >= best)) return best;
    }
  }

 private:
  // Clamped before the cut to a whole number, which then rounds down as it is not negative.
  int CellOf(double c, int k) const {
    const double at = std::clamp((c - low_[k]) * perCell_, 0.0, static_cast<double>(size_[k] - 1));
    return static_cast<int>(at);
  }
  std::size_t Index(int x, int y, int z) const {
    return (static_cast<std::size_t>(z) * size_[1] + y) * size_[0] + x;
  }

  std::vector<std::array<Point, 3>> triangles_;
  std::vector<std::array<Point, 2>> boxes_;  // each triangle's lowest and highest corner
  std::vector<std::uint32_t> stamp_;
  std::uint32_t query_ = 0;
  std::uint32_t last_ = UINT32_MAX;  // the triangle nearest the point before, once there is one
  Point low_{};
  double cell_ = 1, perCell_ = 1;
  int size_[3] = {1, 1, 1};
  std::vector<std::uint32_t> start_, listed_;
};

std::vector<std::array<Point, 3>> TrianglesOf(const WireObject& object) {
  std::vector<std::array<Point, 3>> triangles;
  const auto at = [&](std::uint16_t n) {
    const Vertex& v = object.Vertices[n - 1];
    return Point{v.X, v.Y, v.Z};
  };
  const auto named = [&](std::uint16_t n) { return n >= 1 && n <= object.VertexCount; };
  for (int f = 0; f < object.FaceCount; ++f) {
    const Face& face = object.Faces[f];
    if (!named(face.V1) || !named(face.V2) || !named(face.V3) || !named(face.V4)) continue;
    triangles.push_back({at(face.V1), at(face.V2), at(face.V3)});
    if (face.V4 != face.V3 && face.V4 != face.V1)
      triangles.push_back({at(face.V1), at(face.V3), at(face.V4)});
  }
  if (triangles.empty())
    for (int i = 1; i <= object.VertexCount; ++i) {
      const Point p = at(static_cast<std::uint16_t>(i));
      triangles.push_back({p, p, p});
    }
  return triangles;
}

}  // namespace

double LargestDeviation(const ImportedMesh& mesh, const MeshToObjectFrame& frame,
                        const WireObject& object) {
  if (mesh.positions.empty()) return 0;
  if (!object.Valid || object.VertexCount == 0) return 1;
  // The box as read: turning swaps the sides and scaling multiplies them alike, so the largest
  // side placed is the largest side read, scaled. Only the points measured are placed.
  float low[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, high[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  for (const MeshPosition& p : mesh.positions) {
    low[0] = std::min(low[0], p.x), high[0] = std::max(high[0], p.x);
    low[1] = std::min(low[1], p.y), high[1] = std::max(high[1], p.y);
    low[2] = std::min(low[2], p.z), high[2] = std::max(high[2], p.z);
  }
  const double side = std::abs(frame.scale) * std::max({double(high[0]) - low[0],
                                                        double(high[1]) - low[1],
                                                        double(high[2]) - low[2]});
  const auto placed = [&](std::uint32_t i) {
    double x = mesh.positions[i].x, y = mesh.positions[i].y, z = mesh.positions[i].z;
    if (frame.yUp) YUpToZUp(x, y, z);
    return Point{x * frame.scale - frame.shift[0], y * frame.scale - frame.shift[1],
                 z * frame.scale - frame.shift[2]};
  };
  NearestSurface surface(TrianglesOf(object));
  double largest = 0;
  const auto measure = [&](const Point& p) {
    largest = std::max(largest, surface.SquaredDistanceTo(p, largest));
  };

  const std::size_t count = mesh.positions.size();
  const std::size_t taken = std::min<std::size_t>(count, kDeviationPoints);
  for (std::size_t i = 0; i < taken; ++i) measure(placed(static_cast<std::uint32_t>(i * count / taken)));

  // Points spread over the area: among triangles taken at even steps of the mesh's (all of a
  // smaller mesh's), the n-th at the n-th equal step of their area added up, placed inside its
  // triangle by an even two-dimensional sequence. Areas are taken as read: the scale is the same
  // for all.
  // Every polygon's corners less two, added: its corners less twice its polygons.
  const std::size_t fanned = mesh.corners.size() - 2 * mesh.polygonSizes.size();
  const std::size_t chosen = std::min<std::size_t>(fanned, 4 * std::size_t{kDeviationPoints});
  struct Chosen {
    std::uint32_t a, b, c;
    double area;
  };
  std::vector<Chosen> triangles;
  triangles.reserve(chosen);
  double total = 0;
  const auto take = [&](std::uint32_t ia, std::uint32_t ib, std::uint32_t ic) {
    const MeshPosition &p = mesh.positions[ia], &q = mesh.positions[ib], &r = mesh.positions[ic];
    const double u[3] = {double(q.x) - p.x, double(q.y) - p.y, double(q.z) - p.z};
    const double v[3] = {double(r.x) - p.x, double(r.y) - p.y, double(r.z) - p.z};
    const double area = std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                   u[0] * v[1] - u[1] * v[0]);
    triangles.push_back({ia, ib, ic, area});
    total += area;
  };
  if (mesh.corners.size() == 3 * mesh.polygonSizes.size()) {
    // Triangles only: the k-th taken is triangle k * fanned / chosen, its corners in their place.
    for (std::size_t k = 0; k < chosen; ++k) {
      const std::uint32_t* c = &mesh.corners[3 * (k * fanned / chosen)];
      take(c[0], c[1], c[2]);
    }
  } else {
    std::size_t next = 0, index = 0;
    for (const std::uint32_t size : mesh.polygonSizes) {
      for (std::uint32_t c = 1; c + 1 < size; ++c, ++index) {
        if (triangles.size() == chosen || index != triangles.size() * fanned / chosen) continue;
        take(mesh.corners[next], mesh.corners[next + c], mesh.corners[next + c + 1]);
      }
      next += size;
    }
  }
  if (total > 0) {
    const double step = total / kDeviationPoints;
    double reached = 0, goal = step / 2;
    int n = 0;
    double u = 0.5, v = 0.5;
    for (const Chosen& t : triangles) {
      reached += t.area;
      if (goal >= reached) continue;
      const Point a = placed(t.a), b = placed(t.b), c = placed(t.c);
      for (; goal < reached && n < kDeviationPoints; goal += step, ++n) {
        u += 0.7548776662466927, v += 0.5698402909980532;
        u -= u >= 1, v -= v >= 1;
        double s = u, w = v;
        if (s + w > 1) s = 1 - s, w = 1 - w;
        measure({a[0] + s * (b[0] - a[0]) + w * (c[0] - a[0]),
                 a[1] + s * (b[1] - a[1]) + w * (c[1] - a[1]),
                 a[2] + s * (b[2] - a[2]) + w * (c[2] - a[2])});
      }
    }
  }
  return side > 0 ? std::sqrt(largest) / side : 0;
}
