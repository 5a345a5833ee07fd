#include "interchange/passes/triangle_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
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

constexpr std::uint32_t kNoTriangle = UINT32_MAX;
constexpr std::uint32_t kFree = UINT32_MAX, kJoined = UINT32_MAX - 1;
constexpr std::uint32_t kNoQuad = UINT32_MAX;

// The mesh's triangles with their unit normals, and for each polygon its triangle's number
// (kNoTriangle for a polygon of another size): only triangles can pair, and the rebuild below
// walks the polygons.
std::vector<Triangle> FindTriangles(const ImportedMesh& mesh,
                                    std::vector<std::uint32_t>& polygonTriangle) {
  std::vector<Triangle> triangles;
  triangles.reserve(mesh.polygonSizes.size());
  polygonTriangle.assign(mesh.polygonSizes.size(), kNoTriangle);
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
  return triangles;
}

// The triangles' edges by their lower corner, a bucket per position (edges[start[v]] to
// edges[start[v + 1]]): a flat index, so that finding an edge's other triangle costs only the
// few edges that leave its lower corner.
struct EdgeIndex {
  std::vector<std::uint32_t> start;
  std::vector<Edge> edges;
};

EdgeIndex IndexEdges(const ImportedMesh& mesh, const std::vector<Triangle>& triangles) {
  EdgeIndex index;
  index.start.assign(mesh.positions.size() + 1, 0);
  for (const Triangle& t : triangles) {
    const std::uint32_t* c = &mesh.corners[t.offset];
    for (int i = 0; i < 3; ++i) ++index.start[std::min(c[i], c[(i + 1) % 3]) + 1];
  }
  for (std::size_t v = 1; v < index.start.size(); ++v) index.start[v] += index.start[v - 1];
  index.edges.resize(3 * triangles.size());
  std::vector<std::uint32_t> next(index.start.begin(), index.start.end() - 1);
  for (std::uint32_t t = 0; t < triangles.size(); ++t) {
    const std::uint32_t* c = &mesh.corners[triangles[t].offset];
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t a = c[i], b = c[(i + 1) % 3];
      index.edges[next[std::min(a, b)]++] = {std::max(a, b), t, a};
    }
  }
  return index;
}

// The other triangle of the edge p -> q of triangle t1, when the edge has exactly two and the
// other is later and walks it the other way: only such a pair makes one consistently wound
// face, and each pair is found once, from its earlier triangle.
const Edge* PartnerAcross(const EdgeIndex& index, std::uint32_t t1, std::uint32_t p,
                          std::uint32_t q) {
  const std::uint32_t low = std::min(p, q), high = std::max(p, q);
  const Edge* other = nullptr;
  int sharing = 0;
  for (std::uint32_t e = index.start[low]; e < index.start[low + 1]; ++e) {
    if (index.edges[e].high != high) continue;
    ++sharing;
    if (index.edges[e].triangle != t1) other = &index.edges[e];
  }
  if (sharing != 2 || !other || other->triangle <= t1 || other->from != q) return nullptr;
  return other;
}

// The quad that triangle t1, across its edge from corner k1, makes with its partner: when
// the two lie in one plane within kPairingDegrees and the quad is convex, since a bent or
// folded pair is no face of the model.
std::optional<Candidate> JoinAcross(const ImportedMesh& mesh,
                                    const std::vector<Triangle>& triangles,
                                    const EdgeIndex& index, std::uint32_t t1, int k1,
                                    double lowestCos) {
  const Triangle& tri1 = triangles[t1];
  const std::uint32_t* c1 = &mesh.corners[tri1.offset];
  const std::uint32_t p = c1[k1], q = c1[(k1 + 1) % 3], s = c1[(k1 + 2) % 3];
  const Edge* other = PartnerAcross(index, t1, p, q);
  if (!other) return std::nullopt;
  const Triangle& tri2 = triangles[other->triangle];
  const double cosine = tri1.normal.Dot(tri2.normal);
  if (tri2.normal.Length() == 0 || !(cosine >= lowestCos)) return std::nullopt;
  // t1 walks p -> q and on to s; t2 walks q -> p and on to r. The quad is p r q s.
  const std::uint32_t* c2 = &mesh.corners[tri2.offset];
  int k2 = 0;
  while (c2[k2] != q) ++k2;
  const std::uint32_t r = c2[(k2 + 2) % 3];
  if (r == s || c2[(k2 + 1) % 3] != p) return std::nullopt;
  const std::array<Vec, 4> at{At(mesh, p), At(mesh, r), At(mesh, q), At(mesh, s)};
  if (!Convex(at, tri1.normal + tri2.normal)) return std::nullopt;
  // The quad starts at the first corner of the earlier triangle.
  std::array<std::uint32_t, 4> quad{p, r, q, s};
  while (quad[0] != c1[0]) std::rotate(quad.begin(), quad.begin() + 1, quad.end());
  const double angle = std::acos(std::min(1.0, cosine));
  return Candidate{static_cast<std::uint64_t>(angle * 1000), t1, other->triangle, quad};
}

// Every pair that could join, in the order of their earlier triangles and, for one triangle,
// of their later ones: the order of the file, which the flattest-first sort below keeps among
// equally flat pairs.
std::vector<Candidate> FindCandidates(const ImportedMesh& mesh,
                                      const std::vector<Triangle>& triangles,
                                      const EdgeIndex& index) {
  const double lowestCos = std::cos(kPairingDegrees * std::numbers::pi / 180);
  std::vector<Candidate> found;
  for (std::uint32_t t1 = 0; t1 < triangles.size(); ++t1) {
    if (triangles[t1].normal.Length() == 0) continue;
    const std::size_t first = found.size();
    for (int k1 = 0; k1 < 3; ++k1)
      if (const auto candidate = JoinAcross(mesh, triangles, index, t1, k1, lowestCos))
        found.push_back(*candidate);
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(),
              [](const Candidate& l, const Candidate& r) { return l.second < r.second; });
  }
  return found;
}

// The candidates flattest first, keeping their order within one step of flatness: a
// counting pass over the few steps up to kPairingDegrees, stable by construction.
std::vector<Candidate> FlattestFirst(const std::vector<Candidate>& found) {
  std::vector<Candidate> candidates;
  candidates.reserve(found.size());
  const auto steepest = static_cast<std::uint64_t>(kPairingDegrees * std::numbers::pi / 180 * 1000);
  for (std::uint64_t flatness = 0; flatness <= steepest; ++flatness)
    for (const Candidate& c : found)
      if (c.flatness == flatness) candidates.push_back(c);
  return candidates;
}

// For each triangle: the candidate it leads (as the earlier of its pair), kJoined when it is
// the later one, or kFree. Greedy: a triangle joins the first, flattest pair it is offered,
// so that no triangle is in two quads, and no quad has the corners of one taken before: a
// flat closed part (a tetrahedron pressed into its plane) would otherwise be one face twice.
std::vector<std::uint32_t> ChoosePairs(const std::vector<Candidate>& candidates,
                                       std::size_t triangleCount, std::size_t positionCount) {
  std::vector<std::uint32_t> partner(triangleCount, kFree);
  // The corners of the quads made, in order, each in a list of those with its lowest corner:
  // from firstOf[corner] through sameLowest.
  std::vector<std::array<std::uint32_t, 4>> made;
  std::vector<std::uint32_t> sameLowest, firstOf(positionCount, kNoQuad);
  const auto taken = [&](const std::array<std::uint32_t, 4>& corners) {
    for (std::uint32_t q = firstOf[corners[0]]; q != kNoQuad; q = sameLowest[q])
      if (made[q] == corners) return true;
    return false;
  };
  for (std::uint32_t k = 0; k < candidates.size(); ++k) {
    const Candidate& c = candidates[k];
    if (partner[c.first] != kFree || partner[c.second] != kFree) continue;
    std::array<std::uint32_t, 4> corners = c.quad;
    std::sort(corners.begin(), corners.end());
    if (taken(corners)) continue;
    sameLowest.push_back(firstOf[corners[0]]);
    firstOf[corners[0]] = static_cast<std::uint32_t>(made.size());
    made.push_back(corners);
    partner[c.first] = k;
    partner[c.second] = kJoined;
  }
  return partner;
}

// The mesh again with each chosen quad in the place of its earlier triangle and without its
// later one; every other polygon keeps its place and corners, so faces keep the file's order.
ImportedMesh Rebuild(ImportedMesh& mesh, const std::vector<std::uint32_t>& polygonTriangle,
                     const std::vector<std::uint32_t>& partner,
                     const std::vector<Candidate>& candidates) {
  ImportedMesh paired;
  paired.positions = std::move(mesh.positions);
  paired.corners.reserve(mesh.corners.size());
  paired.polygonSizes.reserve(mesh.polygonSizes.size());
  std::size_t offset = 0;
  for (std::size_t p = 0; p < mesh.polygonSizes.size(); ++p) {
    const std::uint32_t size = mesh.polygonSizes[p];
    const std::uint32_t t = polygonTriangle[p];
    const std::uint32_t joined = t == kNoTriangle ? kFree : partner[t];
    if (joined == kFree) {
      paired.corners.insert(paired.corners.end(), mesh.corners.begin() + offset,
                            mesh.corners.begin() + offset + size);
      paired.polygonSizes.push_back(size);
    } else if (joined != kJoined) {
      const auto& quad = candidates[joined].quad;
      paired.corners.insert(paired.corners.end(), quad.begin(), quad.end());
      paired.polygonSizes.push_back(4);
    }
    offset += size;
  }
  return paired;
}

}  // namespace

void PairCoplanarTriangles(ImportedMesh& mesh) {
  std::vector<std::uint32_t> polygonTriangle;
  const std::vector<Triangle> triangles = FindTriangles(mesh, polygonTriangle);
  if (triangles.size() < 2) return;
  const EdgeIndex index = IndexEdges(mesh, triangles);
  const std::vector<Candidate> found = FindCandidates(mesh, triangles, index);
  if (found.empty()) return;
  const std::vector<Candidate> candidates = FlattestFirst(found);
  const std::vector<std::uint32_t> partner = ChoosePairs(candidates, triangles.size(), mesh.positions.size());
  mesh = Rebuild(mesh, polygonTriangle, partner, candidates);
}
