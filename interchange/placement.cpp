/*
 * Changes an object's vertices in place; the bounding box is measured after scaling, so the shift
 * that centres it is already in scaled units.
 */
#include "interchange/placement.h"

#include <algorithm>

#include "model/wire_object.h"

void PlaceObject(WireObject& object, const Placement& placement) {
  if (!object.Valid || object.VertexCount == 0) return;
  Vertex* const begin = object.Vertices.get();
  Vertex* const end = begin + object.VertexCount;
  if (placement.scale != 1) {
    for (Vertex* v = begin; v != end; ++v) {
      v->X *= placement.scale;
      v->Y *= placement.scale;
      v->Z *= placement.scale;
    }
  }
  if (!placement.center) return;
  // Starting from the first vertex is possible because an object without vertices has returned
  // above. X from 2 to 6 gives a middle of 4 and ends as -2 to 2.
  Vertex low = *begin, high = *begin;
  for (const Vertex* v = begin; v != end; ++v) {
    low = {std::min(low.X, v->X), std::min(low.Y, v->Y), std::min(low.Z, v->Z)};
    high = {std::max(high.X, v->X), std::max(high.Y, v->Y), std::max(high.Z, v->Z)};
  }
  const Vertex mid{(low.X + high.X) / 2, (low.Y + high.Y) / 2, (low.Z + high.Z) / 2};
  for (Vertex* v = begin; v != end; ++v) {
    v->X -= mid.X;
    v->Y -= mid.Y;
    v->Z -= mid.Z;
  }
}
