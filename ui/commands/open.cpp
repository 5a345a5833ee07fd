#include <utility>

#include "file/object_file.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

bool ReplaceCurrentObject(MainWindow& win, const std::function<bool(WireObject&)>& read) {
  // The file is read into a fresh object, which replaces CurrentObject only when complete:
  // a failed open keeps the object the user was working on, and where there was none it
  // leaves an empty one, so that the object is valid from the first open on.
  WireObject loaded;
  loaded.Create();
  bool done = false;
  RecordChange(win, StepRepaint::Open, [&] {
    done = read(loaded);
    if (done) std::swap(CurrentObject, loaded);
  });
  if (!CurrentObject.Valid) CurrentObject.Create();
  loaded.Release();
  RepaintAfterOpen(win);
  return done;
}

void RepaintAfterOpen(MainWindow& win) {
  InvalidateFileViews(win);
  win.DrawMainView(win.DrawDC);
}

void MainWindow::CmOpen() {
  FileName = "*.wox";
  if (Services().FileNameDialog(this, FileDialogKind::Open, FileName) != IDOK) return;
  OpenObjectFile(FileName);
}

void MainWindow::OpenObjectFile(const std::string& path) {
  if (!ReplaceCurrentObject(*this, [&](WireObject& o) { return LoadObjectFile(o, path); }))
    return;
  MarkSaved();
  ObjectSource = path;
  NoteRecent(path);
  ImportScale = 0;
}
