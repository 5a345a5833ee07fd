#include <utility>

#include "model/views.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

void MainWindow::CmOpen() {
  FileName = "*.wox";
  if (Services().FileNameDialog(this, FileDialogKind::Open, FileName) != IDOK) return;
  // The file is read into a fresh object, which replaces CurrentObject only when complete:
  // a failed open keeps the object the user was working on.
  WireObject loaded;
  loaded.Create();
  if (loaded.LoadObjectFile(FileName)) std::swap(CurrentObject, loaded);
  loaded.Release();
  InvalidateFileViews(*this);
  DrawDC = GetDC();
  if (DrawDC) PaintMainView(CurrentObject, *DrawDC);
  ReleaseDC(DrawDC);
}
