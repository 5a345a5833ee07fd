#include "interchange/triangle_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "interchange/imported_mesh.h"

namespace {

struct Vec {
  double x, y, z;
  Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
  double Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
  Vec Cross(const Vec& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double Length() const { return std::sqrt(Dot(*this)); }
};

Vec At(const ImportedMesh& mesh, std::uint32_t corner) {
  const MeshPosition& p = mesh.positions[corner];
  return {p.x, p.y, p.z};
}

struct Triangle {
  std::size_t offset;  // of its first corner in mesh.corners
  Vec normal;          // of unit length; zero for a triangle without area
};

// One directed edge a -> b of triangle `triangle`, keyed by its undirected ends.
struct Edge {
  std::uint64_t key;
  std::uint32_t triangle;
  std::uint32_t from;
};

struct Candidate {
  std::uint64_t flatness;  // the angle between the normals, in steps of a thousandth radian
  std::uint32_t first, second;  // triangles, first < second
  std::array<std::uint32_t, 4> quad;
};

// Whether each corner of the quad turns the same way as `normal`, by more than a sliver.
bool Convex(const std::array<Vec, 4>& q, const Vec& normal) {
  for (int i = 0; i < 4; ++i) {
    const Vec a = q[(i + 1) % 4] - q[i];
    const Vec b = q[(i + 2) % 4] - q[(i + 1) % 4];
    if (a.Cross(b).Dot(normal) <= 1e-6 * a.Length() * b.Length() * normal.Length()) return false;
  }
  return true;
}

}  // namespace

void PairCoplanarTriangles(ImportedMesh& mesh) {
  std::vector<Triangle> triangles;
  std::vector<std::uint32_t> polygonTriangle(mesh.polygonSizes.size(), UINT32_MAX);
  std::size_t offset = 0;
  for (std::size_t p = 0; p < mesh.polygonSizes.size(); ++p) {
    if (mesh.polygonSizes[p] == 3) {
      const std::uint32_t* c = &mesh.corners[offset];
      const Vec a = At(mesh, c[0]);
      Vec n = (At(mesh, c[1]) - a).Cross(At(mesh, c[2]) - a);
      const double length = n.Length();
      n = length > 0 ? Vec{n.x / length, n.y / length, n.z / length} : Vec{0, 0, 0};
      polygonTriangle[p] = static_cast<std::uint32_t>(triangles.size());
      triangles.push_back({offset, n});
    }
    offset += mesh.polygonSizes[p];
  }
  if (triangles.size() < 2) return;

  std::vector<Edge> edges;
  edges.reserve(3 * triangles.size());
  for (std::uint32_t t = 0; t < triangles.size(); ++t) {
    const std::uint32_t* c = &mesh.corners[triangles[t].offset];
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t a = c[i], b = c[(i + 1) % 3];
      const std::uint64_t key = std::uint64_t{std::min(a, b)} << 32 | std::max(a, b);
      edges.push_back({key, t, a});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) {
    return l.key != r.key ? l.key < r.key : l.triangle < r.triangle;
  });

  const double lowestCos = std::cos(kPairingDegrees * std::numbers::pi / 180);
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i + 1;
    while (j < edges.size() && edges[j].key == edges[i].key) ++j;
    const Edge& e1 = edges[i];
    const Edge& e2 = edges[i + 1];
    // Only an edge of exactly two triangles, walked in opposite directions.
    if (j - i == 2 && e1.from != e2.from && e1.triangle != e2.triangle) {
      const Triangle& t1 = triangles[e1.triangle];
      const Triangle& t2 = triangles[e2.triangle];
      const double cosine = t1.normal.Dot(t2.normal);
      if (t1.normal.Length() > 0 && t2.normal.Length() > 0 && cosine >= lowestCos) {
        // t1 walks p -> q and on to s; t2 walks q -> p and on to r. The quad is p r q s.
        const std::uint32_t* c1 = &mesh.corners[t1.offset];
        const std::uint32_t* c2 = &mesh.corners[t2.offset];
        int k1 = 0, k2 = 0;
        while (c1[k1] != e1.from) ++k1;
        while (c2[k2] != e2.from) ++k2;
        const std::uint32_t p = c1[k1], q = c1[(k1 + 1) % 3], s = c1[(k1 + 2) % 3];
        const std::uint32_t r = c2[(k2 + 2) % 3];
        std::array<std::uint32_t, 4> quad{p, r, q, s};
        const std::array<Vec, 4> at{At(mesh, p), At(mesh, r), At(mesh, q), At(mesh, s)};
        if (r != s && Convex(at, t1.normal + t2.normal)) {
          // The quad starts at the first corner of the earlier triangle.
          const std::uint32_t start = c1[0];
          while (quad[0] != start) std::rotate(quad.begin(), quad.begin() + 1, quad.end());
          const double angle = std::acos(std::min(1.0, cosine));
          candidates.push_back({static_cast<std::uint64_t>(angle * 1000), e1.triangle,
                                e2.triangle, quad});
        }
      }
    }
    i = j;
  }
  if (candidates.empty()) return;
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& l, const Candidate& r) {
    if (l.flatness != r.flatness) return l.flatness < r.flatness;
    return l.first != r.first ? l.first < r.first : l.second < r.second;
  });

  constexpr std::uint32_t kFree = UINT32_MAX, kJoined = UINT32_MAX - 1;
  std::vector<std::uint32_t> partner(triangles.size(), kFree);  // candidate, kJoined or kFree
  for (std::uint32_t k = 0; k < candidates.size(); ++k) {
    const Candidate& c = candidates[k];
    if (partner[c.first] != kFree || partner[c.second] != kFree) continue;
    partner[c.first] = k;
    partner[c.second] = kJoined;
  }

  ImportedMesh paired;
  paired.positions = std::move(mesh.positions);
  paired.corners.reserve(mesh.corners.size());
  paired.polygonSizes.reserve(mesh.polygonSizes.size());
  offset = 0;
  for (std::size_t p = 0; p < mesh.polygonSizes.size(); ++p) {
    const std::uint32_t size = mesh.polygonSizes[p];
    const std::uint32_t t = polygonTriangle[p];
    const std::uint32_t joined = t == UINT32_MAX ? kFree : partner[t];
    if (joined == kFree) {
      paired.corners.insert(paired.corners.end(), mesh.corners.begin() + offset,
                            mesh.corners.begin() + offset + size);
      paired.polygonSizes.push_back(size);
    } else if (joined != kJoined) {
      // The earlier triangle of a pair: the candidate's first is always the earlier one.
      const auto& quad = candidates[joined].quad;
      paired.corners.insert(paired.corners.end(), quad.begin(), quad.end());
      paired.polygonSizes.push_back(4);
    }
    offset += size;
  }
  mesh = std::move(paired);
}
