#pragma once
// Kept vertices of a simplified mesh moved to fit the surface they stand for.
#include <span>
#include <vector>

struct MeshPosition;

// Moves each vertex of the simplified triangles (`positions`, `indices`) that is on no border
// along its normal, so that the simplified surface passes through the middle of the original
// one (`originalPositions`, `originalIndices`) near it: by the mean distance of points of the
// original from their nearest points on the simplified surface, each weighted by its area and by
// the vertex's share of that nearest point. A curved surface is then crossed rather than cut
// inside, and noise is averaged rather than kept. Once: a second pass, for the neighbours'
// moves, pulls thin parts out of shape. A vertex moves at most a quarter of its shortest edge,
// so that no triangle turns over. A large original is sampled evenly.
void PlaceOnOriginalSurface(std::vector<MeshPosition>& positions,
                            std::span<const unsigned> indices,
                            std::span<const MeshPosition> originalPositions,
                            std::span<const unsigned> originalIndices);
