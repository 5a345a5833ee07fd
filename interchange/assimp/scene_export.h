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
  std::optional<std::string> error; // set when nothing could be made
};

// Makes the files of `object` in `format` for the output `path`, in model units, without
// writing to `path` itself. Vertices keep their numbers; a face keeps its distinct corners in
// order, as a polygon where the format holds polygons and as triangles fanned from its first
// corner where it does not.
MeshExport ExportMesh(const WireObject& object, const std::string& path, const MeshFormat& format);
