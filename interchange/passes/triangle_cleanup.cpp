#include "interchange/passes/triangle_cleanup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "interchange/passes/corner_sort.h"
#include "interchange/passes/edge_census.h"

namespace {

// The three corners in ascending order, with whether that order keeps the winding.
struct Corners {
  std::array<unsigned, 3> sorted;
  bool even;
  std::size_t triangle;
};

Corners Sorted(const unsigned* c, std::size_t triangle) {
  Corners out{{c[0], c[1], c[2]}, true, triangle};
  auto& s = out.sorted;
  // Every swap of two corners turns the winding.
  if (s[0] > s[1]) std::swap(s[0], s[1]), out.even = !out.even;
  if (s[1] > s[2]) std::swap(s[1], s[2]), out.even = !out.even;
  if (s[0] > s[1]) std::swap(s[0], s[1]), out.even = !out.even;
  return out;
}

// Marks in `drop` the triangles of one run of equal corners that go: each facing one way
// cancels one facing the other, and of the rest only the first stays.
void JoinRun(const Corners* begin, const Corners* end, std::vector<std::uint8_t>& drop) {
  std::vector<std::size_t> even, odd;
  for (const Corners* c = begin; c != end; ++c) (c->even ? even : odd).push_back(c->triangle);
  for (const std::size_t t : even) drop[t] = true;
  for (const std::size_t t : odd) drop[t] = true;
  std::vector<std::size_t>& more = even.size() > odd.size() ? even : odd;
  if (even.size() != odd.size()) drop[*std::min_element(more.begin(), more.end())] = 0;
}

// Keeps the triangles not marked in `drop`, in order: each written in its place, the place
// moved on only for one kept.
template <class Marks>
void KeepUndropped(std::vector<unsigned>& indices, const Marks& drop) {
  std::size_t kept = 0;
  for (std::size_t t = 0; t < drop.size(); ++t) {
    const unsigned a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
    indices[kept] = a, indices[kept + 1] = b, indices[kept + 2] = c;
    kept += drop[t] ? 0 : 3;
  }
  indices.resize(kept);
}

}  // namespace

namespace {

bool SameCorners(const Corners& a, const Corners& b) {
  return a.sorted[0] == b.sorted[0] && a.sorted[1] == b.sorted[1] && a.sorted[2] == b.sorted[2];
}

// Of one lowest corner: by the other two.
bool HigherCornersBefore(const Corners& a, const Corners& b) {
  return a.sorted[1] != b.sorted[1] ? a.sorted[1] < b.sorted[1] : a.sorted[2] < b.sorted[2];
}

// Drops the triangles with a corner twice and joins those with the same corners, of them only
// those whose lowest corner `at` flags where it is given.
void JoinSameCorners(std::vector<unsigned>& indices, const std::vector<bool>* at) {
  const std::size_t triangles = indices.size() / 3;
  std::vector<Corners> keys;
  if (at == nullptr) keys.reserve(triangles);
  std::vector<std::uint8_t> drop(triangles, 0);
  bool any = false;
  for (std::size_t t = 0; t < triangles; ++t) {
    const unsigned* c = &indices[3 * t];
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
      drop[t] = any = true;
      continue;
    }
    if (at == nullptr || (*at)[std::min({c[0], c[1], c[2]})]) keys.push_back(Sorted(c, t));
  }
  SortByLowCorner(keys, [](const Corners& c) { return c.sorted[0]; }, HigherCornersBefore);
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i + 1;
    while (j < keys.size() && SameCorners(keys[j], keys[i])) ++j;
    if (j - i > 1) JoinRun(&keys[i], &keys[j], drop), any = true;
    i = j;
  }
  if (any) KeepUndropped(indices, drop);
}

}  // namespace

void RemoveDegenerateTriangles(std::vector<unsigned>& indices) { JoinSameCorners(indices, nullptr); }

void RemoveDegenerateTriangles(std::vector<unsigned>& indices, const std::vector<bool>& lowCorners) {
  JoinSameCorners(indices, &lowCorners);
}

namespace {

// Each edge as its two corners, lower first, with the triangle that has it, sorted.
struct Edge {
  unsigned low, high;
  std::size_t triangle;
};

// Counted into a run per lower corner and then put in place as they are made, each triangle's
// in the order of its corners, so that nothing is made twice or moved.
std::vector<Edge> SortedEdges(const std::vector<unsigned>& indices) {
  unsigned most = 0;
  for (const unsigned v : indices) most = std::max(most, v);
  const auto eachEdge = [&](auto&& take) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const unsigned* c = &indices[i];
      take(c[0], c[1], i / 3), take(c[1], c[2], i / 3), take(c[2], c[0], i / 3);
    }
  };
  // A few edges among many corners (a mesh made small, on the corners of the large one) are
  // sorted as they are: a count for every corner would cost more than they do.
  if (4 * indices.size() < most) {
    std::vector<Edge> edges;
    edges.reserve(indices.size() / 3 * 3);
    eachEdge([&](unsigned a, unsigned b, std::size_t t) {
      edges.push_back({std::min(a, b), std::max(a, b), t});
    });
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
      return x.low != y.low ? x.low < y.low : x.high != y.high ? x.high < y.high : x.triangle < y.triangle;
    });
    return edges;
  }
  std::vector<std::uint32_t> ends(std::size_t{most} + 2, 0);
  eachEdge([&](unsigned a, unsigned b, std::size_t) { ++ends[std::min(a, b) + 1]; });
  SumRunStarts(ends);
  std::vector<Edge> edges(indices.size() / 3 * 3);
  eachEdge([&](unsigned a, unsigned b, std::size_t t) {
    edges[ends[std::min(a, b)]++] = {std::min(a, b), std::max(a, b), t};
  });
  SortRuns(edges, ends, [](const Edge& x, const Edge& y) { return x.high < y.high; });
  return edges;
}

using EdgeSet = std::set<std::pair<unsigned, unsigned>>;

std::pair<unsigned, unsigned> Key(unsigned a, unsigned b) { return {std::min(a, b), std::max(a, b)}; }

// Each hole's edges, an edge of one triangle each, as the way the triangles that close it go:
// from each corner to the next.
std::multimap<unsigned, unsigned> HoleEdges(const std::vector<unsigned>& indices,
                                            const std::vector<Edge>& edges) {
  std::multimap<unsigned, unsigned> next;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i + 1;
    while (j < edges.size() && edges[j].low == edges[i].low && edges[j].high == edges[i].high) ++j;
    if (j - i == 1) {
      const unsigned* c = &indices[3 * edges[i].triangle];
      for (int k = 0; k < 3; ++k)
        if (Key(c[k], c[(k + 1) % 3]) == std::pair{edges[i].low, edges[i].high})
          next.emplace(c[(k + 1) % 3], c[k]);
    }
    i = j;
  }
  return next;
}

// The holes as loops that pass each corner once: where a walk comes back to a corner it has
// passed, the loop since then is one hole.
std::vector<std::vector<unsigned>> HoleLoops(std::multimap<unsigned, unsigned> next) {
  std::vector<std::vector<unsigned>> loops;
  std::vector<unsigned> walk;
  while (!next.empty() || !walk.empty()) {
    if (walk.empty()) walk.push_back(next.begin()->first);
    const auto at = next.find(walk.back());
    if (at == next.end()) {  // an open walk: not a hole to close
      walk.clear();
      continue;
    }
    const unsigned to = at->second;
    next.erase(at);
    const auto seen = std::find(walk.begin(), walk.end(), to);
    if (seen == walk.end()) {
      walk.push_back(to);
      continue;
    }
    loops.emplace_back(seen, walk.end());
    walk.erase(seen + 1, walk.end());
    if (walk.size() == 1 && next.find(walk[0]) == next.end()) walk.clear();
  }
  return loops;
}

// Closes a hole with triangles fanned from a corner none of whose new edges is there already;
// leaves it open when no corner can.
void CloseHole(const std::vector<unsigned>& loop, std::vector<unsigned>& indices, EdgeSet& edges) {
  const std::size_t n = loop.size();
  if (n < 3) return;
  for (std::size_t r = 0; r < n; ++r) {
    bool fresh = true;
    for (std::size_t i = 2; i + 1 < n && fresh; ++i) fresh = !edges.count(Key(loop[r], loop[(r + i) % n]));
    if (!fresh) continue;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      indices.insert(indices.end(), {loop[r], loop[(r + i) % n], loop[(r + i + 1) % n]});
      edges.insert(Key(loop[r], loop[(r + i) % n]));
    }
    return;
  }
}

void CloseHoles(std::vector<unsigned>& indices) {
  const std::vector<Edge> sorted = SortedEdges(indices);
  EdgeSet edges;
  for (const Edge& e : sorted) edges.insert({e.low, e.high});
  for (const std::vector<unsigned>& loop : HoleLoops(HoleEdges(indices, sorted)))
    CloseHole(loop, indices, edges);
}

}  // namespace

std::size_t RemoveOverfullEdges(std::vector<unsigned>& indices) {
  bool closed = false;
  return RemoveOverfullEdges(indices, closed);
}

std::size_t RemoveOverfullEdges(std::vector<unsigned>& indices, bool& closed) {
  const std::vector<Edge> edges = SortedEdges(indices);
  std::vector<bool> drop(indices.size() / 3, false);
  bool open = false;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i + 1;
    while (j < edges.size() && edges[j].low == edges[i].low && edges[j].high == edges[i].high) ++j;
    if (j - i > 2)
      for (std::size_t k = i; k < j; ++k) drop[edges[k].triangle] = true;
    open = open || j - i == 1;
    i = j;
  }
  const std::size_t before = indices.size() / 3;
  KeepUndropped(indices, drop);
  const std::size_t removed = before - indices.size() / 3;
  if (removed > 0 && !open) CloseHoles(indices);
  // Untouched, the edges counted above are the answer; otherwise they are counted again.
  closed = removed == 0 ? !open : IsClosed(indices);
  return removed;
}

namespace {

// Whether no triangle has a corner twice, none the corners of another and no edge more than two
// triangles; `open` whether an edge has one.
bool Sound(const std::vector<unsigned>& indices, bool& open) {
  unsigned most = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const unsigned a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a == b || b == c || a == c) return false;
    most = std::max({most, a, b, c});
  }
  const EdgeCensus census = CountEdges(std::size_t{most} + 1, indices);
  open = !census.border.empty();
  return !census.sameCorners && !census.overfull;
}

}  // namespace

std::size_t RemoveFaultyTriangles(std::vector<unsigned>& indices, bool& closed) {
  bool open = false;
  if (Sound(indices, open)) {
    closed = !open;
    return 0;
  }
  RemoveDegenerateTriangles(indices);
  return RemoveOverfullEdges(indices, closed);
}

bool IsClosed(const std::vector<unsigned>& indices) {
  const std::vector<Edge> edges = SortedEdges(indices);
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
    if (edges[i].low != edges[i + 1].low || edges[i].high != edges[i + 1].high ||
        (i + 2 < edges.size() && edges[i + 2].low == edges[i].low && edges[i + 2].high == edges[i].high))
      return false;
  return edges.size() % 2 == 0;
}
