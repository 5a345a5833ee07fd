#pragma once
// Two triangles that are halves of one flat, convex four-corner face become that face.
struct ImportedMesh;

// Within about a degree, two triangles lie in one plane.
inline constexpr double kPairingDegrees = 1.0;

// Joins pairs of the mesh's triangles into quads where the two share an edge (and no other
// triangle does), wind the same way, lie in one plane within kPairingDegrees and together
// make a convex quadrilateral. Pairs are taken greedily, the flattest first. A quad takes the
// place of the earlier of its two triangles and starts at that triangle's first corner; every
// other polygon keeps its place and corners.
void PairCoplanarTriangles(ImportedMesh& mesh);
