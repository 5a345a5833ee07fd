#pragma once
// Our side of an import: the importer's scene made a merged mesh, trusting none of its
// counts, indices or arrays.
#include <optional>
#include <string>

struct aiScene;
struct ImportedMesh;

// Removes the meshes that are null or have no vertices or no faces, and every node's mention
// of them, so that validation does not refuse a scene for an empty part beside real ones.
// Mentions of meshes that never existed are left for validation to refuse. Returns how many
// meshes are left.
unsigned DropEmptyMeshes(aiScene& scene);

// Gathers every mesh's polygons into `mesh`, which must be empty: vertices at exactly equal
// positions merged into one, numbered in order of first use by a face; points and lines left
// out. A null array, a face corner outside its mesh, a coordinate that is not a finite number
// or a model beyond what an answer carries is refused with the reason, and so is a model
// without a polygon, with what it holds ("the model has no faces: 3 lines, 0 points").
std::optional<std::string> GatherMesh(const aiScene& scene, ImportedMesh& mesh);
