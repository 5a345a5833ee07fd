#pragma once
// An object's coordinates made whole numbers, as an object file keeps them, and what that
// does to its shape.
#include <span>

struct Face;
struct Vertex;
struct WireObject;

struct Rounding {
  int merged = 0;      // vertices that fall on a point another vertex was rounded to
  double moved = 0;    // the largest move of a vertex to its nearest whole numbers, as a share
                       // of the object's largest side
  // Whether the whole numbers would collapse the model rather than keep it: a vertex moves by
  // more than 1% of the model's size, or more than half the vertices fall together (up to a
  // quarter do in the fine details of a real model at the fitted scale, whose shape stays).
  bool Collapses(int vertices) const { return moved > 0.01 || merged * 2 > vertices; }
};

// What rounding each coordinate of vertices 1 to VertexCount to the nearest whole number does;
// when `apply`, each vertex is then put on the corner of the unit cell around it that least
// moves it off the planes of its faces, the nearest such corner where they leave a choice.
Rounding RoundToWholeNumbers(WireObject& object, bool apply);
// The same for tables not yet in an object.
Rounding RoundToWholeNumbers(std::span<Vertex> vertices, std::span<const Face> faces, bool apply);
