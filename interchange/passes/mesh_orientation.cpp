#include "interchange/passes/mesh_orientation.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interchange/passes/imported_mesh.h"

namespace {

struct Point {
  double x, y, z;
};

Point At(const ImportedMesh& mesh, std::uint32_t corner) {
  const MeshPosition& p = mesh.positions[corner];
  return {p.x, p.y, p.z};
}

// Six times the signed volume of the tetrahedron (origin, a, b, c), the origin at `o`.
double Tetra(const Point& o, const Point& a, const Point& b, const Point& c) {
  const double ax = a.x - o.x, ay = a.y - o.y, az = a.z - o.z;
  const double bx = b.x - o.x, by = b.y - o.y, bz = b.z - o.z;
  const double cx = c.x - o.x, cy = c.y - o.y, cz = c.z - o.z;
  return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
}

// The polygons in the order given, as offsets into the corner list.
struct Polygons {
  std::vector<std::size_t> first;
  std::vector<std::uint32_t> size;
};

Polygons Index(const ImportedMesh& mesh) {
  Polygons p;
  p.first.reserve(mesh.polygonSizes.size());
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    p.first.push_back(next);
    p.size.push_back(size);
    next += size;
  }
  return p;
}

// One side of an edge: the polygon and whether it runs from the smaller corner to the larger.
struct Side {
  std::uint32_t polygon;
  bool upward;
};

using EdgeKey = std::uint64_t;

EdgeKey KeyOf(std::uint32_t a, std::uint32_t b) {
  return (static_cast<EdgeKey>(std::min(a, b)) << 32) | std::max(a, b);
}

// Every edge with the polygons that run along it.
std::unordered_map<EdgeKey, std::vector<Side>> EdgeSides(const ImportedMesh& mesh,
                                                         const Polygons& polygons) {
  std::unordered_map<EdgeKey, std::vector<Side>> edges;
  edges.reserve(mesh.corners.size());
  for (std::uint32_t f = 0; f < polygons.first.size(); ++f) {
    const std::uint32_t* c = mesh.corners.data() + polygons.first[f];
    for (std::uint32_t k = 0; k < polygons.size[f]; ++k) {
      const std::uint32_t a = c[k], b = c[(k + 1) % polygons.size[f]];
      if (a != b) edges[KeyOf(a, b)].push_back({f, a < b});
    }
  }
  return edges;
}

void Reverse(ImportedMesh& mesh, const Polygons& polygons, std::uint32_t f) {
  std::uint32_t* c = mesh.corners.data() + polygons.first[f];
  std::reverse(c + 1, c + polygons.size[f]);
}

using EdgeSideMap = std::unordered_map<EdgeKey, std::vector<Side>>;

// Walks the piece of `start` (not seen before) across its shared edges into `piece`, setting
// `flip` of each polygon reached relative to `start`: a neighbour across a shared edge must run
// along it the other way. Whether the piece is closed: every edge of it has two sides.
bool WalkPiece(const ImportedMesh& mesh, const Polygons& polygons, const EdgeSideMap& edges,
               std::uint32_t start, std::vector<char>& flip, std::vector<char>& seen,
               std::vector<std::uint32_t>& piece) {
  seen[start] = 1;
  piece.clear();
  std::vector<std::uint32_t> pending(1, start);
  bool closed = true;
  while (!pending.empty()) {
    const std::uint32_t f = pending.back();
    pending.pop_back();
    piece.push_back(f);
    const std::uint32_t* c = mesh.corners.data() + polygons.first[f];
    for (std::uint32_t k = 0; k < polygons.size[f]; ++k) {
      const auto& sides = edges.at(KeyOf(c[k], c[(k + 1) % polygons.size[f]]));
      if (sides.size() != 2) {
        closed = false;
        continue;
      }
      const Side mine = sides[0].polygon == f ? sides[0] : sides[1];
      const Side other = sides[0].polygon == f ? sides[1] : sides[0];
      if (other.polygon == f) continue;  // a polygon that runs along one edge twice
      const bool runsUp = mine.upward != static_cast<bool>(flip[f]);
      if (seen[other.polygon]) continue;
      seen[other.polygon] = 1;
      flip[other.polygon] = other.upward == runsUp;
      pending.push_back(other.polygon);
    }
  }
  return closed;
}

// The volume a closed piece encloses, as its polygons run after `flip`: negative when they
// face inward.
double SignedVolume(const ImportedMesh& mesh, const Polygons& polygons,
                    const std::vector<std::uint32_t>& piece, const std::vector<char>& flip) {
  const Point origin = At(mesh, mesh.corners[polygons.first[piece.front()]]);
  double volume = 0;
  for (const std::uint32_t f : piece) {
    const std::uint32_t* c = mesh.corners.data() + polygons.first[f];
    const std::uint32_t n = polygons.size[f];
    for (std::uint32_t k = 1; k + 1 < n; ++k) {
      // Reversed, the fan's triangles are (c0, c[n-k], c[n-k-1]): the same sum negated.
      volume += (flip[f] ? -1 : 1) * Tetra(origin, At(mesh, c[0]), At(mesh, c[k]),
                                             At(mesh, c[k + 1]));
    }
  }
  return volume;
}

}  // namespace

std::vector<char> PolygonsToReverse(const ImportedMesh& mesh, Orientation* found) {
  Orientation result;
  const Polygons polygons = Index(mesh);
  const std::size_t count = polygons.first.size();
  const EdgeSideMap edges = EdgeSides(mesh, polygons);
  // Whether each polygon is to be reversed, found piece by piece from its first polygon,
  // which keeps its order.
  std::vector<char> flip(count, 0), seen(count, 0);
  std::vector<std::uint32_t> piece;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (seen[start]) continue;
    const bool closed = WalkPiece(mesh, polygons, edges, start, flip, seen, piece);
    ++result.pieces;
    // A closed piece faces outward; an open one keeps the order most of it was given in.
    bool turnAll;
    if (closed) {
      ++result.closed;
      turnAll = SignedVolume(mesh, polygons, piece, flip) < 0;
    } else {
      std::size_t flipped = 0;
      for (const std::uint32_t f : piece) flipped += flip[f];
      turnAll = 2 * flipped > piece.size();
    }
    if (turnAll)
      for (const std::uint32_t f : piece) flip[f] = !flip[f];
  }
  for (std::uint32_t f = 0; f < count; ++f) result.reversed += flip[f];
  if (found) *found = result;
  return flip;
}

void ReversePolygons(ImportedMesh& mesh, const std::vector<char>& reverse) {
  const Polygons polygons = Index(mesh);
  for (std::uint32_t f = 0; f < polygons.first.size() && f < reverse.size(); ++f)
    if (reverse[f]) Reverse(mesh, polygons, f);
}

Orientation OrientFaces(ImportedMesh& mesh) {
  Orientation result;
  ReversePolygons(mesh, PolygonsToReverse(mesh, &result));
  return result;
}

double SignedVolume(const ImportedMesh& mesh) {
  const Polygons polygons = Index(mesh);
  if (mesh.corners.empty()) return 0;
  const Point origin = At(mesh, mesh.corners[0]);
  double volume = 0;
  for (std::size_t f = 0; f < polygons.first.size(); ++f) {
    const std::uint32_t* c = mesh.corners.data() + polygons.first[f];
    for (std::uint32_t k = 1; k + 1 < polygons.size[f]; ++k)
      volume += Tetra(origin, At(mesh, c[0]), At(mesh, c[k]), At(mesh, c[k + 1]));
  }
  return volume / 6;
}
