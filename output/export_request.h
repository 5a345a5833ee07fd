#pragma once
// What an export writes: the kind of output, the file, and which window's picture, as the
// exporter's command line and the editor's Export both ask for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/line_style.h"

struct MeshFormat;

enum class ViewKind { Main, Vertices, Face, Rotation };

// Which window's picture is drawn, and how its lines are; `face` is the face tree's
// SelectedFace.
struct ViewChoice {
  ViewChoice() = default;
  ViewChoice(ViewKind kind, std::int16_t face, LineStyle lines = {})
      : kind(kind), face(face), lines(lines) {}
  ViewKind kind = ViewKind::Main;
  std::int16_t face = 0;
  LineStyle lines;
};

// Pictures of a view, the object file, or the object as a mesh in a 3D format.
enum class OutputKind { Svg, Png, Dxf, Pdf, Wox, Mesh };

// What a thumbnail draws: the outline of the part as it is seen, without the knot of its
// hidden and smooth edges.
inline constexpr LineStyle kThumbnailLines{HiddenLines::Removed, true, 30};

struct ExportRequest {
  ViewChoice view;
  bool fit = false;
  int thumbnail = 0;  // the side of a square thumbnail of the main view; 0: no thumbnail
  bool modelUnits = false;  // a DXF drawing in the object's own units instead of pixels
  std::string output;  // the file to write
  bool standardOutput = false;  // OUTPUT "-": the bytes go to standard output, no file
  OutputKind kind = OutputKind::Svg;
  const MeshFormat* mesh = nullptr;  // for OutputKind::Mesh
};

// The output a path asks for by its extension (any case), or nothing.
std::optional<OutputKind> OutputKindFor(std::string_view path);
// ".svg, .png, ...": every extension OutputKindFor knows.
std::string OutputExtensions();
