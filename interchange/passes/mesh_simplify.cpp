#include "interchange/passes/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/triangle_pairing.h"

static_assert(sizeof(MeshPosition) == 3 * sizeof(float), "positions are packed floats");
static_assert(std::is_same_v<std::uint32_t, unsigned>, "corners are the simplifier's indices");

namespace {

// Every polygon as triangles fanned from its first corner.
std::vector<unsigned> Triangulate(const ImportedMesh& mesh) {
  std::vector<unsigned> indices;
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    for (std::uint32_t i = 1; i + 1 < size; ++i)
      indices.insert(indices.end(), {mesh.corners[offset], mesh.corners[offset + i],
                                     mesh.corners[offset + i + 1]});
    offset += size;
  }
  return indices;
}

// Triangles over `positions`, with only the positions they use, in order of first use.
ImportedMesh Compact(const std::vector<MeshPosition>& positions,
                     const std::vector<unsigned>& indices) {
  ImportedMesh mesh;
  std::vector<std::uint32_t> number(positions.size(), UINT32_MAX);
  mesh.corners.reserve(indices.size());
  for (const unsigned index : indices) {
    if (number[index] == UINT32_MAX) {
      number[index] = static_cast<std::uint32_t>(mesh.positions.size());
      mesh.positions.push_back(positions[index]);
    }
    mesh.corners.push_back(number[index]);
  }
  mesh.polygonSizes.assign(indices.size() / 3, 3);
  return mesh;
}

// Room for as many indices as the simplifier may write, left as it is: of a large mesh it
// writes a small part, and the rest is never touched.
std::unique_ptr<unsigned[]> Room(std::size_t indices) {
  return std::unique_ptr<unsigned[]>(new unsigned[indices]);
}

// Simplified toward `target` triangles; the error is the simplifier's, relative to the
// model's largest side. Borders stay where they are unless `freeBorders`.
struct Reduced {
  std::vector<unsigned> indices;
  float error = 0;
};
Reduced Reduce(const std::vector<MeshPosition>& positions, const std::vector<unsigned>& indices,
               std::size_t target, bool freeBorders) {
  Reduced out;
  const std::unique_ptr<unsigned[]> room = Room(indices.size());
  const std::size_t count = meshopt_simplify(
      room.get(), indices.data(), indices.size(), &positions[0].x, positions.size(),
      sizeof(MeshPosition), std::min(indices.size(), 3 * target), 1e30f,
      freeBorders ? 0u : unsigned{meshopt_SimplifyLockBorder}, &out.error);
  out.indices.assign(room.get(), room.get() + count);
  return out;
}

Reduced Sloppy(const std::vector<MeshPosition>& positions, const std::vector<unsigned>& indices,
               std::size_t target) {
  Reduced out;
  const std::unique_ptr<unsigned[]> room = Room(indices.size());
  const std::size_t count = meshopt_simplifySloppy(
      room.get(), indices.data(), indices.size(), &positions[0].x, positions.size(),
      sizeof(MeshPosition), std::min(indices.size(), 3 * target), 1e30f, &out.error);
  out.indices.assign(room.get(), room.get() + count);
  return out;
}

// Simplified toward `target` triangles, freeing the borders and then the topology only where
// the kinder way stops well short of it.
Reduced ReduceToward(const std::vector<MeshPosition>& positions,
                     const std::vector<unsigned>& indices, std::size_t target) {
  Reduced out = Reduce(positions, indices, target, false);
  if (out.indices.size() / 3 <= target + target / 4) return out;
  out = Reduce(positions, indices, target, true);
  if (out.indices.size() / 3 <= target + target / 4) return out;
  return Sloppy(positions, indices, target);
}

// Above this many triangles the first reduction clusters corners on a grid: a tenth of the
// time of the kinder way, whose work the search below then does on the small result.
constexpr std::size_t kCarefulMost = 200000;

}  // namespace

bool FitsLimits(const ImportedMesh& mesh, const FitLimits& limits) {
  return mesh.positions.size() <= limits.vertices && ObjectFaceCount(mesh) <= limits.faces;
}

std::size_t ObjectFaceCount(const ImportedMesh& mesh) {
  std::size_t faces = 0;
  for (const std::uint32_t size : mesh.polygonSizes) faces += (size - 1) / 2;
  return faces;
}

Simplified SimplifyToFit(const ImportedMesh& mesh, ImportedMesh& out, const FitLimits& limits,
                         bool pair, bool (*progress)(void*, double), void* context) {
  Simplified result;
  const auto goOn = [&](double done) { return !progress || progress(context, done); };
  if (mesh.positions.empty() || limits.faces == 0 || !goOn(0)) return result;
  // A mesh of triangles is its own index list; other polygons are fanned into one.
  const bool triangles = mesh.corners.size() == 3 * mesh.polygonSizes.size();
  std::vector<unsigned> ownIndices;
  if (!triangles) ownIndices = Triangulate(mesh);
  const std::vector<unsigned>* indices = triangles ? &mesh.corners : &ownIndices;
  const std::vector<MeshPosition>* positions = &mesh.positions;
  // A large model is first brought near the sizes searched below, once, so that each step
  // of the search works on a small mesh.
  const std::size_t most = pair ? 2 * limits.faces : limits.faces;
  float firstError = 0;
  ImportedMesh smaller;
  if (indices->size() / 3 > 4 * most) {
    const Reduced near = indices->size() / 3 > kCarefulMost
                             ? Sloppy(*positions, *indices, 4 * most)
                             : ReduceToward(*positions, *indices, 4 * most);
    firstError = near.error;
    smaller = Compact(*positions, near.indices);
    positions = &smaller.positions;
    indices = &smaller.corners;
  }
  if (!goOn(0.5)) return result;

  // The most triangles that still fit. The counts at the most wanted give a guess, and a range
  // of 3% either side of it is halved down to half a percent; only if the answer is not in
  // that range is the rest searched.
  std::size_t low = 1, high = std::min(indices->size() / 3, most);
  std::size_t below = 0, above = 0;  // the range left out around the guess, once there is one
  std::size_t target = high;
  ImportedMesh best;
  float bestError = 0;
  for (int step = 0; step < 16; ++step) {
    const Reduced reduced = ReduceToward(*positions, *indices, target);
    ImportedMesh candidate = Compact(*positions, reduced.indices);
    if (pair) PairCoplanarTriangles(candidate);
    const bool fits = !candidate.positions.empty() && FitsLimits(candidate, limits);
    // How far the counts are from the limits, the nearer of the two.
    const double scale =
        candidate.positions.empty()
            ? 0.5
            : std::min(static_cast<double>(limits.vertices) / candidate.positions.size(),
                       static_cast<double>(limits.faces) /
                           std::max<std::size_t>(ObjectFaceCount(candidate), 1));
    if (fits && (!result.fits || ObjectFaceCount(candidate) > ObjectFaceCount(best))) {
      best = std::move(candidate);
      bestError = reduced.error;
      result.fits = true;
    }
    if (!goOn(0.5 + 0.03 * (step + 1))) return Simplified{};
    if (fits) low = target + 1;
    else if (target == 1) break;
    else high = target - 1;
    if (step == 0 && low <= high) {
      const std::size_t guess =
          std::clamp(static_cast<std::size_t>(static_cast<double>(target) * scale), low, high);
      below = low;
      above = high;
      low = std::max(low, guess - guess * 3 / 100);
      high = std::min(high, guess + guess * 3 / 100);
      target = guess;
      continue;
    }
    if (low > high) {
      // The answer lies outside the range around the guess: above it when its top fitted,
      // below it when nothing did.
      if (fits && high < above) {
        high = above;
      } else if (!result.fits && below < low && below > 0) {
        high = low - 1;
        low = below;
      }
      below = above = 0;
      if (low > high) break;
    }
    // A best at one of the limits is the most there is.
    if (result.fits &&
        (ObjectFaceCount(best) == limits.faces || best.positions.size() == limits.vertices))
      break;
    if (result.fits && high - low < std::max<std::size_t>(high / 200, 1)) break;
    // Guessed again from the counts while all tried so far were too large, then halved.
    target = result.fits ? (low + high) / 2
                         : std::clamp(static_cast<std::size_t>(static_cast<double>(target) * scale),
                                      low, high);
  }
  if (!result.fits) return result;
  result.deviation = static_cast<double>(firstError) + bestError;
  out = std::move(best);
  return result;
}
