#pragma once
// What one pass over the edges of a list of triangles tells: whether two triangles have the
// same corners, whether an edge is held by more than two, and which corners lie on a border.
// The part handling asks it once and leaves out the passes it shows have nothing to do.
#include <cstddef>
#include <span>
#include <vector>

struct EdgeCensus {
  // Two triangles with the same three corners, in any order, on an edge of no other triangle;
  // where an edge has more than two, such a pair may be on it unseen.
  bool sameCorners = false;
  bool overfull = false;        // an edge held by more than two triangles
  std::vector<unsigned> border;  // the corners on an edge of one triangle, ascending
};

// The census of the triangles `indices` on `corners` corners, none with a corner twice.
EdgeCensus CountEdges(std::size_t corners, std::span<const unsigned> indices);
