#pragma once
// The exporter's command line: what to draw, how to turn the object first, and where to.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "interchange/placement.h"
#include "interchange/up_axis.h"

struct MeshFormat;

enum class ViewKind { Main, Vertices, Face, Rotation };

// Which window's picture is drawn; `face` is the face tree's SelectedFace.
struct ViewChoice {
  ViewKind kind = ViewKind::Main;
  std::int16_t face = 0;
};

// Pictures of a view, the object file, or the object as a mesh in a 3D format.
enum class OutputKind { Svg, Png, Dxf, Wox, Mesh };

struct ExportOptions {
  ViewChoice view;
  std::string rotate;  // letters x, y and z, one rotation step each, in order
  bool fit = false;
  int thumbnail = 0;  // the side of a square thumbnail of the main view; 0: no thumbnail
  Placement placement;  // applied to the object as read, before it is turned
  // The input's axis that points up; unset, a 3D input's format's and Z for an object file.
  std::optional<UpAxis> up;
  bool triangles = false;  // an import keeps every triangle instead of pairing flat ones
  bool simplify = false;   // an import too large for an object is simplified to fit
  std::string input;
  std::string output;
  OutputKind kind = OutputKind::Svg;
  const MeshFormat* mesh = nullptr;  // for OutputKind::Mesh
};

struct ParsedArgs {
  enum class Status { Run, Help, Usage } status = Status::Usage;
  ExportOptions options;
  std::string problem;  // why the command line was refused
};

// The largest thumbnail side --thumbnail takes.
inline constexpr int kMaxThumbnailSide = 4096;

// The synopsis, one line without a line end.
std::string_view UsageLine();

// What --help prints: the synopsis and the kinds of input and output, with line ends.
std::string HelpText();

// The output an OUTPUT path asks for by its extension (any case), or nothing.
std::optional<OutputKind> OutputKindFor(std::string_view path);
// ".svg, .png, ...": every extension OutputKindFor knows.
std::string OutputExtensions();

// Parses the arguments after the program name.
ParsedArgs ParseExportArgs(std::span<const std::string> args);
