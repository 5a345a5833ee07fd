#include "file/object_file.h"
#include "interchange/assimp/mesh_formats.h"
#include "interchange/assimp/scene_export.h"
#include "model/wire_object.h"
#include "output/export_write.h"
#include "output/qt/png_export.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

constexpr std::string_view kExportCaption = "Экспорт модели";

void ReportExportFailure(const std::string& path, const std::string& problem) {
  Services().MessageBox(nullptr, "Cannot export \"" + path + "\": " + problem, kSaveErrorCaption,
                        MB_OK | MB_ICONHAND);
}

}  // namespace

// Writes the object as the exporter does for the chosen name: its extension picks the format,
// a picture is the main window's view cropped to what is drawn. FileName is left alone.
void MainWindow::CmExport() {
  if (ExportName.empty()) ExportName = "*.obj";
  if (Services().FileNameDialog(this, FileDialogKind::Save, ExportName) != IDOK) return;
  const std::string path = ExportName;
  const auto kind = OutputKindFor(path);
  if (!kind) return ReportExportFailure(path, "the name must end in one of " + OutputExtensions());
  ExportRequest request;
  request.output = path;
  request.kind = *kind;
  request.fit = true;
  request.mesh = MeshFormatFor(path);
  WireObject empty;
  if (!CurrentObject.Valid) empty.Create();
  ExportOutcome outcome;
  // The editor draws its PNG and writes its meshes in its own process, with the code the
  // exporter's modules hold.
  WriteExport(CurrentObject.Valid ? CurrentObject : empty, request, RenderPng, {}, ExportMesh,
              outcome);
  if (!outcome.failure.empty()) return ReportExportFailure(outcome.failedPath, outcome.failure);
  if (outcome.notes.empty()) return;
  std::string text = "\"" + path + "\": ";
  for (std::size_t i = 0; i < outcome.notes.size(); ++i)
    text += (i > 0 ? "; " : "") + outcome.notes[i];
  Services().MessageBox(this, text, kExportCaption, MB_OK | MB_ICONASTERISK);
}
