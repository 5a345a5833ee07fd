#pragma once
// How faces pass between the object's four-corner faces and a mesh's polygons.
#include <cstdint>
#include <span>
#include <vector>

#include "model/wire_object.h"

// A polygon of a mesh as faces of the object: a triangle repeats its third corner as the
// fourth, a quad stays as it is, a larger polygon is fanned from its first corner into quads
// and at most one triangle. Fewer than three corners give no face. The faces are appended.
void AppendFacesOfPolygon(std::span<const std::uint16_t> corners, std::vector<Face>& faces);

// The corners of a face with every repeat of an earlier corner dropped, in order.
struct DistinctCorners {
  std::uint16_t corner[4] = {};
  int count = 0;
};
DistinctCorners CornersOf(const Face& face);

// Whether every corner of the face names a vertex from 1 to `vertexCount`.
bool NamesExistingVertices(const Face& face, std::uint16_t vertexCount);
