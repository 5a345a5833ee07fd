#pragma once
// Polygons of a mesh as the formats of triangles need them: joined wherever an edge of one
// passes through a corner of another, and cut into triangles.
#include <cstdint>
#include <span>
#include <vector>

struct ImportedMesh;
struct MeshPosition;

// Whether the polygon encloses any area (its corners do not all lie on one line).
bool HasArea(const std::vector<MeshPosition>& positions, std::span<const std::uint32_t> polygon);

// Adds to each polygon, in order along its edge, every position that lies inside one of its
// edges (a "T" where a face's edge meets the corner of two smaller faces), so that the faces
// that meet there share their edges exactly.
void JoinEdgesAtCorners(ImportedMesh& mesh);

// Appends to `out` the triangles of a polygon of `positions` (by ear clipping, corners in the
// polygon's turn, none without area); a convex polygon is fanned from its first corner.
void AppendTrianglesOf(const std::vector<MeshPosition>& positions,
                       std::span<const std::uint32_t> polygon, ImportedMesh& out);
