#include "interchange/passes/up_axis.h"

#include <algorithm>
#include <array>
#include <string>

#include "interchange/passes/imported_mesh.h"
#include "interchange/assimp/mesh_formats.h"
#include "model/wire_object.h"

namespace {

// The extensions of the Y-up formats: glTF 1 and 2, COLLADA (the reader turns a Z-up
// document to Y-up), FBX, X3D in its three encodings and VRML before it, and IFC, whose
// Z-up building the reader turns to Y-up.
constexpr std::array<std::string_view, 11> kYUp = {"gltf", "glb",  "dae",  "zae", "fbx",   "x3d",
                                                   "x3db", "x3dv", "wrl", "ifc", "ifczip"};

}  // namespace

UpAxis UpAxisOfFormat(std::string_view extension) {
  return std::find(kYUp.begin(), kYUp.end(), extension) != kYUp.end() ? UpAxis::Y : UpAxis::Z;
}

UpAxis UpAxisOfFile(std::string_view path) { return UpAxisOfFormat(LowerExtension(path)); }

std::optional<UpAxis> UpAxisNamed(std::string_view name) {
  if (name == "z") return UpAxis::Z;
  if (name == "y") return UpAxis::Y;
  return std::nullopt;
}

void TurnToZUp(std::span<MeshPosition> positions) {
  for (MeshPosition& p : positions) YUpToZUp(p.x, p.y, p.z);
}

void TurnToYUp(std::span<MeshPosition> positions) {
  for (MeshPosition& p : positions) ZUpToYUp(p.x, p.y, p.z);
}

void TurnToZUp(WireObject& object) {
  if (object.Valid) TurnToZUp(std::span<Vertex>(object.Vertices.get(), object.VertexCount));
}

void TurnToZUp(std::span<Vertex> vertices) {
  for (Vertex& v : vertices) YUpToZUp(v.X, v.Y, v.Z);
}
