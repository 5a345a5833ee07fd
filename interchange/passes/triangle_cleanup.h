#pragma once
// Triangles a simplification may leave that no surface has: too few corners, one triangle
// twice, or more than two on one edge.
#include <cstddef>
#include <vector>

// Removes from `indices` (three corners a triangle) every triangle with fewer than three
// distinct corners, and joins triangles with the same three corners: two facing opposite
// ways are a flap folded flat and both go; of several facing one way one is kept. Order is
// kept otherwise.
void RemoveDegenerateTriangles(std::vector<unsigned>& indices);

// The same where only triangles whose lowest corner `lowCorners` flags can hold the same corners
// as another (those a pass changed, among triangles that held none twice): only they are
// compared, and the rest are only looked at for a corner twice.
void RemoveDegenerateTriangles(std::vector<unsigned>& indices, const std::vector<bool>& lowCorners);

// Removes every triangle on an edge that more than two triangles hold: where sheets were pressed
// together, so that the rest is a surface again. Where every other edge had two triangles, the
// holes left are closed with triangles fanned from a corner of each, so that a closed surface
// stays closed. Order is kept otherwise, the new triangles at the end. Returns how many went.
std::size_t RemoveOverfullEdges(std::vector<unsigned>& indices);

// The same, telling in `closed` whether every edge left has exactly two triangles, as IsClosed.
std::size_t RemoveOverfullEdges(std::vector<unsigned>& indices, bool& closed);

// RemoveDegenerateTriangles, then RemoveOverfullEdges, telling in `closed` as that does. Where
// there is nothing to take out (no corner twice, no two triangles with the same corners, no edge
// of more than two) one walk of the edges finds it and is all it costs.
std::size_t RemoveFaultyTriangles(std::vector<unsigned>& indices, bool& closed);

// Whether every edge has exactly two triangles.
bool IsClosed(const std::vector<unsigned>& indices);
