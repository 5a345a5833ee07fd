#pragma once
// Turns the faces of a mesh one way: consistently across every piece whose faces meet at
// edges, and outward for a piece that closes a volume. Mesh formats need it; an object's faces
// are in whatever order their corners were typed.
#include <cstddef>
#include <vector>

struct ImportedMesh;

struct Orientation {
  std::size_t reversed = 0;  // polygons whose corners were put in the reverse order
  std::size_t pieces = 0;    // sets of polygons joined through edges two of them share
  std::size_t closed = 0;    // of them, those where every edge is shared by exactly two
};

// Reverses the corner order of polygons (keeping each one's first corner) so that two polygons
// sharing an edge run along it in opposite directions, and a closed piece has a positive
// volume (its corners counter-clockwise seen from outside). An open piece keeps the order most
// of its polygons were given in. Edges held by more than two polygons join nothing.
Orientation OrientFaces(ImportedMesh& mesh);

// Whether the polygons already run one way: no edge held by two of them has both run along it
// in the same direction. A pass over the corners, and a second over the edges between two
// vertices on borders; a "yes" can be wrong only by a chance of hashes meeting.
bool RunsOneWay(const ImportedMesh& mesh);

// OrientFaces in two steps: which polygons are to be reversed, and reversing them.
std::vector<char> PolygonsToReverse(const ImportedMesh& mesh, Orientation* found = nullptr);
void ReversePolygons(ImportedMesh& mesh, const std::vector<char>& reverse);

// The signed volume the polygons enclose, each fanned from its first corner (positive when
// they face outward); for checks of the result.
double SignedVolume(const ImportedMesh& mesh);
