#include "interchange/passes/triangle_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "interchange/passes/imported_mesh.h"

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

// One edge of a triangle, filed under its lower corner: its higher corner, the triangle, and
// the corner the triangle walks it from.
struct Edge {
  std::uint32_t high;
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
    if (!(a.Cross(b).Dot(normal) > 1e-6 * a.Length() * b.Length() * normal.Length())) return false;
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

  // The triangles' edges by their lower corner (a bucket per position), each with its
  // higher corner, its triangle and the corner it leaves from.
  std::vector<std::uint32_t> start(mesh.positions.size() + 1, 0);
  for (const Triangle& t : triangles) {
    const std::uint32_t* c = &mesh.corners[t.offset];
    for (int i = 0; i < 3; ++i) ++start[std::min(c[i], c[(i + 1) % 3]) + 1];
  }
  for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
  std::vector<Edge> edges(3 * triangles.size());
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::uint32_t t = 0; t < triangles.size(); ++t) {
      const std::uint32_t* c = &mesh.corners[triangles[t].offset];
      for (int i = 0; i < 3; ++i) {
        const std::uint32_t a = c[i], b = c[(i + 1) % 3];
        edges[next[std::min(a, b)]++] = {std::max(a, b), t, a};
      }
    }
  }

  // Candidates in the order of their triangles, then by flatness (stable), so that equally
  // flat pairs are taken in the order of the file.
  const double lowestCos = std::cos(kPairingDegrees * std::numbers::pi / 180);
  std::vector<Candidate> found;
  for (std::uint32_t t1 = 0; t1 < triangles.size(); ++t1) {
    const Triangle& tri1 = triangles[t1];
    if (tri1.normal.Length() == 0) continue;
    const std::size_t first = found.size();
    const std::uint32_t* c1 = &mesh.corners[tri1.offset];
    for (int k1 = 0; k1 < 3; ++k1) {
      const std::uint32_t p = c1[k1], q = c1[(k1 + 1) % 3], s = c1[(k1 + 2) % 3];
      const std::uint32_t low = std::min(p, q), high = std::max(p, q);
      // Only an edge of exactly two triangles, walked the other way by the later one.
      const Edge* other = nullptr;
      int sharing = 0;
      for (std::uint32_t e = start[low]; e < start[low + 1]; ++e) {
        if (edges[e].high != high) continue;
        ++sharing;
        if (edges[e].triangle != t1) other = &edges[e];
      }
      if (sharing != 2 || !other || other->triangle <= t1 || other->from != q) continue;
      const Triangle& tri2 = triangles[other->triangle];
      const double cosine = tri1.normal.Dot(tri2.normal);
      if (tri2.normal.Length() == 0 || !(cosine >= lowestCos)) continue;
      // t1 walks p -> q and on to s; t2 walks q -> p and on to r. The quad is p r q s.
      const std::uint32_t* c2 = &mesh.corners[tri2.offset];
      int k2 = 0;
      while (c2[k2] != q) ++k2;
      const std::uint32_t r = c2[(k2 + 2) % 3];
      if (r == s || c2[(k2 + 1) % 3] != p) continue;
      const std::array<Vec, 4> at{At(mesh, p), At(mesh, r), At(mesh, q), At(mesh, s)};
      if (!Convex(at, tri1.normal + tri2.normal)) continue;
      // The quad starts at the first corner of the earlier triangle.
      std::array<std::uint32_t, 4> quad{p, r, q, s};
      while (quad[0] != c1[0]) std::rotate(quad.begin(), quad.begin() + 1, quad.end());
      const double angle = std::acos(std::min(1.0, cosine));
      found.push_back({static_cast<std::uint64_t>(angle * 1000), t1, other->triangle, quad});
    }
    // The earlier partner first.
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(),
              [](const Candidate& l, const Candidate& r) { return l.second < r.second; });
  }
  if (found.empty()) return;
  std::vector<Candidate> candidates;
  candidates.reserve(found.size());
  const auto steepest = static_cast<std::uint64_t>(kPairingDegrees * std::numbers::pi / 180 * 1000);
  for (std::uint64_t flatness = 0; flatness <= steepest; ++flatness)
    for (const Candidate& c : found)
      if (c.flatness == flatness) candidates.push_back(c);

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
