#include "interchange/passes/border_welding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/triangle_cleanup.h"

namespace {

std::uint64_t Mixed(std::uint64_t x) {
  x ^= x >> 31;
  x *= 0x9E3779B97F4A7C15ull;
  return x ^ (x >> 29);
}

// The corners that may lie on a border. Every edge a -> b of a closed surface wound one way has
// its twin b -> a, so at each corner what leads out matches what leads in; a sum of the far
// corners' hashes, out less in, tells the corners where it does not, and a border's corners are
// among them.
std::vector<bool> Suspects(std::size_t corners, std::span<const unsigned> indices, bool& any) {
  std::vector<std::uint64_t> balance(corners, 0);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const unsigned c[3] = {indices[t], indices[t + 1], indices[t + 2]};
    const std::uint64_t h[3] = {Mixed(c[0] + 1), Mixed(c[1] + 1), Mixed(c[2] + 1)};
    balance[c[0]] += h[1] - h[2];
    balance[c[1]] += h[2] - h[0];
    balance[c[2]] += h[0] - h[1];
  }
  std::vector<bool> suspect(corners);
  any = false;
  for (std::size_t v = 0; v < corners; ++v) any |= suspect[v] = balance[v] != 0;
  return suspect;
}

// The corners on a border: of the edges between two suspects, those of one triangle.
std::vector<unsigned> BorderCorners(std::size_t corners, const std::vector<unsigned>& indices) {
  bool any = false;
  const std::vector<bool> suspect = Suspects(corners, indices, any);
  if (!any) return {};
  std::vector<std::uint64_t> edges;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    for (std::size_t k = 0; k < 3; ++k) {
      const unsigned a = indices[t + k], b = indices[t + (k + 1) % 3];
      if (suspect[a] && suspect[b])
        edges.push_back(std::uint64_t{std::min(a, b)} << 32 | std::max(a, b));
    }
  std::sort(edges.begin(), edges.end());
  std::vector<unsigned> border;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i + 1;
    while (j < edges.size() && edges[j] == edges[i]) ++j;
    if (j - i == 1) border.insert(border.end(), {unsigned(edges[i] >> 32), unsigned(edges[i])});
    i = j;
  }
  std::sort(border.begin(), border.end());
  border.erase(std::unique(border.begin(), border.end()), border.end());
  return border;
}

float Distance(const MeshPosition& a, const MeshPosition& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace

bool IsClosedOneWay(std::size_t corners, std::span<const unsigned> indices) {
  // The far corners' numbers summed, out less in: cheaper than hashes, and a border this misses
  // by chance only leaves the surface as it is.
  std::vector<std::uint32_t> balance(corners, 0);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const unsigned a = indices[t], b = indices[t + 1], c = indices[t + 2];
    balance[a] += b - c;
    balance[b] += c - a;
    balance[c] += a - b;
  }
  return std::all_of(balance.begin(), balance.end(), [](std::uint32_t x) { return x == 0; });
}

std::size_t WeldBorderCracks(std::span<const MeshPosition> positions, std::vector<unsigned>& indices,
                             float tolerance) {
  return WeldBorderCracks(positions, indices, tolerance, BorderCorners(positions.size(), indices));
}

std::size_t WeldBorderCracks(std::span<const MeshPosition> positions, std::vector<unsigned>& indices,
                             float tolerance, std::vector<unsigned> border) {
  if (border.empty()) return 0;
  std::sort(border.begin(), border.end(),
            [&](unsigned a, unsigned b) { return positions[a].x < positions[b].x; });
  std::vector<unsigned> to(positions.size());
  std::iota(to.begin(), to.end(), 0u);
  std::size_t moved = 0;
  for (std::size_t i = 0; i < border.size(); ++i) {
    const unsigned a = border[i];
    if (to[a] != a) continue;
    for (std::size_t j = i + 1;
         j < border.size() && positions[border[j]].x - positions[a].x <= tolerance; ++j) {
      const unsigned b = border[j];
      const float apart = Distance(positions[a], positions[b]);
      if (to[b] == b && apart > 0 && apart <= tolerance) to[b] = a, ++moved;
    }
  }
  if (moved == 0) return 0;
  // Only triangles with a corner moved can come to hold a corner twice, or the corners of
  // another: those are compared, by their lowest corner.
  std::vector<bool> lowest(positions.size(), false);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    unsigned* c = &indices[t];
    if (to[c[0]] == c[0] && to[c[1]] == c[1] && to[c[2]] == c[2]) continue;
    for (int k = 0; k < 3; ++k) c[k] = to[c[k]];
    lowest[std::min({c[0], c[1], c[2]})] = true;
  }
  RemoveDegenerateTriangles(indices, lowest);
  return moved;
}
