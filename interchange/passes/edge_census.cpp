#include "interchange/passes/edge_census.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "interchange/passes/corner_sort.h"

EdgeCensus CountEdges(std::size_t corners, std::span<const unsigned> indices) {
  EdgeCensus census;
  const std::size_t count = indices.size() / 3 * 3;
  // The edges counted by their lower corner into a run each; of each edge its higher corner
  // and the triangle's third.
  std::vector<std::uint32_t> ends(corners + 2, 0);
  for (std::size_t t = 0; t < count; t += 3)
    for (std::size_t k = 0; k < 3; ++k) ++ends[std::min(indices[t + k], indices[t + (k + 1) % 3]) + 1];
  SumRunStarts(ends);
  struct Far {
    unsigned high, third;
  };
  // Every place is written before it is read: the room is left as it comes.
  const std::unique_ptr<Far[]> far(new Far[count]);
  {
    std::vector<std::uint32_t> next(ends.begin(), ends.end() - 1);
    for (std::size_t t = 0; t < count; t += 3)
      for (std::size_t k = 0; k < 3; ++k) {
        const unsigned a = indices[t + k], b = indices[t + (k + 1) % 3], c = indices[t + (k + 2) % 3];
        far[next[std::min(a, b)]++] = {std::max(a, b), c};
      }
  }
  // Each run by the higher corners it holds: how often each is met, and the third corner of
  // the last triangle met on it. Two triangles on one edge with one third corner have the same
  // corners.
  std::vector<std::uint8_t> seen(corners, 0);
  std::vector<unsigned> third(corners);
  std::vector<char> onBorder(corners, 0);
  bool border = false;
  for (std::size_t v = 0; v + 1 < ends.size(); ++v) {
    for (std::size_t i = ends[v]; i < ends[v + 1]; ++i) {
      const Far& e = far[i];
      const std::uint8_t n = seen[e.high] = static_cast<std::uint8_t>(std::min(seen[e.high] + 1, 3));
      census.overfull |= n == 3;
      census.sameCorners |= n == 2 && third[e.high] == e.third;
      third[e.high] = e.third;
    }
    for (std::size_t i = ends[v]; i < ends[v + 1]; ++i) {
      const unsigned high = far[i].high;
      if (seen[high] == 1) onBorder[v] = onBorder[high] = 1, border = true;
      seen[high] = 0;
    }
  }
  if (border)
    for (std::size_t v = 0; v < corners; ++v)
      if (onBorder[v]) census.border.push_back(static_cast<unsigned>(v));
  return census;
}
