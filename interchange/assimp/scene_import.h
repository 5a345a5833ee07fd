#pragma once
// Reading a scene file of any format the importer knows, in this process. Only the import
// children (the import program, the exporter's reader module), the tests and the benchmarks
// call it; the editor and the exporter import through a child process (import_runner.h).
#include <optional>
#include <string>

#include "interchange/child/import_child.h"

struct ImportedMesh;

// Reads the scene at `path` into `mesh`: empty meshes dropped, the scene validated, every
// mesh with its node's transform applied, vertices at exactly equal positions merged into
// one, points and lines left out; a text STL written in capitals is read as in small letters.
// The mesh is well formed with finite coordinates (WellFormed, AllFinite). On a failure `mesh` is empty and the result says what is
// wrong, without the path.
std::optional<std::string> ReadMeshFile(const std::string& path, ImportedMesh& mesh);

// ReadMeshFile as the import child answers: the mesh or the refusal, encoded, given to `sink`
// (an ImportAnswerer, import_child.h). The importer and its scene are kept to the end of the
// process, which follows the answer.
void AnswerMeshFile(const char* path, AnswerSink sink, void* context);
