#pragma once
// What an export writes: the kind of output, the file, and which window's picture, as the
// exporter's command line and the editor's Export both ask for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct MeshFormat;

enum class ViewKind { Main, Vertices, Face, Rotation };

// Which window's picture is drawn; `face` is the face tree's SelectedFace.
struct ViewChoice {
  ViewKind kind = ViewKind::Main;
  std::int16_t face = 0;
};

// Pictures of a view, the object file, or the object as a mesh in a 3D format.
enum class OutputKind { Svg, Png, Dxf, Wox, Mesh };

struct ExportRequest {
  ViewChoice view;
  bool fit = false;
  int thumbnail = 0;  // the side of a square thumbnail of the main view; 0: no thumbnail
  std::string output;  // the file to write
  OutputKind kind = OutputKind::Svg;
  const MeshFormat* mesh = nullptr;  // for OutputKind::Mesh
};

// The output a path asks for by its extension (any case), or nothing.
std::optional<OutputKind> OutputKindFor(std::string_view path);
// ".svg, .png, ...": every extension OutputKindFor knows.
std::string OutputExtensions();
