#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "file/object_file.h"
#include "interchange/child/import_runner.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/placement.h"
#include "interchange/passes/up_axis.h"
#include "model/wire_object.h"
#include "platform/progress_box.h"
#include "platform/ui_text.h"
#include "ui/commands/command_support.h"
#include "ui/file_types.h"
#include "ui/main_window.h"

namespace {

// File, vertex count, face count, whether it fits, scale, centring ("1" or "0"), the size in
// the file's units, the size after the default scale, whether Y is up ("1" or "0").
TransferBuffer<9, 256> ImportBuffer;

constexpr std::string_view kImportCaption = "Импорт модели";
constexpr std::string_view kReading = "Чтение модели...";
constexpr std::string_view kSimplifying = "Упрощение модели...";
constexpr std::string_view kFits = "Модель помещается в объект";
constexpr std::string_view kSimplified =
    "Больше 1300 вершин или граней: модель будет упрощена, чтобы поместиться";

// Keeps six significant digits: 0.123456789 becomes "0.123457". The scale used later is read back
// from this text, not from the original double.
std::string ScaleText(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", scale);
  return text;
}

// "120 x 80 x 10": the extent of the positions along X, Y and Z, scaled by `scale`.
std::string SizeText(std::span<const MeshPosition> positions, double scale) {
  if (positions.empty()) return "0 x 0 x 0";
  MeshPosition low = positions.front(), high = positions.front();
  for (const MeshPosition& p : positions) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  const auto side = [&](float a, float b) { return ScaleText(scale * (double{b} - double{a})); };
  return side(low.x, high.x) + " x " + side(low.y, high.y) + " x " + side(low.z, high.z);
}

void ReportImportFailure(const std::string& path, const std::string& problem) {
  Services().MessageBox(nullptr, UiText("Не удаётся импортировать «%1»: %2", {path, problem}),
                        kLoadErrorCaption, MB_OK | MB_ICONHAND);
}

// What the simplification did, as DescribeSimplification says it, in the interface's language,
// from the counts the import dialog showed (after pairing).
std::string SimplificationText(const std::string& path, const MeshSummary& shown,
                               const MeshReport& report) {
  char deviation[32];
  std::snprintf(deviation, sizeof deviation, "%.2g", report.deviationPercent);
  constexpr std::string_view kPattern =
      "«%1»: упрощена с %2 вершин и %3 граней до %4 вершин и %5 граней, отклонение не более %6% её размера";
  return UiText(kPattern, {path, std::to_string(shown.vertices), std::to_string(shown.faces),
                           std::to_string(report.vertices),
                           std::to_string(report.faces), deviation});
}

// Reads the model in the import program's process; the windows keep repainting, and after
// half a second a box shows that the work goes on and offers Cancel, which changes nothing.
// So does the end of the program meanwhile. False when cancelled or refused (the refusal
// told in a box, the object left as it was).
bool ReadModel(MainWindow& win, const std::string& path, ImportedMesh& mesh) {
  std::optional<std::string> problem;
  bool stopped = false;
  {
    ProgressBox box(&win, kImportCaption, kReading);
    problem = RunImport(path, mesh, [&](int fd, int timeoutMs) {
      stopped = !box.Wait(fd, timeoutMs);
      return !stopped;
    });
  }
  if (stopped) return false;
  if (problem) {
    ReplaceCurrentObject(win, [&](WireObject&) {
      ReportImportFailure(path, *problem);
      return false;
    });
    return false;
  }
  return true;
}

// The import dialog for the model, its default scale fitting the model as it will stand,
// turned to Z-up: the options it gives, or none when cancelled or given a wrong scale.
std::optional<MeshOptions> AskImportOptions(MainWindow& win, const std::string& path,
                                            const ImportedMesh& mesh,
                                            const MeshSummary& summary) {
  const UpAxis up = UpAxisOfFile(path);
  std::vector<MeshPosition> standing = mesh.positions;
  if (up == UpAxis::Y) TurnToZUp(standing);
  const double fit = FitScale(standing);
  ImportBuffer.Clear();
  ImportBuffer.Set(0, path);
  ImportBuffer.Set(1, std::to_string(summary.vertices));
  ImportBuffer.Set(2, std::to_string(summary.faces));
  ImportBuffer.Set(3, summary.fits ? kFits : kSimplified);
  ImportBuffer.Set(4, ScaleText(fit));
  ImportBuffer.Set(5, "1");
  ImportBuffer.Set(6, SizeText(mesh.positions, 1));
  ImportBuffer.Set(7, SizeText(standing, fit));
  ImportBuffer.Set(8, up == UpAxis::Y ? "1" : "0");
  if (Services().RunDialog(&win, "ImportDlg",
                           ImportBuffer.Bind({101, 102, 103, 104, 105, 106, 107, 108, 109})) != IDOK)
    return std::nullopt;
  MeshOptions options;
  options.simplify = !summary.fits;
  options.placement.scale = FieldToReal(ImportBuffer.Text(4));
  options.placement.center = ImportBuffer.Text(5) == "1";
  options.up = ImportBuffer.Text(8) == "1" ? UpAxis::Y : UpAxis::Z;
  options.wholeNumbers = true;
  options.checked = true;  // as RunImport read it
  if (!std::isfinite(options.placement.scale) || options.placement.scale <= 0) {
    ReportParamError();
    return std::nullopt;
  }
  return options;
}

}  // namespace

void MainWindow::ImportFile(const std::string& path) {
  ImportedMesh mesh;
  if (!ReadModel(*this, path, mesh)) return;
  const MeshSummary summary = SummariseMesh(mesh, true);
  std::optional<MeshOptions> asked = AskImportOptions(*this, path, mesh, summary);
  if (!asked) return;
  MeshOptions& options = *asked;
  // The object is made aside, so that a Cancel while simplifying changes nothing.
  WireObject made;
  made.Create();
  MeshReport report;
  std::optional<std::string> problem;
  bool stopped = false;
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
      })) {
    ObjectSource = path;
    NoteRecent(path);
    ImportScale = options.placement.scale;
  }
  if (report.simplified && !problem)
    Services().MessageBox(this, SimplificationText(path, summary, report), kImportCaption,
                          MB_OK | MB_ICONASTERISK);
}

void MainWindow::OpenFile(const std::string& path) {
  if (!IsObjectFile(path)) return ImportFile(path);
  OpenObjectFile(path);
  FileName = path;
}

void MainWindow::CmImport() {
  const std::vector<FileType> types = ImportFileTypes();
  std::string chosen;
  if (Services().TypedFileNameDialog(this, FileDialogKind::Open, chosen, types, ImportType) !=
      IDOK)
    return;
  OpenFile(chosen);
}

void MainWindow::FilesDropped(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  OpenFile(paths.front());
  if (paths.size() > 1)
    Services().MessageBox(this, "Открыт только первый из перетащенных файлов; остальные не открыты",
                          "Voxtrel", MB_OK | MB_ICONASTERISK);
}
