#pragma once
// One run of the exporter: read or import the object, place and turn it, write the chosen
// output.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "interchange/scene_export.h"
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

// Makes the files of the object in one of the 3D formats (ExportMesh), without writing them.
using MeshWriter = std::function<MeshExport(const WireObject& object, const std::string& path,
                                            const MeshFormat& format)>;

struct ExportOutcome {
  int status = kExitOk;
  std::string out;  // for standard output: the help, the version, or the output for OUTPUT "-"
  std::string err;  // for standard error, whole lines
  std::string failedPath, failure;  // the file that could not be written, and why
  std::vector<std::string> notes;   // what a written file leaves out, without the path
};

// Runs the exporter on the arguments after the program name. `png` makes the PNG output,
// `thumbnail` the thumbnails and `mesh` the 3D formats; the other outputs never call them,
// and an output whose maker is not given fails to be written.
ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png,
                        const ThumbnailRenderer& thumbnail = {}, const MeshWriter& mesh = {});

// Writes `object` as `options` say (kind, output, view, fit, mesh format), each file through
// ReplaceFile, with the makers given as RunExport takes them; what goes wrong is added to
// `outcome`. The exporter's last step, and the editor's Export.
void WriteExport(const WireObject& object, const ExportOptions& options, const PngRenderer& png,
                 const ThumbnailRenderer& thumbnail, const MeshWriter& mesh,
                 ExportOutcome& outcome);

// Turns the object by RotationStep about each axis named in `steps`, in order.
void ApplyRotationSteps(WireObject& object, std::string_view steps);
