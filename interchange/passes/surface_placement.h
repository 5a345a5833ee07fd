#pragma once
// Kept vertices of a simplified mesh moved to fit the surface they stand for.
#include <span>
#include <vector>

struct MeshPosition;

// Moves each vertex of the simplified triangles (`positions`, `indices`) so that the simplified
// surface meets the planes of the original one (`originalPositions`, `originalIndices`) near
// it: points of the original, each with its triangle's plane, are matched to the simplified
// triangle facing their way whose middle is nearest and to their nearest point on it, and each
// vertex takes the move that brings those points, by its share of them, nearest to their
// planes, weighted by area; a point whose plane turns far from its triangle's is left out. A curved surface is then
// crossed rather than cut inside, a crease is met where its two sides meet, and noise is
// averaged rather than kept: a small pull toward where the vertex stands holds it where the
// planes leave it free. A vertex on a border also meets the original's border points near its
// border edges, moving across its border only. Once: a second pass, for the neighbours' moves,
// pulls thin parts out of shape. A vertex moves at most a quarter of its shortest edge, so that
// no triangle turns over. A large original is sampled evenly.
void PlaceOnOriginalSurface(std::vector<MeshPosition>& positions,
                            std::span<const unsigned> indices,
                            std::span<const MeshPosition> originalPositions,
                            std::span<const unsigned> originalIndices);
