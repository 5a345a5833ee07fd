/*
 * Carries one export from its arguments to an outcome. RunExport answers help, version and usage
 * errors at once; otherwise it reads or imports the input, turns it and hands it to WriteExport.
 * The messages and the exit status gather in one ExportOutcome passed from step to step, and
 * nothing here prints them.
 */
#include "tools/export/export_run.h"

#include "file/object_file.h"
#include "interchange/passes/placement.h"
#include "interchange/child/import_runner.h"
#include "model/rotation.h"
#include "model/wire_object.h"
#include "output/export_message.h"
#include "platform/headless_services.h"

namespace {

// An object file, known by its first line, is read as the editor reads it and then placed;
// anything else is imported, placed as it is made.
bool ReadInput(WireObject& object, const ExportOptions& options, bool objectFile,
               ExportOutcome& outcome) {
  const std::string& path = options.input;
  if (objectFile) {
    const ReadOutcome read = ReadObjectFile(object, path);
    if (!read.ok) outcome.err += ExportMessage(path, read.reason);
    // Turned upright before it is placed, so that placement works on the object as it will stand.
    // With no axis given, an object file is taken as it is.
    if (read.ok && options.up == UpAxis::Y) TurnToZUp(object);
    if (read.ok) PlaceObject(object, options.placement);
    return read.ok;
  }
  MeshOptions import;
  import.pair = !options.triangles;
  import.simplify = options.simplify;
  import.placement = options.placement;
  import.up = options.up;
  import.wholeNumbers = options.kind == OutputKind::Wox;
  MeshReport report;
  auto problem = ImportScene(path, object, {}, import, &report);
  // The hint appears only when --simplify was not already given, as repeating it would not help.
  if (problem && report.tooLarge && !options.simplify) *problem += " (--simplify makes it fit)";
  if (problem && report.tooSmall) *problem += " (--scale fit, or --scale F with a larger F, keeps it)";
  if (problem) outcome.err += ExportMessage(path, *problem);
  // A successful import can also add to err, so text there does not mean that the run failed.
  if (report.simplified && !problem)
    outcome.err += ExportMessage(path, DescribeSimplification(report));
  return !problem;
}

}  // namespace

// Each letter turns what the letters before it have made, so "xy" and "yx" generally end
// differently. A letter other than x, y or z turns by 0.
void ApplyRotationSteps(WireObject& object, std::string_view steps) {
  for (const char axis : steps) {
    object.RotateAll(axis == 'x' ? RotationStep : 0, axis == 'y' ? RotationStep : 0,
                     axis == 'z' ? RotationStep : 0);
  }
}

ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png,
                        const ThumbnailRenderer& thumbnail, const MeshWriter& mesh,
                        void (*prepareMeshWriter)()) {
  const ParsedArgs parsed = ParseExportArgs(args);
  if (parsed.status == ParsedArgs::Status::Help)
    return ExportOutcome{kExitOk, HelpText(), {}, {}, {}, {}};
  if (parsed.status == ParsedArgs::Status::Version)
    return ExportOutcome{kExitOk, VersionText(), {}, {}, {}, {}};
  if (parsed.status == ParsedArgs::Status::Usage)
    return ExportOutcome{kExitUsage, {},
                         "voxtrel-export: " + parsed.problem + "; " + std::string(UsageLine()) +
                             "\n",
                         {}, {}, {}};
  const ExportOptions& options = parsed.options;

  // Declared before the services below, whose callback writes to it by reference.
  ExportOutcome outcome;
  // A message box, should any code on the way show one, becomes a line about the input; there
  // is nobody to answer it.
  HeadlessServices boxes([&outcome, &options](std::string_view text, std::string_view) {
    outcome.err += ExportMessage(options.input, text);
  });
  const ServicesInstalled installed(boxes);
  // Settled once, so that the preparation below and ReadInput agree on how the input is read.
  const bool objectFile = IsObjectFile(options.input);
  if (prepareMeshWriter && options.kind == OutputKind::Mesh && !objectFile) prepareMeshWriter();
  WireObject object;
  object.Create();
  if (!ReadInput(object, options, objectFile, outcome)) {
    // ReadInput has already put the reason into err; only the status is still to be set.
    outcome.status = kExitLoadFailed;
    return outcome;
  }
  ApplyRotationSteps(object, options.rotate);
  WriteExport(object, options, png, thumbnail, mesh, outcome);
  return outcome;
}

