#pragma once
// One run of the exporter: read or import the object, place and turn it, write the chosen
// output.
#include <functional>
#include <span>
#include <string>

#include "tools/export/export_options.h"

struct WireObject;

enum : int { kExitOk = 0, kExitLoadFailed = 1, kExitUsage = 2, kExitWriteFailed = 3 };

// A PNG file's bytes, or why none could be made.
struct RasterResult {
  bool ok = false;
  std::string bytes;
  std::string error;
};
using PngRenderer =
    std::function<RasterResult(const WireObject& object, const ViewChoice& view, bool fit)>;

// A square thumbnail of the main view, `size` pixels on a side, as a PNG file's bytes.
using ThumbnailRenderer = std::function<RasterResult(const WireObject& object, int size)>;

struct ExportOutcome {
  int status = kExitOk;
  std::string out;  // for standard output
  std::string err;  // for standard error, whole lines
  std::string failedPath, failure;  // the file that could not be written, and why
};

// Runs the exporter on the arguments after the program name. `png` makes the PNG output and
// `thumbnail` the thumbnails; the other outputs never call them.
ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png,
                        const ThumbnailRenderer& thumbnail = {});

// Writes `object` as `options` say (kind, output, view, fit, mesh format), each file through
// ReplaceFile; what goes wrong is added to `outcome`. The exporter's last step, and the
// editor's Export.
void WriteExport(const WireObject& object, const ExportOptions& options, const PngRenderer& png,
                 const ThumbnailRenderer& thumbnail, ExportOutcome& outcome);

// Turns the object by RotationStep about each axis named in `steps`, in order.
void ApplyRotationSteps(WireObject& object, std::string_view steps);
