#pragma once
// Reading a scene file of any format the importer knows into an object.
#include <optional>
#include <string>

struct ImportedMesh;
struct WireObject;

// Reads the scene at `path` into `mesh`: every mesh of the scene with its node's transform
// applied, vertices at exactly equal positions merged into one, points and lines left out. On
// a failure `mesh` is empty and the result says what is wrong, without the path.
std::optional<std::string> ReadMeshFile(const std::string& path, ImportedMesh& mesh);

// Reads the scene at `path` into `object`, which must be valid and empty: ReadMeshFile, then
// MeshToObject.
std::optional<std::string> ImportScene(const std::string& path, WireObject& object);
