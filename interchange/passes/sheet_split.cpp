#include "interchange/passes/sheet_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <cstdint>
#include <numeric>
#include <set>

#include "interchange/passes/corner_sort.h"
#include "interchange/passes/imported_mesh.h"

namespace {

// Each edge as its two corners, lower first, with the corner of the triangle it starts at.
struct Edge {
  unsigned low, high;
  std::uint32_t from;  // the place in the indices of the edge's first corner
};

bool SameEdge(const Edge& x, const Edge& y) { return x.low == y.low && x.high == y.high; }

std::size_t Next(std::size_t i) { return i % 3 == 2 ? i - 2 : i + 1; }
std::size_t Third(std::size_t i) { return Next(Next(i)); }

struct Vec {
  double x, y, z;
};
Vec Minus(const MeshPosition& a, const MeshPosition& b) { return {double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The triangles on one edge of more than two, in turn around it (by the angle of each one's
// third corner about the edge), each with whether its front faces the way the angle grows.
struct Page {
  double angle;
  bool facesOn;
  const Edge* edge;
};

std::vector<Page> AroundEdge(const Edge* begin, const Edge* end,
                             std::span<const MeshPosition> positions,
                             const std::vector<unsigned>& indices) {
  const MeshPosition& a = positions[std::min(indices[begin->from], indices[Next(begin->from)])];
  const MeshPosition& b = positions[std::max(indices[begin->from], indices[Next(begin->from)])];
  const Vec axis = Minus(b, a);
  Vec u = Cross(axis, {1, 0, 0});
  if (Dot(u, u) < 1e-12 * Dot(axis, axis)) u = Cross(axis, {0, 1, 0});
  const Vec v = Cross(axis, u);
  std::vector<Page> pages;
  for (const Edge* e = begin; e != end; ++e) {
    const Vec w = Minus(positions[indices[Third(e->from)]], a);
    const double angle = std::atan2(Dot(w, v), Dot(w, u));
    // The way the angle grows at the triangle, and the triangle's front.
    const Vec on = Cross(axis, w);
    const Vec front = Cross(Minus(positions[indices[Next(e->from)]], positions[indices[e->from]]),
                            Minus(positions[indices[Third(e->from)]], positions[indices[e->from]]));
    pages.push_back({angle, Dot(front, on) > 0, e});
  }
  // Pages at one angle (triangles over each other) in the order the indices give them.
  std::sort(pages.begin(), pages.end(), [](const Page& x, const Page& y) {
    return x.angle != y.angle ? x.angle < y.angle : x.edge->from < y.edge->from;
  });
  return pages;
}

}  // namespace

std::size_t SplitSheets(std::vector<MeshPosition>& positions, std::vector<unsigned>& indices) {
  std::vector<MeshPosition> added;
  SplitSheets(positions, indices, added);
  positions.insert(positions.end(), added.begin(), added.end());
  return added.size();
}

std::size_t SplitSheets(std::span<const MeshPosition> positions, std::vector<unsigned>& indices,
                        std::vector<MeshPosition>& added) {
  added.clear();
  // The edges counted by their lower corner into a run each, in the order of the indices.
  const std::size_t count = indices.size() / 3 * 3;
  std::vector<std::uint32_t> ends(positions.size() + 2, 0);
  for (std::size_t t = 0; t < count; t += 3)
    for (std::size_t k = 0; k < 3; ++k) ++ends[std::min(indices[t + k], indices[t + (k + 1) % 3]) + 1];
  SumRunStarts(ends);
  // Where no edge has more than two triangles, there is nothing to take apart: the far corners
  // of each run counted, up to three.
  bool any = false;
  {
    std::vector<unsigned> far(count);
    std::vector<std::uint32_t> next(ends.begin(), ends.end() - 1);
    for (std::size_t t = 0; t < count; t += 3)
      for (std::size_t k = 0; k < 3; ++k) {
        const unsigned a = indices[t + k], b = indices[t + (k + 1) % 3];
        far[next[std::min(a, b)]++] = std::max(a, b);
      }
    std::vector<std::uint8_t> seen(positions.size(), 0);
    for (std::size_t v = 0; v + 1 < ends.size() && !any; ++v) {
      for (std::size_t i = ends[v]; i < ends[v + 1] && !any; ++i) any = ++seen[far[i]] == 3;
      for (std::size_t i = ends[v]; i < ends[v + 1]; ++i) seen[far[i]] = 0;
    }
  }
  if (!any) return 0;
  std::vector<Edge> edges(count);
  for (std::size_t t = 0; t < count; t += 3)
    for (std::size_t k = 0; k < 3; ++k) {
      const unsigned a = indices[t + k], b = indices[t + (k + 1) % 3];
      edges[ends[std::min(a, b)]++] = {std::min(a, b), std::max(a, b), static_cast<std::uint32_t>(t + k)};
    }
  SortRuns(edges, ends, [](const Edge& x, const Edge& y) {
    return x.high != y.high ? x.high < y.high : x.from < y.from;
  });
  // The places in the indices, joined where two of them are one corner of one fan.
  std::vector<std::uint32_t> root(indices.size());
  std::iota(root.begin(), root.end(), std::uint32_t{0});
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  const auto join = [&](std::size_t i, std::size_t j) {
    const std::uint32_t a = static_cast<std::uint32_t>(find(i)), b = static_cast<std::uint32_t>(find(j));
    if (a != b) root[std::max(a, b)] = std::min(a, b);
  };
  // The corners at either end of an edge, in two of its triangles, whichever way each goes
  // along it.
  const auto joinAcross = [&](std::size_t p, std::size_t q) {
    const bool turned = indices[p] == indices[Next(q)];
    join(p, turned ? Next(q) : q);
    join(Next(p), turned ? q : Next(q));
  };
  std::vector<bool> overfull(positions.size(), false);
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i + 1;
    while (j < edges.size() && SameEdge(edges[j], edges[i])) ++j;
    if (j - i > 2) overfull[indices[edges[i].from]] = overfull[indices[Next(edges[i].from)]] = true;
    if (j - i == 2) {
      joinAcross(edges[i].from, edges[i + 1].from);
    } else if ((j - i) % 2 == 0) {
      // Of more, each with the next around the edge where the two bound one solid between them,
      // their fronts facing away from it, so that separate solids stay apart; where no such
      // pairing is, the triangles stay apart.
      const std::vector<Page> pages = AroundEdge(&edges[i], &edges[0] + j, positions, indices);
      const std::size_t n = pages.size();
      for (std::size_t start = 0; start < 2; ++start) {
        bool paired = true;
        for (std::size_t k = 0; k < n && paired; k += 2)
          paired = !pages[(start + k) % n].facesOn && pages[(start + k + 1) % n].facesOn;
        if (!paired) continue;
        for (std::size_t k = 0; k < n; k += 2)
          joinAcross(pages[(start + k) % n].edge->from, pages[(start + k + 1) % n].edge->from);
        break;
      }
    }
    i = j;
  }
  // The first fan of each corner keeps its position; every other gets a copy, at a corner on an
  // edge of more than two triangles: where fans meet only at a corner, the simplifier keeps the
  // corner, and it stays one.
  std::vector<unsigned> fanPosition(indices.size(), ~0u);
  std::vector<bool> taken(positions.size(), false);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const std::size_t fan = find(i);
    if (fanPosition[fan] == ~0u) {
      const unsigned v = indices[i];
      if (!taken[v] || !overfull[v]) {
        taken[v] = true;
        fanPosition[fan] = v;
      } else {
        fanPosition[fan] = static_cast<unsigned>(positions.size() + added.size());
        added.push_back(positions[v]);
      }
    }
    indices[i] = fanPosition[fan];
  }
  return added.size();
}

void JoinSheets(ImportedMesh& mesh, std::span<const MeshPosition> places) {
  // Each vertex as the first at its place.
  std::vector<unsigned> order(mesh.positions.size());
  std::iota(order.begin(), order.end(), 0u);
  const auto at = [&](unsigned v) {
    const MeshPosition& p = places[v];
    return std::array<float, 3>{p.x, p.y, p.z};
  };
  std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
    return at(a) != at(b) ? at(a) < at(b) : a < b;
  });
  std::vector<unsigned> first(mesh.positions.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    first[order[i]] = i > 0 && at(order[i]) == at(order[i - 1]) ? first[order[i - 1]] : order[i];
  if (std::all_of(order.begin(), order.end(), [&](unsigned v) { return first[v] == v; })) return;
  ImportedMesh joined;
  std::set<std::vector<std::uint32_t>> seen;
  std::vector<unsigned> renumbered(mesh.positions.size(), ~0u);
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    std::vector<std::uint32_t> corners;
    for (std::uint32_t k = 0; k < size; ++k) {
      const std::uint32_t c = first[mesh.corners[offset + k]];
      if (corners.empty() || corners.back() != c) corners.push_back(c);
    }
    offset += size;
    while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    std::vector<std::uint32_t> key = corners;
    std::sort(key.begin(), key.end());
    if (std::unique(key.begin(), key.end()) != key.end() || key.size() < 3 || !seen.insert(key).second)
      continue;
    for (const std::uint32_t c : corners) {
      if (renumbered[c] == ~0u) {
        renumbered[c] = static_cast<unsigned>(joined.positions.size());
        joined.positions.push_back(mesh.positions[c]);
      }
      joined.corners.push_back(renumbered[c]);
    }
    joined.polygonSizes.push_back(static_cast<std::uint32_t>(corners.size()));
  }
  mesh = std::move(joined);
}
