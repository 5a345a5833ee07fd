#include "interchange/passes/part_pruning.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>

#include "interchange/passes/border_welding.h"
#include "interchange/passes/corner_sort.h"
#include "interchange/passes/edge_census.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/sheet_split.h"
#include "interchange/passes/triangle_cleanup.h"

namespace {

// Cracks narrower than this share of the largest side are closed.
constexpr float kCrack = 1e-4f;
// The share of the room the parts kept may take at the least they can be made.
constexpr double kFloorShare = 0.5;

struct Box {
  std::array<float, 3> low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  void Add(const MeshPosition& p) {
    const float c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
  }
  double Diagonal() const {
    return std::hypot(double{high[0]} - low[0], double{high[1]} - low[1], double{high[2]} - low[2]);
  }
  double LargestSide() const {
    return std::max({double{high[0]} - low[0], double{high[1]} - low[1], double{high[2]} - low[2]});
  }
  MeshPosition Centre() const {
    return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
  }
};

bool HasCornerTwice(std::span<const unsigned> indices) {
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    if (indices[t] == indices[t + 1] || indices[t + 1] == indices[t + 2] || indices[t] == indices[t + 2])
      return true;
  return false;
}

// The triangles of `indices` without a corner twice, in order.
std::vector<unsigned> WithoutCornersTwice(std::span<const unsigned> indices) {
  std::vector<unsigned> kept;
  kept.reserve(indices.size() / 3 * 3);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const unsigned a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a != b && b != c && a != c) kept.insert(kept.end(), {a, b, c});
  }
  return kept;
}

// Of triangles with the same three corners, whichever way they face, only the first: a part drawn
// to be seen from both sides holds each triangle twice, and the simplifier, unable to take the
// pair apart, would spend its room there.
bool KeepOneOfEachSameCorners(std::vector<unsigned>& indices) {
  const std::size_t triangles = indices.size() / 3;
  const auto lowest = [&](std::size_t t) {
    return std::min({indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
  };
  // The triangles counted by their lowest corner into a run each, in order; triangles with the
  // same corners are in one run.
  const unsigned most = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
  std::vector<std::uint32_t> ends(std::size_t{most} + 2, 0);
  for (std::size_t t = 0; t < triangles; ++t) ++ends[lowest(t) + 1];
  SumRunStarts(ends);
  const std::unique_ptr<std::uint32_t[]> order(new std::uint32_t[triangles]);  // all written first
  for (std::size_t t = 0; t < triangles; ++t) order[ends[lowest(t)]++] = static_cast<std::uint32_t>(t);
  // Each run of more than one by its triangles' other two corners, the first of equal ones kept.
  struct Key {
    unsigned middle, highest;
    std::uint32_t triangle;
  };
  std::vector<Key> run;
  std::vector<bool> drop(triangles, false);
  bool any = false;
  for (std::size_t v = 0; v + 1 < ends.size(); ++v) {
    const std::size_t begin = v == 0 ? 0 : ends[v - 1];
    if (ends[v] - begin < 2) continue;
    run.clear();
    for (std::size_t i = begin; i < ends[v]; ++i) {
      const unsigned* c = &indices[3 * std::size_t{order[i]}];
      const unsigned low = std::min({c[0], c[1], c[2]}), high = std::max({c[0], c[1], c[2]});
      run.push_back({c[0] ^ c[1] ^ c[2] ^ low ^ high, high, order[i]});
    }
    SortRun(run.begin(), run.end(), [](const Key& a, const Key& b) {
      return a.middle != b.middle ? a.middle < b.middle
             : a.highest != b.highest ? a.highest < b.highest
                                      : a.triangle < b.triangle;
    });
    for (std::size_t k = 1; k < run.size(); ++k)
      if (run[k].middle == run[k - 1].middle && run[k].highest == run[k - 1].highest)
        drop[run[k].triangle] = any = true;
  }
  if (!any) return false;
  std::size_t kept = 0;
  for (std::size_t t = 0; t < drop.size(); ++t)
    if (!drop[t])
      for (int k = 0; k < 3; ++k) indices[kept++] = indices[3 * t + k];
  indices.resize(kept);
  return true;
}

// Each corner's part, numbered from 0 in order of first use; unused corners get none.
constexpr unsigned kNone = ~0u;
std::vector<unsigned> PartOfEachCorner(std::size_t corners, const std::vector<unsigned>& indices,
                                       std::size_t& parts) {
  std::vector<unsigned> root(corners);
  std::iota(root.begin(), root.end(), 0u);
  const auto find = [&](unsigned v) {
    while (root[v] != v) v = root[v] = root[root[v]];
    return v;
  };
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    // The first corner's root, found once and kept as its parts are joined.
    unsigned a = find(indices[t]);
    for (int k = 1; k < 3; ++k) {
      const unsigned b = find(indices[t + k]);
      if (a != b) root[std::max(a, b)] = std::min(a, b), a = std::min(a, b);
    }
  }
  std::vector<unsigned> part(corners, kNone), number(corners, kNone);
  parts = 0;
  for (const unsigned v : indices) {
    if (part[v] != kNone) continue;  // numbered at an earlier corner
    const unsigned r = find(v);
    if (number[r] == kNone) number[r] = static_cast<unsigned>(parts++);
    part[v] = number[r];
  }
  return part;
}

// What the simplifier leaves of each part when it goes as far as it can, borders free: its
// triangles and its corners. A closed part may go to nothing; a part the simplifier cannot
// take apart (corners where more than two triangles meet on an edge) stays large.
using Floor = FoundParts::Least;

std::vector<Floor> Floors(std::span<const MeshPosition> positions, std::span<const unsigned> indices,
                          const std::vector<unsigned>& part, std::size_t parts) {
  std::vector<unsigned> least(indices.size());
  float error = 0;
  least.resize(meshopt_simplify(least.data(), indices.data(), indices.size(), &positions[0].x,
                                positions.size(), sizeof(MeshPosition), 0, 1e30f, 0, &error));
  RemoveDegenerateTriangles(least);
  std::vector<Floor> floors(parts);
  for (std::size_t t = 0; t < least.size(); t += 3) ++floors[part[least[t]]].triangles;
  // The corners by their places, as the object holds them once surfaces taken apart are
  // joined again.
  std::vector<std::pair<unsigned, std::array<float, 3>>> places;
  for (const unsigned v : least) places.push_back({part[v], {positions[v].x, positions[v].y, positions[v].z}});
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (const auto& place : places) ++floors[place.first].corners;
  return floors;
}

std::vector<Box> Boxes(std::span<const MeshPosition> positions, const std::vector<unsigned>& part,
                       std::size_t parts) {
  std::vector<Box> boxes(parts);
  for (std::size_t v = 0; v < part.size(); ++v)
    if (part[v] != kNone) boxes[part[v]].Add(positions[v]);
  return boxes;
}

// The parts in order of size, the largest first, that are kept: as many as take at most the
// share of the room at their least.
std::vector<bool> Chosen(const std::vector<FoundParts::Size>& sizes,
                         const std::vector<Floor>& floors, std::size_t triangles,
                         std::size_t vertices, std::size_t& kept) {
  std::vector<unsigned> order(sizes.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
    return sizes[a].diagonal > sizes[b].diagonal;
  });
  std::vector<bool> keep(sizes.size(), false);
  Floor sum;
  kept = 0;
  for (const unsigned p : order) {
    sum.triangles += floors[p].triangles;
    sum.corners += floors[p].corners;
    if (kept > 0 && (sum.triangles > kFloorShare * triangles || sum.corners > kFloorShare * vertices))
      break;
    keep[p] = true;
    ++kept;
  }
  return keep;
}

// The triangles simplified toward `target`, borders free, on the same corners.
std::vector<unsigned> Near(std::span<const MeshPosition> positions, const std::vector<unsigned>& indices,
                           std::size_t target, float& error) {
  std::vector<unsigned> near(indices.size());
  near.resize(meshopt_simplify(near.data(), indices.data(), indices.size(), &positions[0].x,
                               positions.size(), sizeof(MeshPosition), 3 * target, 1e30f, 0, &error));
  RemoveDegenerateTriangles(near);
  return near;
}

// Only the triangles of the parts kept.
void KeepParts(std::vector<unsigned>& indices, const std::vector<unsigned>& part,
               const std::vector<bool>& keep) {
  std::size_t kept = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    if (keep[part[indices[t]]])
      for (int k = 0; k < 3; ++k) indices[kept++] = indices[t + k];
  indices.resize(kept);
}

double Distance(const MeshPosition& a, const MeshPosition& b) {
  return std::hypot(double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z);
}

// How far a left-out part's surface is at most from the kept corners: half its box's diagonal
// beyond the distance of the box's centre to the nearest kept corner, of enough of them that
// the work stays near that of the rest (fewer only make the bound larger).
double LostDeviation(std::span<const MeshPosition> positions, const std::vector<unsigned>& kept,
                     const std::vector<FoundParts::Size>& sizes, const std::vector<bool>& keep) {
  std::vector<unsigned> corners(kept);
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  const std::size_t lost = static_cast<std::size_t>(std::count(keep.begin(), keep.end(), false));
  const std::size_t stride = std::max<std::size_t>(1, lost * corners.size() / (kept.size() + 1) / 16);
  double farthest = 0;
  for (std::size_t p = 0; p < sizes.size(); ++p) {
    if (keep[p]) continue;
    const MeshPosition centre = sizes[p].centre;
    double nearest = 1e300;
    for (std::size_t i = 0; i < corners.size(); i += stride)
      nearest = std::min(nearest, Distance(centre, positions[corners[i]]));
    farthest = std::max(farthest, nearest + sizes[p].diagonal / 2);
  }
  return farthest;
}

}  // namespace

FoundParts FindParts(std::span<const MeshPosition> positions, std::span<const unsigned> indices) {
  FoundParts found;
  // A closed surface wound one way has no crack to close, and the simplifier takes each of its
  // parts as far as it is asked to: it is simplified as a whole, in one pass over its corners.
  if (positions.empty() || (!HasCornerTwice(indices) && IsClosedOneWay(positions.size(), indices))) {
    found.whole = true;
    return found;
  }
  Box model;
  for (const MeshPosition& p : positions) model.Add(p);
  found.largestSide = model.LargestSide();
  std::vector<unsigned>& work = found.indices;
  work = WithoutCornersTwice(indices);
  bool changed = work.size() != indices.size();
  // One pass over the edges tells which of the passes below have something to do; where none
  // had, the borders it found are those left to weld.
  EdgeCensus census = CountEdges(positions.size(), work);
  if (census.sameCorners || census.overfull) changed = KeepOneOfEachSameCorners(work) || changed;
  // Taken apart where the model's own surfaces meet along an edge of more than two triangles,
  // and then the cracks closed: a crack's sides meet the way one surface does.
  std::vector<MeshPosition> added;
  if (census.overfull && SplitSheets(positions, work, added) > 0) {
    found.positions.reserve(positions.size() + added.size());
    found.positions.assign(positions.begin(), positions.end());
    found.positions.insert(found.positions.end(), added.begin(), added.end());
    changed = true;
  }
  const std::span<const MeshPosition> at = found.At(positions);
  const float crack = kCrack * static_cast<float>(found.largestSide);
  const std::size_t welded = census.sameCorners || census.overfull
                                 ? WeldBorderCracks(at, work, crack)
                                 : WeldBorderCracks(at, work, crack, std::move(census.border));
  found.changed = welded > 0 || changed;
  found.part = PartOfEachCorner(at.size(), work, found.parts);
  if (found.parts > 1)
    for (const Box& box : Boxes(at, found.part, found.parts))
      found.sizes.push_back({box.Diagonal(), box.Centre()});
  return found;
}

KeptParts ChooseParts(std::span<const MeshPosition> positions, FoundParts& found,
                      std::size_t triangles, std::size_t vertices, std::size_t near) {
  KeptParts out;
  if (found.whole) return out;
  out.parts = out.kept = found.parts;
  if (found.parts <= 1) return out;
  const std::span<const MeshPosition> at = found.At(positions);
  const std::vector<unsigned>& work = found.indices;
  // A large model is brought near the sizes searched first, and the parts' least taken from
  // that: a fraction of the work of taking it from the whole model again. One of less than
  // four times `near` may, its small parts left out, be searched from itself, and the
  // work of bringing it near would be lost. The least of the whole model is the same for
  // every room, and taken once.
  if (near > 0 && work.size() / 3 > 4 * near) out.near = Near(at, work, near, out.nearError);
  std::vector<Floor> fromNear;
  if (!out.near.empty()) fromNear = Floors(at, out.near, found.part, found.parts);
  else if (found.floors.empty()) found.floors = Floors(at, work, found.part, found.parts);
  const std::vector<bool> keep = Chosen(found.sizes, out.near.empty() ? found.floors : fromNear,
                                        triangles, vertices, out.kept);
  if (out.kept < out.parts) {
    out.indices = work;
    KeepParts(out.indices, found.part, keep);
    KeepParts(out.near, found.part, keep);
    out.deviation = LostDeviation(at, out.indices, found.sizes, keep) /
                    std::max(found.largestSide, 1e-30);
  }
  // Where the simplifier stopped well short, the search takes another way from the model.
  if (out.near.size() / 3 > near + near / 4) out.near.clear();
  return out;
}

KeptParts KeepLargestParts(std::span<const MeshPosition> positions,
                           std::span<const unsigned> indices, std::size_t triangles,
                           std::size_t vertices, std::size_t near) {
  FoundParts found = FindParts(positions, indices);
  KeptParts out = ChooseParts(positions, found, triangles, vertices, near);
  if (out.kept == out.parts && found.changed) out.indices = std::move(found.indices);
  out.positions = std::move(found.positions);
  return out;
}
