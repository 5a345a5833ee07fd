#include "interchange/passes/joined_vertices.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <set>
#include <span>
#include <vector>

#include "model/wire_object.h"

namespace {

using Corners = std::array<std::uint16_t, 4>;

// The face's corners with each corner equal to the one before it (going round) dropped; none
// when a corner then still comes back, or fewer than three are left.
int RingOf(const Face& face, Corners& ring) {
  const Corners all{face.V1, face.V2, face.V3, face.V4};
  int count = 0;
  for (const std::uint16_t corner : all)
    if (count == 0 || corner != ring[count - 1]) ring[count++] = corner;
  if (count > 1 && ring[count - 1] == ring[0]) --count;
  if (count < 3) return 0;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (ring[i] == ring[j]) return 0;
  return count;
}

// Whether the `count` corners of `ring`, on distinct points, all lie on one line: a face without
// area. Exact for whole-number coordinates.
bool OnOneLine(const Corners& ring, int count, std::span<const Vertex> table) {
  for (int i = 0; i < count; ++i)
    if (ring[i] < 1 || std::size_t{ring[i]} > table.size()) return false;
  const Vertex& a = table[ring[0] - 1];
  const Vertex& b = table[ring[1] - 1];
  const double u[3] = {b.X - a.X, b.Y - a.Y, b.Z - a.Z};
  for (int i = 2; i < count; ++i) {
    const Vertex& c = table[ring[i] - 1];
    const double v[3] = {c.X - a.X, c.Y - a.Y, c.Z - a.Z};
    if (u[1] * v[2] - u[2] * v[1] != 0 || u[2] * v[0] - u[0] * v[2] != 0 ||
        u[0] * v[1] - u[1] * v[0] != 0)
      return false;
  }
  return true;
}

bool AnyOnOneLine(std::span<const Vertex> table, std::span<const Face> faces) {
  Corners ring{};
  for (const Face& face : faces) {
    const int corners = RingOf(face, ring);
    if (corners != 0 && OnOneLine(ring, corners, table)) return true;
  }
  return false;
}

}  // namespace

JoinedVertices JoinVerticesAtOnePoint(WireObject& object) {
  if (!object.Valid) return {};
  const JoinedVertices joined =
      JoinVerticesAtOnePoint(std::span<Vertex>(object.Vertices.get(), object.VertexCount),
                             std::span<Face>(object.Faces.get(), object.FaceCount));
  object.VertexCount = static_cast<std::uint16_t>(object.VertexCount - joined.vertices);
  object.FaceCount = static_cast<std::uint16_t>(object.FaceCount - joined.faces);
  return joined;
}

JoinedVertices JoinVerticesAtOnePoint(std::span<Vertex> table, std::span<Face> faceTable) {
  JoinedVertices joined;
  if (table.empty()) return joined;
  const int count = static_cast<int>(table.size());
  const int faceCount = static_cast<int>(faceTable.size());
  // Slots in order of their coordinates, so that equal points lie side by side; the first slot
  // of each run keeps the point.
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  const auto key = [&](int i) {
    const Vertex& v = table[i];
    return std::array<double, 3>{v.X, v.Y, v.Z};
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  std::vector<int> keeper(count);
  std::iota(keeper.begin(), keeper.end(), 0);
  bool any = false;
  for (int i = 1; i < count; ++i)
    if (key(order[i]) == key(order[i - 1])) {
      keeper[order[i]] = keeper[order[i - 1]];
      any = true;
    }
  if (!any && !AnyOnOneLine(table, faceTable)) return joined;

  // Faces renumbered to the keepers (still 1-based slots of the old table), then cleaned.
  const auto to = [&](std::uint16_t corner) {
    return corner >= 1 && corner <= count ? static_cast<std::uint16_t>(keeper[corner - 1] + 1)
                                          : corner;
  };
  std::vector<bool> usedBefore(count, false), usedAfter(count, false);
  std::vector<Face> faces;
  std::set<Corners> seen;
  for (int f = 0; f < faceCount; ++f) {
    const Face& old = faceTable[f];
    for (const std::uint16_t c : {old.V1, old.V2, old.V3, old.V4})
      if (c >= 1 && c <= count) usedBefore[c - 1] = true;
    Corners ring{};
    const int corners = RingOf(Face{to(old.V1), to(old.V2), to(old.V3), to(old.V4)}, ring);
    if (corners == 0 || OnOneLine(ring, corners, table)) continue;
    // The same corners in any order: sorted, a triangle's fourth 0.
    Corners sorted = ring;
    if (corners == 3) sorted[3] = 0;
    std::sort(sorted.begin(), sorted.end());
    if (!seen.insert(sorted).second) continue;
    faces.push_back(corners == 3 ? Face{ring[0], ring[1], ring[2], ring[2]}
                                 : Face{ring[0], ring[1], ring[2], ring[3]});
    for (const std::uint16_t c : ring)
      if (c >= 1 && c <= count) usedAfter[c - 1] = true;
  }

  // New numbers: keepers that are still in a face, or were never in one, in their order.
  std::vector<std::uint16_t> number(count, 0);
  std::vector<Vertex> vertices;
  for (int i = 0; i < count; ++i) {
    if (keeper[i] != i || (usedBefore[i] && !usedAfter[i])) continue;
    vertices.push_back(table[i]);
    number[i] = static_cast<std::uint16_t>(vertices.size());
  }
  const auto renumber = [&](std::uint16_t c) { return c >= 1 && c <= count ? number[c - 1] : c; };
  joined.vertices = count - static_cast<int>(vertices.size());
  joined.faces = faceCount - static_cast<int>(faces.size());
  for (int i = 0; i < count; ++i)
    table[i] = i < static_cast<int>(vertices.size()) ? vertices[i] : Vertex{};
  for (int f = 0; f < faceCount; ++f)
    faceTable[f] = f < static_cast<int>(faces.size())
                       ? Face{renumber(faces[f].V1), renumber(faces[f].V2),
                              renumber(faces[f].V3), renumber(faces[f].V4)}
                       : Face{};
  return joined;
}
