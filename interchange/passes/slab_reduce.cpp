/*
 * Shortens the simplification of a mesh by cutting its triangles into four runs along its longest
 * axis and simplifying them as separate parts. The caller's thread picks the axis and orders the
 * triangles; RunSideBySide then hands out the slabs, each part reading the shared input and order
 * and writing only its own result. Once all parts are done, the pieces are joined in slab order,
 * so thread timing cannot change the output. Errors travel in the model's units between these
 * steps, because each slab has a scale of its own.
 */
#include "interchange/passes/slab_reduce.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <limits>

#include "interchange/passes/side_by_side.h"

namespace {

// Fixed rather than taken from the thread count: the cuts, and so the result, depend on it.
constexpr std::size_t kSlabs = 4;
constexpr unsigned kNone = std::numeric_limits<unsigned>::max();

// Along which axis the positions the triangles use spread the most.
int LongestAxis(std::span<const MeshPosition> positions, std::span<const unsigned> indices) {
  std::array<float, 3> low, high;
  low.fill(std::numeric_limits<float>::max());
  high.fill(std::numeric_limits<float>::lowest());
  for (const unsigned v : indices) {
    const float c[3] = {positions[v].x, positions[v].y, positions[v].z};
    for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], c[a]), high[a] = std::max(high[a], c[a]);
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
  return axis;
}

// The triangles in order along `axis` as far as the slabs need: each slab's run holds the
// triangles whose middles lie between its cuts, ties taken by number.
std::vector<unsigned> InSlabOrder(std::span<const MeshPosition> positions,
                                  std::span<const unsigned> indices, int axis) {
  const std::size_t triangles = indices.size() / 3;
  std::vector<float> middle(triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
      const MeshPosition& p = positions[indices[3 * t + k]];
      sum += axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    }
    // The sum of three corners, not their mean: dividing all by three would not change the order.
    middle[t] = sum;
  }
  std::vector<unsigned> order(triangles);
  for (std::size_t t = 0; t < triangles; ++t) order[t] = static_cast<unsigned>(t);
  // Ties broken by number leave no two triangles equal, so which ones fall in a slab is fully
  // determined. With 10 triangles the cuts come at 7, 5 and 2, giving runs of 2, 3, 2 and 3.
  const auto before = [&](unsigned a, unsigned b) {
    return middle[a] < middle[b] || (middle[a] == middle[b] && a < b);
  };
  // Cut from the last slab down, so that each cut orders only what lies before the one above.
  for (std::size_t s = kSlabs - 1; s > 0; --s)
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(s * triangles / kSlabs),
                     order.begin() + static_cast<std::ptrdiff_t>((s + 1) * triangles / kSlabs), before);
  return order;
}

// One slab's triangles with positions of their own, simplified with their borders held.
struct Slab {
  std::vector<unsigned> indices;  // back in the numbering of all positions
  float error = 0;                // in the model's units
  bool near = false;
};

Slab ReduceSlab(std::span<const MeshPosition> positions, std::span<const unsigned> indices,
                std::span<const unsigned> triangles, std::size_t target) {
  std::vector<unsigned> local(positions.size(), kNone), global;
  std::vector<MeshPosition> own;
  std::vector<unsigned> corners;
  corners.reserve(3 * triangles.size());
  for (const unsigned t : triangles)
    for (int k = 0; k < 3; ++k) {
      const unsigned v = indices[3 * t + k];
      if (local[v] == kNone) {
        local[v] = static_cast<unsigned>(own.size());
        own.push_back(positions[v]);
        global.push_back(v);
      }
      corners.push_back(local[v]);
    }
  Slab slab;
  if (corners.empty()) return slab;
  std::vector<unsigned> room(corners.size());
  float error = 0;
  // Edges along a cut have a triangle on one side only here, so the border lock holds them too.
  // The huge error limit leaves the target count, or the locks, to stop the reduction.
  room.resize(meshopt_simplify(room.data(), corners.data(), corners.size(), &own[0].x, own.size(),
                               sizeof(MeshPosition), std::min(corners.size(), 3 * target), 1e30f,
                               meshopt_SimplifyLockBorder, &error));
  // The simplifier's error is relative to this slab's extent; in the model's units the slabs can
  // be compared.
  slab.error = error * meshopt_simplifyScale(&own[0].x, own.size(), sizeof(MeshPosition));
  // Up to a quarter over is accepted: a target of 100 passes with 125 triangles, not with 126.
  slab.near = room.size() / 3 <= target + target / 4;
  slab.indices.reserve(room.size());
  // Back in the common numbering, neighbouring slabs name the same vertices along their cut.
  for (const unsigned v : room) slab.indices.push_back(global[v]);
  return slab;
}

struct Work {
  std::span<const MeshPosition> positions;
  std::span<const unsigned> indices;
  std::vector<unsigned> order;
  std::size_t target;
  std::array<Slab, kSlabs> slabs;
};

void ReduceOne(void* context, std::size_t s) {
  Work& work = *static_cast<Work*>(context);
  const std::size_t triangles = work.indices.size() / 3;
  // The same cuts as in InSlabOrder; the two must agree, or a run would mix triangles of two
  // slabs.
  const std::size_t begin = s * triangles / kSlabs, end = (s + 1) * triangles / kSlabs;
  // Each slab's share of the target, in proportion to its triangles.
  const std::size_t share =
      (work.target * end + triangles - 1) / triangles - work.target * begin / triangles;
  // The share is rounded outward: with 10 triangles and a target of 5, slab 1 covers 2 to 5 and
  // gets 3 - 1 = 2, so the shares can add up to more than the target.
  work.slabs[s] = ReduceSlab(work.positions, work.indices,
                             std::span<const unsigned>(work.order).subspan(begin, end - begin), share);
}

}  // namespace

SlabReduced ReduceInSlabs(std::span<const MeshPosition> positions, std::span<const unsigned> indices,
                          std::size_t target, std::size_t threads) {
  SlabReduced out;
  // At least one triangle for each slab, which also keeps ReduceOne from dividing by zero.
  if (indices.size() < 3 * kSlabs || positions.empty()) return out;
  Work work{positions, indices, InSlabOrder(positions, indices, LongestAxis(positions, indices)),
            target, {}};
  if (!RunSideBySide(kSlabs, threads, ReduceOne, &work)) return out;
  float error = 0;
  std::size_t size = 0;
  out.ok = true;
  for (const Slab& slab : work.slabs) {
    size += slab.indices.size(), error = std::max(error, slab.error);
    // One slab short of its share clears `ok`, yet the joined indices and error are still filled
    // in.
    out.ok = out.ok && slab.near;
  }
  out.indices.reserve(size);
  for (const Slab& slab : work.slabs)
    out.indices.insert(out.indices.end(), slab.indices.begin(), slab.indices.end());
  const float scale = meshopt_simplifyScale(&positions[0].x, positions.size(), sizeof(MeshPosition));
  out.error = scale > 0 ? error / scale : 0;
  return out;
}
