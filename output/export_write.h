#pragma once
// The write of an export: the object drawn or written as a request says.
#include <functional>
#include <string>
#include <vector>

#include "interchange/assimp/scene_export.h"
#include "output/export_request.h"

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

// A square thumbnail of the main view drawn with `lines`, `size` pixels on a side, as a PNG
// file's bytes.
using ThumbnailRenderer =
    std::function<RasterResult(const WireObject& object, int size, const LineStyle& lines)>;

// Makes the files of the object in one of the 3D formats (ExportMesh), without writing them.
using MeshWriter = std::function<MeshExport(const WireObject& object, const std::string& path,
                                            const MeshFormat& format)>;

struct ExportOutcome {
  int status = kExitOk;
  std::string out;  // for standard output: the help, the version, or a standard output's bytes
  std::string err;  // for standard error, whole lines
  std::string failedPath, failure;  // the file that could not be written, and why
  std::vector<std::string> notes;   // what a written file leaves out, without the path
  int facesNamingNoVertex = 0;      // ... counted: faces with a corner that is no vertex
  int facesTooFewCorners = 0;       // ... and faces with fewer than three distinct corners
  int facesWithoutArea = 0;         // ... and faces whose corners lie on one line
};

// Writes `object` as `request` says (kind, output, view, fit, mesh format, thumbnail), each file
// through ReplaceFile, or into `outcome.out` for a standard output. `png` makes the PNG output, `thumbnail` the thumbnails and `mesh` the 3D
// formats; the other outputs never call them, and an output whose maker is not given fails to
// be written. What goes wrong is added to `outcome`. The exporter's last step, and the
// editor's Export.
void WriteExport(const WireObject& object, const ExportRequest& request, const PngRenderer& png,
                 const ThumbnailRenderer& thumbnail, const MeshWriter& mesh,
                 ExportOutcome& outcome);
