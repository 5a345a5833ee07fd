#pragma once
// Vertices that came to stand on one point joined into one, and the faces that leaves without
// area or twice in the object dropped.
#include <span>

struct Face;
struct Vertex;
struct WireObject;

struct JoinedVertices {
  int vertices = 0;  // vertices removed: joined into an earlier one, or left in no face
  int faces = 0;     // faces removed: fewer than three corners left, no area, or a duplicate
};

// Joins vertices 1 to VertexCount with equal coordinates into the first of them. When none
// share a point and no face has all its corners on one line, the object is left exactly as it
// is. Otherwise every face is renumbered; a corner repeated next to itself is dropped, so that
// a quad with two neighbouring corners on one point becomes a triangle (its third corner
// repeated as the fourth); a face with fewer than three corners left, with a corner that comes
// back after another (a quad folded onto its diagonal) or with all its corners on one line
// (both without area) is dropped, and so is a face with the same corners as an earlier one, in
// any order. A vertex that was in a face and is then in none goes too, and the others keep
// their order, numbered from 1 without gaps.
JoinedVertices JoinVerticesAtOnePoint(WireObject& object);
// The same for tables not yet in an object, of any size: the vertices and faces kept come first,
// the slots after them are emptied.
JoinedVertices JoinVerticesAtOnePoint(std::span<Vertex> vertices, std::span<Face> faces);
