/*
 * Keeps the table of writable formats and picks a row by the output path's extension, lowered
 * first because rows are compared exactly.
 */
#include "interchange/assimp/mesh_formats.h"

#include <string>

#include "interchange/assimp/written_text.h"

namespace {

// Callers get pointers into this array, which stay good until the program ends.
const MeshFormat kFormats[] = {
    {"obj", "obj", true, false, false, WithoutObjNormals, "Wavefront OBJ", true},
    {"stl", "stl", false, true, true, WithoutEmptyLines, "STL, ASCII"},
    {"stlb", "stlb", false, true, true, nullptr, "STL, binary"},
    {"ply", "ply", true, false, false, WithPlyVertexIndices, "PLY, ASCII"},
    {"gltf", "gltf2", false, false, false, nullptr, "glTF 2.0, JSON with a .bin buffer beside it"},
    {"glb", "glb2", false, false, false, nullptr, "glTF 2.0, binary"},
    {"dae", "collada", true, false, false, nullptr, "COLLADA"},
    {"3mf", "3mf", false, false, true, nullptr, "3D Manufacturing Format"},
    {"x3d", "x3d", false, false, false, nullptr, "X3D"},
};

const MeshFormat* Find(std::string_view extension) {
  for (const MeshFormat& format : kFormats)
    if (format.extension == extension) return &format;
  return nullptr;
}

}  // namespace

std::span<const MeshFormat> MeshFormats() { return kFormats; }

std::string LowerExtension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A dot that opens the name starts no extension: "out.d/.obj" gives "", "out.d/Part.OBJ" gives
  // "obj".
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension;
  for (const char c : name.substr(dot + 1))
    extension += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return extension;
}

const MeshFormat* MeshFormatFor(std::string_view path, bool binary) {
  const std::string extension = LowerExtension(path);
  // Binary matters for "stl" alone: "part.stl" then takes the "stlb" row, while "part.ply" stays
  // ASCII.
  if (binary && extension == "stl") return Find("stlb");
  // An empty extension matches no row, so a path without one gives null.
  return Find(extension);
}
