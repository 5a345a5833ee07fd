#pragma once
// The 3D formats an object can be written in, chosen by the output's extension.
#include <span>
#include <string>
#include <string_view>

struct MeshFormat {
  std::string_view extension;  // lower case, without the dot
  std::string_view exporterId;  // the exporter that writes it
  bool polygons;               // holds four-corner faces; otherwise faces become triangles
  bool facets;                 // stores whole triangles, each with its normal (STL)
  bool solid;                  // read as a solid (by slicers): closed edge to edge
  std::string (*finish)(std::string_view written);  // touches to the writer's text, or null
  std::string_view name;       // for --help and the manual
  // The writer makes smooth normals for a mesh without them, which `finish` would then take
  // out: the mesh is given none and its kinds of faces are left unnamed, so that none are
  // made for nothing (the corners are then written "7/", which `finish` makes "7").
  bool normalsLeftOut = false;
};

std::span<const MeshFormat> MeshFormats();

// The format for an output path, by its extension (any case); `binary` picks binary STL for
// ".stl". Null when the extension names no 3D format.
const MeshFormat* MeshFormatFor(std::string_view path, bool binary = false);

// The extension of the last name in `path`, lower case, without the dot; empty when none.
std::string LowerExtension(std::string_view path);
