/*
 * Each call makes one bare Assimp importer or exporter that dies on return, and the scene read
 * dies with it, so only success comes back.
 */
#include "assimp_alone.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

bool ReadSceneAlone(const std::string& path) {
  Assimp::Importer importer;
  return importer.ReadFile(path, 0) != nullptr;
}

bool ExportSceneAlone(const aiScene& scene, const MeshFormat& format, const std::string& path) {
  Assimp::Exporter exporter;
  return exporter.Export(&scene, std::string(format.exporterId), path) == aiReturn_SUCCESS;
}
