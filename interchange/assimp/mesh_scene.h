#pragma once
// The object as the exporters take it: one mesh in a scene of its own.
#include <memory>

#include "interchange/assimp/mesh_formats.h"
#include "interchange/assimp/scene_export.h"

struct aiScene;
struct WireObject;

struct SceneDeleter {
  void operator()(aiScene* scene) const;
};
using ScenePtr = std::unique_ptr<aiScene, SceneDeleter>;

// The object as `format` holds it (MeshForWriting, then ExportMesh's rules): in model units,
// in the format's up axis; the faces left out are counted in `report`.
ScenePtr MeshScene(const WireObject& object, const MeshFormat& format, MeshExport& report);
