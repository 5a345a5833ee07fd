#include "interchange/passes/written_mesh.h"

#include <array>
#include <cstdint>
#include <map>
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
  std::map<std::array<float, 3>, std::uint32_t> known;
  std::vector<std::uint32_t> index(object.VertexCount, 0);
  for (int i = 0; i < object.VertexCount; ++i) {
    if (!used[i]) continue;
    const auto [at, added] = known.try_emplace({own[i].x, own[i].y, own[i].z},
                                               static_cast<std::uint32_t>(positions.size()));
    if (added) positions.push_back(own[i]);
    index[i] = at->second;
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
