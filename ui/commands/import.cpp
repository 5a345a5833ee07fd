#include <cmath>
#include <cstdio>

#include "file/object_file.h"
#include "interchange/assimp/import_pattern.h"
#include "interchange/child/import_runner.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/placement.h"
#include "model/wire_object.h"
#include "platform/progress_box.h"
#include "platform/ui_text.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

// File, vertex count, face count, whether it fits, scale, centring ("1" or "0").
TransferBuffer<6, 256> ImportBuffer;

constexpr std::string_view kImportCaption = "Импорт модели";
constexpr std::string_view kReading = "Чтение модели...";
constexpr std::string_view kSimplifying = "Упрощение модели...";
constexpr std::string_view kFits = "Модель помещается в объект";
constexpr std::string_view kSimplified =
    "Больше 1300 вершин или граней: модель будет упрощена, чтобы поместиться";

std::string ScaleText(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", scale);
  return text;
}

void ReportImportFailure(const std::string& path, const std::string& problem) {
  Services().MessageBox(nullptr, UiText("Не удаётся импортировать «%1»: %2", {path, problem}),
                        kLoadErrorCaption, MB_OK | MB_ICONHAND);
}

// What the simplification did, as DescribeSimplification says it, in the interface's language.
std::string SimplificationText(const std::string& path, const MeshReport& report) {
  char deviation[32];
  std::snprintf(deviation, sizeof deviation, "%.2g", report.deviationPercent);
  constexpr std::string_view kPattern =
      "«%1»: упрощена с %2 вершин и %3 граней до %4 вершин и %5 граней, отклонение не более %6% её размера";
  return UiText(kPattern, {path, std::to_string(report.before.vertices),
                           std::to_string(report.before.faces), std::to_string(report.vertices),
                           std::to_string(report.faces), deviation});
}

}  // namespace

void MainWindow::ImportFile(const std::string& path) {
  // Read in the import program's process; the windows keep repainting, and after half a
  // second a box shows that the work goes on and offers Cancel, which changes nothing. So does
  // the end of the program meanwhile.
  ImportedMesh mesh;
  std::optional<std::string> problem;
  bool stopped = false;
  {
    ProgressBox box(this, kImportCaption, kReading);
    problem = RunImport(path, mesh, [&](int fd, int timeoutMs) {
      stopped = !box.Wait(fd, timeoutMs);
      return !stopped;
    });
  }
  if (stopped) return;
  if (problem) {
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
  options.wholeNumbers = true;
  if (!std::isfinite(options.placement.scale) || options.placement.scale <= 0) {
    ReportParamError();
    return;
  }
  // The object is made aside, so that a Cancel while simplifying changes nothing.
  WireObject made;
  made.Create();
  MeshReport report;
  {
    ProgressBox box(this, kImportCaption, kSimplifying);
    options.progress = [](void* context, double done) {
      auto* progress = static_cast<ProgressBox*>(context);
      progress->SetDone(done);
      return progress->Poll();
    };
    options.progressContext = &box;
    problem = MeshToObject(mesh, made, options, &report);
    stopped = !box.Poll();
  }
  if (stopped) return;
  if (ReplaceCurrentObject(*this, [&](WireObject& object) {
        if (problem) ReportImportFailure(path, *problem);
        else object = std::move(made);
        return !problem;
      }))
    ObjectSource = path;
  if (report.simplified && !problem)
    Services().MessageBox(this, SimplificationText(path, report), kImportCaption,
                          MB_OK | MB_ICONASTERISK);
}

void MainWindow::OpenFile(const std::string& path) {
  if (!IsObjectFile(path)) return ImportFile(path);
  OpenObjectFile(path);
  FileName = path;
}

void MainWindow::CmImport() {
  std::string chosen = ImportPattern();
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
