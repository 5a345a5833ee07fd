#pragma once
// How the faces of an object are turned, measured independently of the program's own passes:
// the edges two faces run along in the same direction, the edges only one face has, and the
// volume the faces enclose.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/wire_object.h"

struct FaceTurn {
  int sameWay = 0;  // edges two faces run along in the same direction
  int open = 0;     // edges of one face only
  double volume = 0;  // positive when the faces of a closed object face outward
};

inline std::vector<std::uint16_t> DistinctCornersOf(const Face& f) {
  std::vector<std::uint16_t> c;
  for (const std::uint16_t v : {f.V1, f.V2, f.V3, f.V4})
    if (c.empty() || (v != c.back() && v != c.front())) c.push_back(v);
  return c;
}

inline FaceTurn TurnOf(const WireObject& o) {
  FaceTurn turn;
  std::map<std::pair<int, int>, std::vector<bool>> edges;  // by ends, whether it runs up
  const Vertex* v = o.Vertices.get();
  for (int n = 0; n < o.FaceCount; ++n) {
    const std::vector<std::uint16_t> c = DistinctCornersOf(o.Faces[n]);
    for (std::size_t k = 0; k < c.size(); ++k) {
      const int a = c[k], b = c[(k + 1) % c.size()];
      edges[std::minmax(a, b)].push_back(a < b);
    }
    for (std::size_t k = 1; k + 1 < c.size(); ++k) {
      const Vertex &p = v[c[0] - 1], &q = v[c[k] - 1], &r = v[c[k + 1] - 1];
      turn.volume += (p.X * (q.Y * r.Z - q.Z * r.Y) - p.Y * (q.X * r.Z - q.Z * r.X) +
                      p.Z * (q.X * r.Y - q.Y * r.X)) / 6;
    }
  }
  for (const auto& [ends, ways] : edges) {
    if (ways.size() == 1) ++turn.open;
    if (ways.size() == 2 && ways[0] == ways[1]) ++turn.sameWay;
  }
  return turn;
}

// The face with its corners in the reverse order from the same first corner, a triangle's
// third corner repeated as the fourth.
inline Face ReversedFace(const Face& f) {
  std::vector<std::uint16_t> c = DistinctCornersOf(f);
  if (c.size() < 3) return f;
  std::vector<std::uint16_t> r{c[0]};
  for (std::size_t k = c.size() - 1; k > 0; --k) r.push_back(c[k]);
  return {r[0], r[1], r[2], r.size() == 4 ? r[3] : r[2]};
}
