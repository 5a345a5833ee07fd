#pragma once
// A model as an import reads it, before it becomes an object: equal positions merged into
// one, faces as polygons of any size. Every import yields one; MeshToObject makes the object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WireObject;

struct MeshPosition {
  float x, y, z;
  bool operator==(const MeshPosition&) const = default;
};

struct ImportedMesh {
  std::vector<MeshPosition> positions;      // distinct, in order of first use by a polygon
  std::vector<std::uint32_t> corners;       // every polygon's corners in turn, 0-based
  std::vector<std::uint32_t> polygonSizes;  // how many corners each polygon takes, each >= 3
};

// Whether every polygon has at least three corners, the sizes add up to the corners, and
// every corner names one of the positions.
bool WellFormed(const ImportedMesh& mesh);

// Fills `object`, which must be valid and empty, with the mesh's positions as vertices and
// its polygons as faces (AppendFacesOfPolygon). A mesh that is not well formed, or that needs
// more vertices or faces than an object keeps, is refused with the reason; `object` then
// stays empty.
std::optional<std::string> MeshToObject(const ImportedMesh& mesh, WireObject& object);
