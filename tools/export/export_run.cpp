#include "tools/export/export_run.h"

#include "file/replace_file.h"
#include "interchange/mesh_formats.h"
#include "interchange/placement.h"
#include "interchange/scene_export.h"
#include "interchange/scene_import.h"
#include "model/rotation.h"
#include "model/wire_object.h"
#include "tools/export/dxf_context.h"
#include "tools/export/label_estimate.h"
#include "tools/export/picture.h"
#include "tools/export/svg_context.h"
#include "platform/services.h"

namespace {

// Message boxes become lines "caption: text"; there is nobody to answer them.
class BoxesToLines final : public ModalServices {
 public:
  explicit BoxesToLines(std::string& sink) : sink_(sink), previous_(InstallServices(this)) {}
  ~BoxesToLines() override { InstallServices(previous_); }
  BoxesToLines(const BoxesToLines&) = delete;
  BoxesToLines& operator=(const BoxesToLines&) = delete;

  int MessageBox(PlatformWindow*, std::string_view text, std::string_view caption,
                 unsigned flags) override {
    sink_.append(caption).append(": ").append(text).append("\n");
    ++boxes_;
    return (flags & MB_YESNO) ? IDNO : IDOK;
  }
  int RunDialog(PlatformWindow*, std::string_view, std::span<const TransferField>) override {
    return IDCANCEL;
  }
  int FileNameDialog(PlatformWindow*, FileDialogKind, std::string&) override { return IDCANCEL; }

  int Boxes() const { return boxes_; }

 private:
  std::string& sink_;
  ModalServices* previous_;
  int boxes_ = 0;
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

void WriteFailed(ExportOutcome& outcome, const std::string& path, const std::string& reason) {
  outcome.status = kExitWriteFailed;
  outcome.err += "voxtrel-export: cannot write " + path + ": " + reason + "\n";
}

void Say(ExportOutcome& outcome, const std::string& path, const std::string& what) {
  outcome.err += "voxtrel-export: " + path + ": " + what + "\n";
}

// An object file is read as the editor reads it; anything else is imported.
bool ReadInput(WireObject& object, const std::string& path, const BoxesToLines& boxes,
               ExportOutcome& outcome) {
  if (LowerExtension(path) == "wox") {
    if (object.LoadObjectFile(path)) return true;
    if (boxes.Boxes() == 0) outcome.err += "Error loading file: " + path + "\n";
    return false;
  }
  const auto problem = ImportScene(path, object);
  if (problem) Say(outcome, path, *problem);
  return !problem;
}

void WriteMesh(const WireObject& object, const ExportOptions& options, ExportOutcome& outcome) {
  const MeshExport mesh = ExportMesh(object, options.output, *options.mesh);
  if (mesh.error) {
    outcome.status = kExitWriteFailed;
    Say(outcome, options.output, *mesh.error);
    return;
  }
  // The files the output refers to go first, so that the output never names a missing one.
  for (const ExportedFile& file : mesh.files) {
    if (const auto failure = ReplaceFile(file.path, file.bytes))
      return WriteFailed(outcome, file.path, failure->reason);
  }
  if (mesh.facesNamingNoVertex > 0)
    Say(outcome, options.output,
        std::to_string(mesh.facesNamingNoVertex) +
            " faces left out: they name a vertex that does not exist");
  if (mesh.facesTooFewCorners > 0)
    Say(outcome, options.output,
        std::to_string(mesh.facesTooFewCorners) +
            " faces left out: they have fewer than three distinct corners");
}

}  // namespace

void ApplyRotationSteps(WireObject& object, std::string_view steps) {
  for (const char axis : steps) {
    object.RotateAll(axis == 'x' ? RotationStep : 0, axis == 'y' ? RotationStep : 0,
                     axis == 'z' ? RotationStep : 0);
  }
}

ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png) {
  const ParsedArgs parsed = ParseExportArgs(args);
  if (parsed.status == ParsedArgs::Status::Help)
    return ExportOutcome{kExitOk, HelpText(), {}};
  if (parsed.status == ParsedArgs::Status::Usage)
    return ExportOutcome{kExitUsage, {},
                         "voxtrel-export: " + parsed.problem + "; " + std::string(UsageLine()) +
                             "\n"};
  const ExportOptions& options = parsed.options;

  ExportOutcome outcome;
  BoxesToLines boxes(outcome.err);
  WireObject object;
  object.Create();
  if (!ReadInput(object, options.input, boxes, outcome)) {
    outcome.status = kExitLoadFailed;
    return outcome;
  }
  PlaceObject(object, options.placement);
  ApplyRotationSteps(object, options.rotate);

  switch (options.kind) {
    case OutputKind::Wox:
      if (!object.SaveObjectFile(options.output)) {
        if (boxes.Boxes() == 0) outcome.err += "Error saving file: " + options.output + "\n";
        outcome.status = kExitWriteFailed;
      }
      return outcome;
    case OutputKind::Mesh:
      WriteMesh(object, options, outcome);
      return outcome;
    case OutputKind::Svg:
    case OutputKind::Dxf:
      if (const auto failure = ReplaceFile(options.output, VectorDocument(object, options)))
        WriteFailed(outcome, options.output, failure->reason);
      return outcome;
    case OutputKind::Png: {
      const RasterResult raster = png(object, options.view, options.fit);
      if (!raster.ok)
        WriteFailed(outcome, options.output, raster.error);
      else if (const auto failure = ReplaceFile(options.output, raster.bytes))
        WriteFailed(outcome, options.output, failure->reason);
      return outcome;
    }
  }
  return outcome;
}
