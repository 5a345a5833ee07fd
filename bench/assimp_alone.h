#pragma once
// The importer and the exporter alone, with nothing of the program's around them: what the
// benchmarks compare ImportScene and ExportMesh with.
#include <string>

#include "interchange/assimp/mesh_scene.h"

// Reads `path` with no steps after reading; whether a scene came back.
bool ReadSceneAlone(const std::string& path);

// Writes a scene made beforehand straight to `path`; whether it was written.
bool ExportSceneAlone(const aiScene& scene, const MeshFormat& format, const std::string& path);
