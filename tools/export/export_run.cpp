#include "tools/export/export_run.h"

#include "file/object_file.h"
#include "file/replace_file.h"
#include "interchange/mesh_formats.h"
#include "interchange/placement.h"
#include "interchange/import_runner.h"
#include "model/rotation.h"
#include "model/wire_object.h"
#include "tools/export/dxf_context.h"
#include "tools/export/export_message.h"
#include "tools/export/label_estimate.h"
#include "tools/export/picture.h"
#include "tools/export/svg_context.h"
#include "platform/services.h"

namespace {

// A message box, should any code on the way show one, becomes a line about the input; there
// is nobody to answer it.
class BoxesToLines final : public ModalServices {
 public:
  BoxesToLines(std::string& sink, std::string path)
      : sink_(sink), path_(std::move(path)), previous_(InstallServices(this)) {}
  ~BoxesToLines() override { InstallServices(previous_); }
  BoxesToLines(const BoxesToLines&) = delete;
  BoxesToLines& operator=(const BoxesToLines&) = delete;

  int MessageBox(PlatformWindow*, std::string_view text, std::string_view,
                 unsigned flags) override {
    sink_ += ExportMessage(path_, text);
    return (flags & MB_YESNO) ? IDNO : IDOK;
  }
  int RunDialog(PlatformWindow*, std::string_view, std::span<const TransferField>) override {
    return IDCANCEL;
  }
  int FileNameDialog(PlatformWindow*, FileDialogKind, std::string&) override { return IDCANCEL; }

 private:
  std::string& sink_;
  std::string path_;
  ModalServices* previous_;
};

std::string VectorDocument(const WireObject& object, const ExportOptions& options) {
  const Canvas canvas = PlanCanvas(object, options.view, options.fit, EstimatedLabelBox);
  if (options.kind == OutputKind::Svg) {
    SvgContext svg;
    DrawOnCanvas(object, options.view, canvas, svg);
    return svg.Document(canvas.width, canvas.height);
  }
  DxfContext dxf;
  DrawOnCanvas(object, options.view, canvas, dxf);
  return dxf.Document(canvas.width, canvas.height);
}

void WriteFailed(ExportOutcome& outcome, const std::string& path, const std::string& problem) {
  outcome.status = kExitWriteFailed;
  outcome.err += ExportMessage(path, problem);
  outcome.failedPath = path;
  outcome.failure = problem;
}

void WriteOutput(ExportOutcome& outcome, const std::string& path, std::string_view bytes) {
  if (const auto failure = ReplaceFile(path, bytes)) WriteFailed(outcome, path, Describe(*failure));
}

// An object file, known by its first line, is read as the editor reads it and then placed;
// anything else is imported, placed as it is made.
bool ReadInput(WireObject& object, const ExportOptions& options, ExportOutcome& outcome) {
  const std::string& path = options.input;
  if (IsObjectFile(path)) {
    const ReadOutcome read = ReadObjectFile(object, path);
    if (!read.ok) outcome.err += ExportMessage(path, read.reason);
    if (read.ok && options.up == UpAxis::Y) TurnToZUp(object);
    if (read.ok) PlaceObject(object, options.placement);
    return read.ok;
  }
  MeshOptions import;
  import.pair = !options.triangles;
  import.simplify = options.simplify;
  import.placement = options.placement;
  import.up = options.up;
  MeshReport report;
  auto problem = ImportScene(path, object, {}, import, &report);
  if (problem && report.tooLarge && !options.simplify) *problem += " (--simplify makes it fit)";
  if (problem) outcome.err += ExportMessage(path, *problem);
  if (report.simplified) outcome.err += ExportMessage(path, DescribeSimplification(report));
  return !problem;
}

void WriteMesh(const WireObject& object, const ExportOptions& options, const MeshWriter& writer,
               ExportOutcome& outcome) {
  if (!writer) return WriteFailed(outcome, options.output, "no 3D format can be written here");
  const MeshExport mesh = writer(object, options.output, *options.mesh);
  if (mesh.error) return WriteFailed(outcome, options.output, *mesh.error);
  // The files the output refers to go first, so that the output never names a missing one.
  for (const ExportedFile& file : mesh.files) {
    WriteOutput(outcome, file.path, file.bytes);
    if (outcome.status != kExitOk) return;
  }
  if (mesh.facesNamingNoVertex > 0)
    outcome.notes.push_back(std::to_string(mesh.facesNamingNoVertex) +
                            " faces left out: they name a vertex that does not exist");
  if (mesh.facesTooFewCorners > 0)
    outcome.notes.push_back(std::to_string(mesh.facesTooFewCorners) +
                            " faces left out: they have fewer than three distinct corners");
  if (mesh.facesWithoutArea > 0)
    outcome.notes.push_back(std::to_string(mesh.facesWithoutArea) +
                            " faces left out: their corners lie on one line or at one point");
  for (const std::string& note : outcome.notes) outcome.err += ExportMessage(options.output, note);
}

}  // namespace

void ApplyRotationSteps(WireObject& object, std::string_view steps) {
  for (const char axis : steps) {
    object.RotateAll(axis == 'x' ? RotationStep : 0, axis == 'y' ? RotationStep : 0,
                     axis == 'z' ? RotationStep : 0);
  }
}

ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png,
                        const ThumbnailRenderer& thumbnail, const MeshWriter& mesh) {
  const ParsedArgs parsed = ParseExportArgs(args);
  if (parsed.status == ParsedArgs::Status::Help)
    return ExportOutcome{kExitOk, HelpText(), {}, {}, {}, {}};
  if (parsed.status == ParsedArgs::Status::Usage)
    return ExportOutcome{kExitUsage, {},
                         "voxtrel-export: " + parsed.problem + "; " + std::string(UsageLine()) +
                             "\n",
                         {}, {}, {}};
  const ExportOptions& options = parsed.options;

  ExportOutcome outcome;
  BoxesToLines boxes(outcome.err, options.input);
  WireObject object;
  object.Create();
  if (!ReadInput(object, options, outcome)) {
    outcome.status = kExitLoadFailed;
    return outcome;
  }
  ApplyRotationSteps(object, options.rotate);
  WriteExport(object, options, png, thumbnail, mesh, outcome);
  return outcome;
}

void WriteExport(const WireObject& object, const ExportOptions& options, const PngRenderer& png,
                 const ThumbnailRenderer& thumbnail, const MeshWriter& mesh,
                 ExportOutcome& outcome) {
  switch (options.kind) {
    case OutputKind::Wox:
      // A turn near the largest double overflows; such a file would not read back the same.
      if (const int vertex = FirstNonFiniteVertex(object))
        WriteFailed(outcome, options.output, NonFiniteProblem(vertex) + " after --rotate");
      else
        WriteOutput(outcome, options.output, FormatObjectFile(object));
      return;
    case OutputKind::Mesh:
      WriteMesh(object, options, mesh, outcome);
      return;
    case OutputKind::Svg:
    case OutputKind::Dxf:
      WriteOutput(outcome, options.output, VectorDocument(object, options));
      return;
    case OutputKind::Png: {
      RasterResult raster;
      if (options.thumbnail == 0)
        raster = png(object, options.view, options.fit);
      else if (thumbnail)
        raster = thumbnail(object, options.thumbnail);
      else
        raster.error = "no thumbnails can be drawn here";
      if (!raster.ok)
        WriteFailed(outcome, options.output, raster.error);
      else
        WriteOutput(outcome, options.output, raster.bytes);
      return;
    }
  }
}
