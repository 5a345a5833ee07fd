#pragma once
// Cracks between pieces of a surface closed before it is simplified: a model drawn as pieces
// that meet, whose corners on the seams differ by a rounding, holds borders there that keep
// the simplifier from going far.
#include <cstddef>
#include <span>
#include <vector>

struct MeshPosition;

// Whether every edge a -> b of the triangles `indices` on `corners` corners seems to have as
// many twins b -> a: a closed surface wound one way, with no border. A surface with a border
// is, rarely, taken for one.
bool IsClosedOneWay(std::size_t corners, std::span<const unsigned> indices);

// Makes every corner on a border (an edge of one triangle) within `tolerance` of an earlier
// such corner, in order along x, that corner (but for one at the very same place: equal
// positions are one vertex as read, and two are only where surfaces were taken apart), and takes out the triangles this leaves with
// fewer than three distinct corners, and of those it leaves with the same corners joins them as
// RemoveDegenerateTriangles does (`indices` holding no two triangles with the same corners, only
// those it changed are compared). A surface without borders is left as it is, found so in
// one pass over the corners. Returns how many corners were moved.
std::size_t WeldBorderCracks(std::span<const MeshPosition> positions, std::vector<unsigned>& indices,
                             float tolerance);

// The same, the corners on a border of `indices` known: `border`, ascending.
std::size_t WeldBorderCracks(std::span<const MeshPosition> positions, std::vector<unsigned>& indices,
                             float tolerance, std::vector<unsigned> border);
