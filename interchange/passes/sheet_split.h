#pragma once
// Surfaces that meet along an edge of more than two triangles taken apart there, so that each
// is a surface of its own that the simplifier can make lighter: left together, the simplifier
// keeps their corners where they are, and the edges it makes there hold three or four
// triangles, which the cleanup then takes out, with holes where they were.
#include <cstddef>
#include <span>
#include <vector>

struct ImportedMesh;
struct MeshPosition;

// Gives every corner of `indices` on an edge of more than two triangles one position for each
// fan of its triangles, a fan being the triangles around it joined through edges of two
// triangles, and through an edge of more by pairs, each with the next around the edge that goes
// along it the other way; a new position, a copy of the corner's, is added to `positions` for
// every fan but the first. Returns how many positions were added.
std::size_t SplitSheets(std::vector<MeshPosition>& positions, std::vector<unsigned>& indices);

// The same, the copies put in `added` (emptied first), numbered after `positions`; where no edge
// has more than two triangles nothing is copied and `indices` stays as it is.
std::size_t SplitSheets(std::span<const MeshPosition> positions, std::vector<unsigned>& indices,
                        std::vector<MeshPosition>& added);

// Makes the polygons of `mesh` whose corners share a place in `places` (the mesh's positions,
// or others numbered as they are) share one vertex, as they were before SplitSheets: each
// polygon's corners in turn at one place taken once, a polygon left with fewer than three
// corners taken out, and of polygons with the same corners only the first kept. The vertices
// stay in order of first use. Where no two vertices share a place, nothing changes.
void JoinSheets(ImportedMesh& mesh, std::span<const MeshPosition> places);
