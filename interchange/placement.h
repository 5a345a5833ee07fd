#pragma once
// Where an object read from a file is put: scaled, and centred on the origin.
struct WireObject;

struct Placement {
  double scale = 1;     // every coordinate is multiplied by it
  bool center = false;  // the bounding box's centre is moved to the origin
};

// Applies `placement` to vertices 1 to VertexCount, scale first.
void PlaceObject(WireObject& object, const Placement& placement);
