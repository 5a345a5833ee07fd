#pragma once
// Writing an object as a mesh in one of the 3D formats.
#include <optional>
#include <string>
#include <vector>

#include "interchange/assimp/mesh_formats.h"

struct WireObject;

struct ExportedFile {
  std::string path;   // beside the output: the output itself, or a file it refers to
  std::string bytes;
};

struct MeshExport {
  std::vector<ExportedFile> files;  // the output itself is the last one
  int facesNamingNoVertex = 0;      // left out: a corner is 0 or above VertexCount
  int facesTooFewCorners = 0;       // left out: fewer than three distinct corners
  int facesWithoutArea = 0;         // left out: the corners lie on one line or at one point
  std::optional<std::string> error; // set when nothing could be made
};

// Makes the files of `object` in `format` for the output `path`, in model units, without
// writing to `path` itself. Each position the faces use is written once, in the order of the
// vertices' numbers (STL, which stores whole triangles, repeats them with each triangle's
// normal); a face keeps its distinct corners, as a polygon where the format holds polygons and
// as two triangles where it does not, turned so that the faces of each piece agree and a
// closed piece faces outward. A Y-up format gets the object turned from Z-up to Y-up.
MeshExport ExportMesh(const WireObject& object, const std::string& path, const MeshFormat& format);
