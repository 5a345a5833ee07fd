#include "interchange/passes/written_mesh.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <vector>

#include "interchange/passes/face_corners.h"
#include "interchange/passes/mesh_orientation.h"
#include "interchange/passes/polygon_split.h"
#include "model/wire_object.h"

namespace {

// The written position of each vertex the faces use (0-based numbers), each distinct position
// once in the order of the vertices' numbers; -0 is written as 0.
std::vector<std::uint32_t> PlacePositions(const WireObject& object, const std::vector<char>& used,
                                          UpAxis up, std::vector<MeshPosition>& positions) {
  std::vector<MeshPosition> own(object.VertexCount);
  for (int i = 0; i < object.VertexCount; ++i) {
    const Vertex& v = object.Vertices[i];
    own[i] = {static_cast<float>(v.X) + 0.0f, static_cast<float>(v.Y) + 0.0f,
              static_cast<float>(v.Z) + 0.0f};
  }
  if (up == UpAxis::Y) TurnToYUp(own);
  // For each used vertex, the vertex of the smallest number at its position: the first one
  // met in the order of the numbers, found by the bits of its coordinates in a table of twice
  // as many slots as vertices (0 and -0 alike). A position with a coordinate that is not a
  // number equals none.
  std::vector<std::uint32_t> first(object.VertexCount, 0);
  std::size_t slots = 16;
  while (slots < 2 * static_cast<std::size_t>(object.VertexCount)) slots *= 2;
  constexpr std::uint32_t kEmpty = UINT32_MAX;
  std::vector<std::uint32_t> table(slots, kEmpty);
  const auto bits = [](float f) {
    f += 0.0f;  // -0 as 0
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
  };
  for (int i = 0; i < object.VertexCount; ++i) {
    if (!used[i]) continue;
    const auto n = static_cast<std::uint32_t>(i);
    const MeshPosition& p = own[i];
    first[i] = n;
    if (p.x != p.x || p.y != p.y || p.z != p.z) continue;
    std::uint64_t h = bits(p.x) * 0x9E3779B97F4A7C15ull;
    h = (h ^ bits(p.y)) * 0x9E3779B97F4A7C15ull;
    h = (h ^ bits(p.z)) * 0x9E3779B97F4A7C15ull;
    for (std::size_t slot = (h >> 32) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
      if (table[slot] == kEmpty) {
        table[slot] = n;
        break;
      }
      if (own[table[slot]] == p) {
        first[i] = table[slot];
        break;
      }
    }
  }
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> written(object.VertexCount, kNone);
  std::vector<std::uint32_t> index(object.VertexCount, 0);
  for (int i = 0; i < object.VertexCount; ++i) {
    if (!used[i]) continue;
    const std::uint32_t f = first[i];
    if (written[f] == kNone) {
      written[f] = static_cast<std::uint32_t>(positions.size());
      positions.push_back(own[f]);
    }
    index[i] = written[f];
  }
  return index;
}

}  // namespace

WrittenMesh MeshForWriting(const WireObject& object, WrittenFaces faces, UpAxis up) {
  WrittenMesh written;
  if (!object.Valid) return written;
  // The faces that can be written at all, by the vertices' numbers.
  std::vector<DistinctCorners> writable;
  std::vector<char> used(object.VertexCount, 0);
  for (int n = 0; n < object.FaceCount; ++n) {
    const Face& face = object.Faces[n];
    if (!NamesExistingVertices(face, object.VertexCount)) {
      ++written.facesNamingNoVertex;
      continue;
    }
    const DistinctCorners d = CornersOf(face);
    if (d.count < 3) {
      ++written.facesTooFewCorners;
      continue;
    }
    writable.push_back(d);
    for (int k = 0; k < d.count; ++k) used[d.corner[k] - 1] = 1;
  }
  ImportedMesh polygons;
  const std::vector<std::uint32_t> index = PlacePositions(object, used, up, polygons.positions);
  for (const DistinctCorners& d : writable) {
    // Two vertices at one position are one corner.
    std::uint32_t c[4];
    std::uint32_t n = 0;
    for (int k = 0; k < d.count; ++k) {
      const std::uint32_t p = index[d.corner[k] - 1];
      bool again = false;
      for (std::uint32_t j = 0; j < n; ++j) again = again || c[j] == p;
      if (!again) c[n++] = p;
    }
    if (n < 3 || !HasArea(polygons.positions, {c, n})) {
      ++written.facesWithoutArea;
      continue;
    }
    polygons.corners.insert(polygons.corners.end(), c, c + n);
    polygons.polygonSizes.push_back(n);
  }
  // The faces are turned as they meet once every edge that passes through a corner is split
  // there; only a format read as a solid is written so split.
  ImportedMesh joined = polygons;
  JoinEdgesAtCorners(joined);
  const std::vector<char> reverse = PolygonsToReverse(joined);
  ImportedMesh& kept = faces == WrittenFaces::SolidTriangles ? joined : polygons;
  ReversePolygons(kept, reverse);
  if (faces == WrittenFaces::Polygons) {
    written.mesh = std::move(kept);
    return written;
  }
  written.mesh.positions = std::move(kept.positions);
  std::size_t next = 0;
  for (const std::uint32_t size : kept.polygonSizes) {
    AppendTrianglesOf(written.mesh.positions, {kept.corners.data() + next, size}, written.mesh);
    next += size;
  }
  return written;
}
