/*
 * Turns one export request into bytes or files and records the result in an ExportOutcome.
 * WriteExport branches on the output kind: a vector kind is drawn once into a recording, which is
 * first measured for the canvas and then replayed into an SVG, PDF or DXF context, while pictures
 * and meshes come from makers the caller passes in. Apart from meshes, finished bytes go through
 * Deliver. Failures end in WriteFailed, the one place here that changes the status.
 */
#include "output/export_write.h"

#include "file/object_file.h"
#include "file/replace_file.h"
#include "model/wire_object.h"
#include "output/dxf_context.h"
#include "output/export_message.h"
#include "output/label_estimate.h"
#include "output/pdf_context.h"
#include "output/picture.h"
#include "output/svg_context.h"

namespace {

std::string VectorDocument(const WireObject& object, const ExportRequest& options) {
  const RecordedDrawing drawing = RecordChosenView(object, options.view);
  // The fit measures labels with the same estimated box that PdfContext::TextOut fills, so a
  // fitted PDF page holds those boxes whole. With fit, a drawing whose leftmost pixel is -50 gets
  // dx = 10 + 50 = 60, which puts that pixel at 10, just inside the margin.
  const Canvas canvas = PlanCanvas(drawing, options.fit, EstimatedLabelBox);
  const bool plain = IsPlainWireframe(options.view.lines);
  if (options.kind == OutputKind::Svg) {
    SvgContext svg(!plain);
    svg.Reserve(drawing.Calls());
    DrawOnCanvas(drawing, canvas, svg);
    return svg.TakeDocument(canvas.width, canvas.height);
  }
  if (options.kind == OutputKind::Pdf) {
    PdfContext pdf;
    DrawOnCanvas(drawing, canvas, pdf);
    return pdf.Document(canvas.width, canvas.height);
  }
  DxfForm form;
  form.pieces = !plain;
  form.modelUnits = options.modelUnits;
  // The projected point (0, 0, 0) has to move by the same dx and dy that DrawOnCanvas gives the
  // drawing, or the form's origin would not match the lines.
  const ScreenPoint origin = IsoProject(0, 0, 0);
  form.originX = origin.Sx + canvas.dx;
  form.originY = origin.Sy + canvas.dy;
  DxfContext dxf(form);
  DrawOnCanvas(drawing, canvas, dxf);
  return dxf.Document(canvas.width, canvas.height);
}

// Messages add up in err, while failedPath and failure keep only the latest problem.
void WriteFailed(ExportOutcome& outcome, const std::string& path, const std::string& problem) {
  outcome.status = kExitWriteFailed;
  outcome.err += ExportMessage(path, problem);
  outcome.failedPath = path;
  outcome.failure = problem;
}

void WriteOutput(ExportOutcome& outcome, const std::string& path, std::string_view bytes) {
  if (const auto failure = ReplaceFile(path, bytes)) WriteFailed(outcome, path, Describe(*failure));
}

// The output's one file: into the outcome for a standard output, else replacing the file.
void Deliver(ExportOutcome& outcome, const ExportRequest& request, std::string_view bytes) {
  if (request.standardOutput) outcome.out.append(bytes);
  else WriteOutput(outcome, request.output, bytes);
}

// Needs options.mesh to hold a format. A writer's error returns before ReplaceFiles, so no file is
// replaced then.
void WriteMesh(const WireObject& object, const ExportRequest& options, const MeshWriter& writer,
               ExportOutcome& outcome) {
  if (!writer) return WriteFailed(outcome, options.output, "no 3D format can be written here");
  const MeshExport mesh = writer(object, options.output, *options.mesh);
  if (mesh.error) return WriteFailed(outcome, options.output, *mesh.error);
  // All of the files or none (an OBJ with its MTL, a glTF with its buffer); where they must be
  // written one by one, the files the output refers to go first, so that the output never
  // names a missing one.
  std::vector<FileContent> files;
  for (const ExportedFile& file : mesh.files) files.push_back({file.path, file.bytes});
  // The path comes from the failure itself, since with several files it need not be
  // options.output.
  if (const auto failure = ReplaceFiles(files))
    return WriteFailed(outcome, failure->path, Describe(failure->failure));
  // Reached only once the files are written, so a failed export reports no left-out faces. Leaving
  // faces out is no failure: the status stays as it was.
  outcome.facesNamingNoVertex = mesh.facesNamingNoVertex;
  outcome.facesTooFewCorners = mesh.facesTooFewCorners;
  outcome.facesWithoutArea = mesh.facesWithoutArea;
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

void WriteExport(const WireObject& object, const ExportRequest& options, const PngRenderer& png,
                 const ThumbnailRenderer& thumbnail, const MeshWriter& mesh,
                 ExportOutcome& outcome) {
  switch (options.kind) {
    case OutputKind::Wox:
      // A turn near the largest double overflows; such a file would not read back the same.
      if (const int vertex = FirstNonFiniteVertex(object))
        WriteFailed(outcome, options.output, NonFiniteProblem(vertex) + " after --rotate");
      else
        Deliver(outcome, options, FormatObjectFile(object));
      return;
    case OutputKind::Mesh:
      WriteMesh(object, options, mesh, outcome);
      return;
    case OutputKind::Svg:
    case OutputKind::Dxf:
    case OutputKind::Pdf:
      Deliver(outcome, options, VectorDocument(object, options));
      return;
    // A thumbnail size of 0 asks for the chosen view as a picture, the one PNG case that uses fit.
    case OutputKind::Png: {
      RasterResult raster;
      if (options.thumbnail == 0)
        raster = png(object, options.view, options.fit);
      else if (thumbnail)
        raster = thumbnail(object, options.thumbnail, options.view.lines);
      else
        raster.error = "no thumbnails can be drawn here";
      // RasterResult starts with ok false, so the case without a thumbnail maker, which sets only
      // the error, is reported here too.
      if (!raster.ok)
        WriteFailed(outcome, options.output, raster.error);
      else
        Deliver(outcome, options, raster.bytes);
      return;
    }
  }
}
