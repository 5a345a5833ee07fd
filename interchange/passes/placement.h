#pragma once
// Where an object read from a file is put: scaled, and centred on the origin.
#include <span>

#include "platform/view_transform.h"

struct MeshPosition;
struct Vertex;
struct WireObject;

struct Placement {
  double scale = 1;     // every coordinate is multiplied by it
  bool center = false;  // the bounding box's centre is moved to the origin
  bool fit = false;     // the scale is FitScale of the object instead of `scale`
};

// The drawing a fitted model fills in the main window at actual size, in pixels.
inline constexpr double kFitWidth = 600;
inline constexpr double kFitHeight = 440;

// The bounding box of points as the fixed projection draws them, in pixels at scale 1.
class ProjectedExtent {
 public:
  void Add(double x, double y, double z);
  // The factor that makes the drawing kFitWidth x kFitHeight at most, touching one of the
  // two; 1 for no points or points that all draw on one pixel.
  double FitScale() const;

 private:
  GrowingRect drawn_;
};

double FitScale(const WireObject& object);
double FitScale(std::span<const Vertex> vertices);
double FitScale(std::span<const MeshPosition> positions);

// What a placement did: each coordinate multiplied by `scale`, then `shift` taken from it.
struct PlacedBy {
  double scale = 1;
  double shift[3] = {0, 0, 0};
};

// Applies `placement` to vertices 1 to VertexCount, scale first.
PlacedBy PlaceObject(WireObject& object, const Placement& placement);
// The same for vertices not yet in an object.
PlacedBy PlaceObject(std::span<Vertex> vertices, const Placement& placement);
