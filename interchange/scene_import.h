#pragma once
// Reading a scene file of any format the importer knows, in this process. Only the import
// program, the tests and the benchmarks call it; the editor and the exporter import through
// the child process (import_runner.h).
#include <optional>
#include <string>

struct ImportedMesh;

// Reads the scene at `path` into `mesh`: empty meshes dropped, the scene validated, every
// mesh with its node's transform applied, vertices at exactly equal positions merged into
// one, points and lines left out. On a failure `mesh` is empty and the result says what is
// wrong, without the path.
std::optional<std::string> ReadMeshFile(const std::string& path, ImportedMesh& mesh);
