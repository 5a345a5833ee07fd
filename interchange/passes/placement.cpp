/*
 * Scales a model so that its isometric drawing fits a fixed width and height, and centres it on
 * the origin. Projected points grow one rectangle, whose size gives the scale. Placement then
 * changes the vertices in place, scaling before centring, and returns both amounts.
 */
#include "interchange/passes/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "interchange/passes/imported_mesh.h"
#include "model/projection.h"
#include "model/wire_object.h"

void ProjectedExtent::Add(double x, double y, double z) {
  const auto [across, down] = IsoOffset(x, y, z);
  drawn_.Add(across, down);
}

double ProjectedExtent::FitScale() const {
  if (!drawn_.any) return 1;
  const double width = drawn_.rect.Width(), height = drawn_.rect.Height();
  // Infinity lets a side without extent set no limit. A drawing twice kFitWidth wide and half
  // kFitHeight high gets min(0.5, 2) = 0.5.
  double scale = std::numeric_limits<double>::infinity();
  if (width > 0) scale = kFitWidth / width;
  if (height > 0) scale = std::min(scale, kFitHeight / height);
  // Still infinite when every point projects to one spot; the size is then left alone.
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

double FitScale(const WireObject& object) {
  if (!object.Valid) return ProjectedExtent().FitScale();
  return FitScale(std::span<const Vertex>(object.Vertices.get(), object.VertexCount));
}

double FitScale(std::span<const Vertex> vertices) {
  ProjectedExtent extent;
  for (const Vertex& v : vertices) extent.Add(v.X, v.Y, v.Z);
  return extent.FitScale();
}

double FitScale(std::span<const MeshPosition> positions) {
  ProjectedExtent extent;
  for (const MeshPosition& p : positions) extent.Add(p.x, p.y, p.z);
  return extent.FitScale();
}

PlacedBy PlaceObject(WireObject& object, const Placement& placement) {
  if (!object.Valid) return {};
  return PlaceObject(std::span<Vertex>(object.Vertices.get(), object.VertexCount), placement);
}

PlacedBy PlaceObject(std::span<Vertex> vertices, const Placement& placement) {
  PlacedBy placed;
  if (vertices.empty()) return placed;
  Vertex* const begin = vertices.data();
  Vertex* const end = begin + vertices.size();
  // `placement.scale` is ignored when `fit` is set.
  const double scale = placement.fit ? FitScale(vertices) : placement.scale;
  placed.scale = scale;
  if (scale != 1) {
    for (Vertex* v = begin; v != end; ++v) {
      v->X *= scale;
      v->Y *= scale;
      v->Z *= scale;
    }
  }
  if (!placement.center) return placed;
  // Seeded from the first vertex, so the empty span must have returned already.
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
  // In scaled units: x from 2 to 6 at scale 0.5 becomes 1 to 3, the shift is 2, and a source point
  // lands at x * scale - shift.
  placed.shift[0] = mid.X;
  placed.shift[1] = mid.Y;
  placed.shift[2] = mid.Z;
  return placed;
}
