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

// How the faces are written: as the object's polygons; cut into triangles (AppendTrianglesOf:
// a convex quad along the diagonal from its first corner); or, for a format read as a solid,
// joined first to the corners that lie inside their edges (JoinEdgesAtCorners) and then cut,
// so that a closed object is closed edge to edge.
enum class WrittenFaces { Polygons, Triangles, SolidTriangles };

// The mesh of `object` turned to `up`, its faces written as `faces` says; they are turned as
// they meet once joined at such corners, whatever is written.
WrittenMesh MeshForWriting(const WireObject& object, WrittenFaces faces, UpAxis up);
