#pragma once
// An object as a mesh format takes it: each position once, every face with an area, turned
// one way (OrientFaces), in the format's up axis. The object itself is not changed.
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/up_axis.h"

struct WireObject;

struct WrittenMesh {
  // The positions of the vertices the faces use, each once, in the order of the vertices'
  // numbers; the faces in their order, as polygons, or as triangles when asked for.
  ImportedMesh mesh;
  int facesNamingNoVertex = 0;  // left out: a corner is 0 or above VertexCount
  int facesTooFewCorners = 0;   // left out: fewer than three distinct corners
  int facesWithoutArea = 0;     // left out: the corners lie on one line or at one point
};

// The mesh of `object` turned to `up`. When `triangles`, each face is first joined to the
// corners that lie inside its edges (JoinEdgesAtCorners) and then cut into triangles
// (AppendTrianglesOf): a convex quad along the diagonal from its first corner.
WrittenMesh MeshForWriting(const WireObject& object, bool triangles, UpAxis up);
