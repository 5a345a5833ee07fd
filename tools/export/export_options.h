#pragma once
// The exporter's command line: what to draw, how to turn the object first, and where to.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "interchange/passes/placement.h"
#include "interchange/passes/up_axis.h"
#include "output/export_request.h"

// The export request and what only the command line asks for: the input and what is done to
// the object before it is written.
struct ExportOptions : ExportRequest {
  std::string rotate;  // letters x, y and z, one rotation step each, in order
  Placement placement;  // applied to the object as read, before it is turned
  // The input's axis that points up; unset, a 3D input's format's and Z for an object file.
  std::optional<UpAxis> up;
  bool triangles = false;  // an import keeps every triangle instead of pairing flat ones
  bool simplify = false;   // an import too large for an object is simplified to fit
  std::string input;
};

struct ParsedArgs {
  enum class Status { Run, Help, Version, Usage } status = Status::Usage;
  ExportOptions options;
  std::string problem;  // why the command line was refused
};

// The largest thumbnail side --thumbnail takes.
inline constexpr int kMaxThumbnailSide = 4096;

// The synopsis, one line without a line end.
std::string_view UsageLine();

// What --help prints: the synopsis and the kinds of input and output, with line ends.
std::string HelpText();
// What --version prints, with its line end.
std::string VersionText();

// Parses the arguments after the program name.
ParsedArgs ParseExportArgs(std::span<const std::string> args);
