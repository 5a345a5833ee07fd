#include <cmath>
#include <cstdio>

#include "file/object_file.h"
#include "interchange/imported_mesh.h"
#include "interchange/placement.h"
#include "interchange/scene_import.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

// File, vertex count, face count, whether it fits, scale, centring ("1" or "0").
TransferBuffer<6, 256> ImportBuffer;

constexpr std::string_view kFits = "Модель помещается в объект";
constexpr std::string_view kSimplified =
    "Больше 1300 вершин или граней: модель будет упрощена, чтобы поместиться";

std::string ScaleText(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", scale);
  return text;
}

void ReportImportFailure(const std::string& path, const std::string& problem) {
  Services().MessageBox(nullptr, "Cannot import \"" + path + "\": " + problem, kLoadErrorCaption,
                        MB_OK | MB_ICONHAND);
}

}  // namespace

void MainWindow::ImportFile(const std::string& path) {
  ImportedMesh mesh;
  if (const auto problem = ReadMeshFile(path, mesh)) {
    ReplaceCurrentObject(*this, [&](WireObject&) {
      ReportImportFailure(path, *problem);
      return false;
    });
    return;
  }
  const MeshSummary summary = SummariseMesh(mesh, true);
  ImportBuffer.Clear();
  ImportBuffer.Set(0, path);
  ImportBuffer.Set(1, std::to_string(summary.vertices));
  ImportBuffer.Set(2, std::to_string(summary.faces));
  ImportBuffer.Set(3, summary.fits ? kFits : kSimplified);
  ImportBuffer.Set(4, ScaleText(FitScale(mesh.positions)));
  ImportBuffer.Set(5, "1");
  if (Services().RunDialog(this, "ImportDlg", ImportBuffer.Bind({101, 102, 103, 104, 105, 106})) !=
      IDOK)
    return;
  MeshOptions options;
  options.simplify = !summary.fits;
  options.placement.scale = FieldToReal(ImportBuffer.Text(4));
  options.placement.center = ImportBuffer.Text(5) == "1";
  if (!std::isfinite(options.placement.scale) || options.placement.scale <= 0) {
    ReportParamError();
    return;
  }
  MeshReport report;
  ReplaceCurrentObject(*this, [&](WireObject& object) {
    const auto problem = MeshToObject(mesh, object, options, &report);
    if (problem) ReportImportFailure(path, *problem);
    return !problem;
  });
  if (report.simplified)
    Services().MessageBox(this, "\"" + path + "\": " + DescribeSimplification(report),
                          "Импорт модели", MB_OK | MB_ICONASTERISK);
}

void MainWindow::OpenFile(const std::string& path) {
  if (!IsObjectFile(path)) return ImportFile(path);
  ReplaceCurrentObject(*this, [&](WireObject& o) { return o.LoadObjectFile(path); });
  FileName = path;
}

void MainWindow::CmImport() {
  std::string chosen = "*.wox " + ImportPattern();
  if (Services().FileNameDialog(this, FileDialogKind::Open, chosen) != IDOK) return;
  OpenFile(chosen);
}

void MainWindow::FilesDropped(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  OpenFile(paths.front());
  if (paths.size() > 1)
    Services().MessageBox(this, "Открыт только первый из перетащенных файлов; остальные не открыты",
                          "Voxtrel", MB_OK | MB_ICONASTERISK);
}
