#include "interchange/passes/mesh_orientation.h"

#include <algorithm>
#include <cstdint>
#include <climits>
#include <vector>

#include "interchange/passes/corner_sort.h"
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

// Every polygon's edges, by corner: corner i stands for the edge from it to the next corner
// of its polygon, and its group holds the corners whose edges join the same two positions.
struct EdgeSides {
  // For each corner (the edge from it to the next), where its group starts and ends in
  // `order`; an edge that joins a corner to itself has no group.
  std::vector<std::uint32_t> groupStart, groupEnd;
  // The corners sorted by their edges, the edges' sides in the order the polygons give them.
  std::vector<std::uint32_t> order;
  std::vector<std::uint32_t> polygonOf;  // of each corner
  std::vector<char> upward;  // of each corner: its edge runs from the smaller end to the larger
};

constexpr std::uint32_t kNoGroup = UINT32_MAX;

EdgeSides SidesOf(const ImportedMesh& mesh, const Polygons& polygons) {
  EdgeSides sides;
  const std::size_t count = mesh.corners.size();
  std::vector<std::uint32_t> low(count), high(count);
  sides.polygonOf.resize(count);
  sides.upward.resize(count);
  // The edges by their smaller end (a counting sort, which keeps the polygons' order), then
  // within each end by the larger one.
  std::vector<std::uint32_t> start(mesh.positions.size() + 1, 0);
  for (std::uint32_t f = 0; f < polygons.first.size(); ++f) {
    const std::size_t first = polygons.first[f];
    const std::uint32_t* c = mesh.corners.data() + first;
    for (std::uint32_t k = 0; k < polygons.size[f]; ++k) {
      const std::uint32_t a = c[k], b = c[(k + 1) % polygons.size[f]];
      const std::size_t i = first + k;
      low[i] = std::min(a, b);
      high[i] = std::max(a, b);
      sides.polygonOf[i] = f;
      sides.upward[i] = a < b;
      if (a != b) ++start[low[i] + 1];
    }
  }
  SumRunStarts(start);
  sides.order.resize(start.back());
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::uint32_t i = 0; i < count; ++i)
    if (low[i] != high[i]) sides.order[fill[low[i]]++] = i;
  sides.groupStart.assign(count, kNoGroup);
  sides.groupEnd.assign(count, kNoGroup);
  for (std::size_t p = 0; p + 1 < start.size(); ++p) {
    const auto from = sides.order.begin() + start[p], to = sides.order.begin() + start[p + 1];
    // By the larger end, edges with the same ends in the polygons' order.
    SortRun(from, to, [&](std::uint32_t l, std::uint32_t r) {
      return high[l] != high[r] ? high[l] < high[r] : l < r;
    });
    for (auto g = from; g != to;) {
      auto end = g + 1;
      while (end != to && high[*end] == high[*g]) ++end;
      for (auto j = g; j != end; ++j) {
        sides.groupStart[*j] = static_cast<std::uint32_t>(g - sides.order.begin());
        sides.groupEnd[*j] = static_cast<std::uint32_t>(end - sides.order.begin());
      }
      g = end;
    }
  }
  return sides;
}

void Reverse(ImportedMesh& mesh, const Polygons& polygons, std::uint32_t f) {
  std::uint32_t* c = mesh.corners.data() + polygons.first[f];
  std::reverse(c + 1, c + polygons.size[f]);
}

// Walks the piece of `start` (not seen before) across its shared edges into `piece`, setting
// `flip` of each polygon reached relative to `start`: a neighbour across a shared edge must run
// along it the other way. Whether the piece is closed: every edge of it has two sides.
bool WalkPiece(const Polygons& polygons, const EdgeSides& edges, std::uint32_t start,
               std::vector<char>& flip, std::vector<char>& seen,
               std::vector<std::uint32_t>& piece, std::vector<std::uint32_t>& pending) {
  seen[start] = 1;
  piece.clear();
  pending.assign(1, start);
  bool closed = true;
  while (!pending.empty()) {
    const std::uint32_t f = pending.back();
    pending.pop_back();
    piece.push_back(f);
    const std::size_t first = polygons.first[f];
    for (std::uint32_t k = 0; k < polygons.size[f]; ++k) {
      const std::size_t i = first + k;
      const std::uint32_t g = edges.groupStart[i];
      if (g == kNoGroup || edges.groupEnd[i] - g != 2) {
        closed = false;
        continue;
      }
      const std::uint32_t s0 = edges.order[g], s1 = edges.order[g + 1];
      const std::uint32_t mine = edges.polygonOf[s0] == f ? s0 : s1;
      const std::uint32_t other = edges.polygonOf[s0] == f ? s1 : s0;
      const std::uint32_t neighbour = edges.polygonOf[other];
      if (neighbour == f) continue;  // a polygon that runs along one edge twice
      const bool runsUp = static_cast<bool>(edges.upward[mine]) != static_cast<bool>(flip[f]);
      if (seen[neighbour]) continue;
      seen[neighbour] = 1;
      flip[neighbour] = static_cast<bool>(edges.upward[other]) == runsUp;
      pending.push_back(neighbour);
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
  const EdgeSides edges = SidesOf(mesh, polygons);
  // Whether each polygon is to be reversed, found piece by piece from its first polygon,
  // which keeps its order.
  std::vector<char> flip(count, 0), seen(count, 0);
  std::vector<std::uint32_t> piece, pending;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (seen[start]) continue;
    const bool closed = WalkPiece(polygons, edges, start, flip, seen, piece, pending);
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

bool RunsOneWay(const ImportedMesh& mesh) {
  // Each vertex joins its neighbours' hashes once for each polygon on the edge to them: by
  // exclusive or, where an edge of two polygons always cancels, and as a sum, out less in,
  // where it cancels only when they run along it in opposite directions. A vertex whose every
  // edge has two polygons, but whose sum stays, has an edge run one way twice.
  const auto hash = [](std::uint32_t v) { return (std::uint64_t{v} + 1) * 0x9E3779B97F4A7C15ull; };
  struct Balance {
    std::uint64_t either = 0, sum = 0;
  };
  std::vector<Balance> balance(mesh.positions.size());
  const bool triangles = mesh.corners.size() == 3 * mesh.polygonSizes.size();
  const auto edges = [&](auto&& visit) {
    if (triangles) {
      for (std::size_t i = 0; i < mesh.corners.size(); i += 3) {
        const std::uint32_t* c = &mesh.corners[i];
        visit(c[0], c[1]), visit(c[1], c[2]), visit(c[2], c[0]);
      }
      return;
    }
    std::size_t offset = 0;
    for (const std::uint32_t size : mesh.polygonSizes) {
      for (std::uint32_t i = 0; i < size; ++i)
        visit(mesh.corners[offset + i], mesh.corners[offset + (i + 1 == size ? 0 : i + 1)]);
      offset += size;
    }
  };
  edges([&](std::uint32_t a, std::uint32_t b) {
    const std::uint64_t ha = hash(a), hb = hash(b);
    balance[a].either ^= hb, balance[a].sum += hb;
    balance[b].either ^= ha, balance[b].sum -= ha;
  });
  for (const Balance& b : balance)
    if (b.either == 0 && b.sum != 0) return false;
  // A mesh without borders has no edge left to look at.
  if (std::none_of(balance.begin(), balance.end(), [](const Balance& b) { return b.either != 0; }))
    return true;
  // An edge between two vertices on borders is looked at itself: its two polygons, in order of
  // its ends, and whether each runs from the smaller end.
  std::vector<std::uint64_t> between;
  edges([&](std::uint32_t a, std::uint32_t b) {
    if (balance[a].either != 0 && balance[b].either != 0)
      between.push_back((std::uint64_t{std::min(a, b)} << 32 | std::max(a, b)) << 1 | (a < b));
  });
  std::sort(between.begin(), between.end());
  for (std::size_t i = 0; i < between.size();) {
    std::size_t j = i + 1;
    while (j < between.size() && between[j] >> 1 == between[i] >> 1) ++j;
    if (j - i == 2 && between[i] == between[i + 1]) return false;
    i = j;
  }
  return true;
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
