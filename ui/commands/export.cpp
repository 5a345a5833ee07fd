#include <cstdio>
#include <optional>
#include <vector>

#include "file/object_file.h"
#include "interchange/assimp/mesh_formats.h"
#include "interchange/assimp/scene_export.h"
#include "model/view_detail.h"
#include "model/wire_object.h"
#include "output/export_write.h"
#include "output/qt/png_export.h"
#include "platform/ui_text.h"
#include "ui/commands/command_support.h"
#include "ui/file_types.h"
#include "ui/main_window.h"
#include "ui/view_style.h"

namespace {

constexpr std::string_view kExportCaption = "Экспорт модели";

// The import's scale, shown; whether to write the object's own coordinates ("1" or "0").
TransferBuffer<2, 64> UnitsBuffer;

// Asks whether a mesh of an object imported at `scale` is written in the units of the file it
// came from (the default) or in the object's own coordinates. Nothing when cancelled; else
// the factor for the coordinates.
std::optional<double> WrittenUnits(PlatformWindow* owner, double scale) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.6g", scale);
  UnitsBuffer.Clear();
  UnitsBuffer.Set(0, shown);
  UnitsBuffer.Set(1, "0");
  if (Services().RunDialog(owner, "ExportUnits", UnitsBuffer.Bind({101, 102})) != IDOK)
    return std::nullopt;
  return UnitsBuffer.Text(1) == "1" ? 1 : 1 / scale;
}

// Hidden lines shown, dashed, removed (one of the three "1", the others "0") and sharp edges
// only ("1" or "0").
TransferBuffer<4, 2> ExportBuffer;

bool IsDrawing(OutputKind kind) {
  return kind == OutputKind::Svg || kind == OutputKind::Png || kind == OutputKind::Dxf ||
         kind == OutputKind::Pdf;
}

// Asks how a drawing's lines are drawn, starting from `lines`; false when cancelled.
bool ChooseLines(PlatformWindow* owner, LineStyle& lines) {
  ExportBuffer.Clear();
  ExportBuffer.Set(0, lines.hidden == HiddenLines::Shown ? "1" : "0");
  ExportBuffer.Set(1, lines.hidden == HiddenLines::Dashed ? "1" : "0");
  ExportBuffer.Set(2, lines.hidden == HiddenLines::Removed ? "1" : "0");
  ExportBuffer.Set(3, lines.sharpOnly ? "1" : "0");
  if (Services().RunDialog(owner, "ExportDlg", ExportBuffer.Bind({101, 102, 103, 104})) != IDOK)
    return false;
  lines.hidden = ExportBuffer.Text(1) == "1"   ? HiddenLines::Dashed
                 : ExportBuffer.Text(2) == "1" ? HiddenLines::Removed
                                               : HiddenLines::Shown;
  lines.sharpOnly = ExportBuffer.Text(3) == "1";
  return true;
}

void ReportExportFailure(const std::string& path, const std::string& problem) {
  Services().MessageBox(nullptr, UiText("Не удаётся экспортировать «%1»: %2", {path, problem}),
                        kSaveErrorCaption, MB_OK | MB_ICONHAND);
}

// What the written file leaves out, in the interface's language.
std::vector<std::string> LeftOut(const ExportOutcome& outcome) {
  std::vector<std::string> notes;
  if (outcome.facesNamingNoVertex > 0)
    notes.push_back(UiText("пропущено граней: %1 — они ссылаются на несуществующую вершину",
                           {std::to_string(outcome.facesNamingNoVertex)}));
  if (outcome.facesTooFewCorners > 0)
    notes.push_back(UiText("пропущено граней: %1 — у них меньше трёх различных вершин",
                           {std::to_string(outcome.facesTooFewCorners)}));
  if (outcome.facesWithoutArea > 0)
    notes.push_back(UiText("пропущено граней: %1 — их вершины лежат на одной прямой",
                           {std::to_string(outcome.facesWithoutArea)}));
  return notes;
}

}  // namespace

// Writes the object as the exporter does for the chosen name: its extension picks the format,
// a picture is the main window's view cropped to what is drawn, its lines drawn as the dialog
// that follows the name says. A mesh of an imported object goes back in the units it came in
// unless asked otherwise. FileName is left alone.
void MainWindow::CmExport() {
  const std::vector<FileType> types = ExportFileTypes();
  std::string chosen = ExportName;
  if (Services().TypedFileNameDialog(this, FileDialogKind::Save, chosen, types, ExportType) !=
      IDOK)
    return;
  ExportName = chosen;
  const std::string path = ExportName;
  const auto kind = OutputKindFor(path);
  if (!kind)
    return ReportExportFailure(
        path, UiText("имя должно оканчиваться одним из расширений: %1", {OutputExtensions()}));
  ExportRequest request;
  request.output = path;
  request.kind = *kind;
  request.fit = true;
  request.mesh = MeshFormatFor(path);
  // A drawing's lines start from the windows' own style.
  request.view.lines = ViewLineStyle();
  if (IsDrawing(*kind) && !ChooseLines(this, request.view.lines)) return;
  WireObject empty;
  if (!CurrentObject.Valid) empty.Create();
  const WireObject& object = CurrentObject.Valid ? CurrentObject : empty;
  WireObject inFileUnits;
  const WireObject* written = &object;
  if (*kind == OutputKind::Mesh && ImportScale > 0 && ImportScale != 1) {
    const std::optional<double> factor = WrittenUnits(this, ImportScale);
    if (!factor) return;
    if (*factor != 1) {
      CopyScaled(object, *factor, inFileUnits);
      written = &inFileUnits;
    }
  }
  ExportOutcome outcome;
  // The editor draws its PNG and writes its meshes in its own process, with the code the
  // exporter's modules hold.
  WriteExport(*written, request, RenderPng, {}, ExportMesh, outcome);
  if (!outcome.failure.empty()) return ReportExportFailure(outcome.failedPath, outcome.failure);
  const std::vector<std::string> notes = LeftOut(outcome);
  if (notes.empty()) return;
  std::string joined;
  for (std::size_t i = 0; i < notes.size(); ++i) joined += (i > 0 ? "; " : "") + notes[i];
  Services().MessageBox(this, UiText("«%1»: %2", {path, joined}), kExportCaption,
                        MB_OK | MB_ICONASTERISK);
}
