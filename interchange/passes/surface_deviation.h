#pragma once
// How far an object's surface lies from the surface of the mesh it was made from.
struct ImportedMesh;
struct WireObject;

// How a mesh's positions become the object's coordinates: turned from Y-up when `yUp`, then
// multiplied by `scale`, then `shift` taken from them.
struct MeshToObjectFrame {
  bool yUp = false;
  double scale = 1;
  double shift[3] = {0, 0, 0};
};

// The largest distance from the points of the mesh's surface (its polygons fanned into
// triangles) to the object's faces (a quad as two triangles V1 V2 V3 and V1 V3 V4), as a
// share of the largest side of the mesh's bounding box, both in the object's coordinates.
// The points measured are the mesh's vertices, at most kDeviationPoints (a larger mesh's are
// taken at even steps), and kDeviationPoints spread evenly over the area of its triangles (a
// larger mesh's taken at even steps, four times as many), so that the cost stays bounded
// however large the mesh. An object without faces is measured to its
// vertices; without vertices, it is a whole size (1) away.
inline constexpr int kDeviationPoints = 8192;
double LargestDeviation(const ImportedMesh& mesh, const MeshToObjectFrame& frame,
                        const WireObject& object);
