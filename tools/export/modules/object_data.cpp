/*
 * Copies between an object's tables and flat arrays of three coordinates per vertex and four
 * corners per face. ObjectArrays owns the arrays its data points into, so that data is usable only
 * while it lives; ObjectFromData copies everything and keeps no pointer.
 */
#include "tools/export/modules/object_data.h"

#include "model/wire_object.h"

ObjectArrays::ObjectArrays(const WireObject& object) {
  const int vertices = object.Valid ? object.VertexCount : 0;
  const int faces = object.Valid ? object.FaceCount : 0;
  xyz_.reserve(static_cast<std::size_t>(vertices) * 3);
  for (int n = 0; n < vertices; ++n) {
    const Vertex& v = object.Vertices[n];
    xyz_.insert(xyz_.end(), {v.X, v.Y, v.Z});
  }
  corners_.reserve(static_cast<std::size_t>(faces) * 4);
  for (int n = 0; n < faces; ++n) {
    const Face& f = object.Faces[n];
    corners_.insert(corners_.end(), {f.V1, f.V2, f.V3, f.V4});
  }
  // Pointers are taken only now, since growing a vector may move its storage.
  data_ = VoxtrelObjectData{vertices, xyz_.data(), faces, corners_.data()};
}

void ObjectFromData(const VoxtrelObjectData& data, WireObject& object) {
  object.Release();
  object.Create();
  // Tested before the cast to 16 bits, which would turn 65537 into 1. Vertices and faces are
  // judged separately.
  const bool vertices = data.xyz && data.vertexCount > 0 && data.vertexCount <= MaxVertices;
  const bool faces = data.corners && data.faceCount > 0 && data.faceCount <= MaxFaces;
  object.VertexCount = static_cast<std::uint16_t>(vertices ? data.vertexCount : 0);
  object.FaceCount = static_cast<std::uint16_t>(faces ? data.faceCount : 0);
  for (int n = 0; n < object.VertexCount; ++n)
    object.Vertices[n] = Vertex{data.xyz[3 * n], data.xyz[3 * n + 1], data.xyz[3 * n + 2]};
  for (int n = 0; n < object.FaceCount; ++n) {
    const std::uint16_t* c = data.corners + 4 * n;
    object.Faces[n] = Face{c[0], c[1], c[2], c[3]};
  }
}
