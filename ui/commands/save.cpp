#include "file/object_file.h"
#include "model/wire_object.h"
#include "ui/main_window.h"
#include "platform/services.h"

// Nothing is shown on success; a failure is reported by SaveObjectFile, and an object that
// does not exist yet writes nothing. A written object is no longer unsaved work.
void MainWindow::CmSave() {
  if (Services().FileNameDialog(this, FileDialogKind::Save, FileName) != IDOK) return;
  if (!CurrentObject.Valid || !SaveObjectFile(CurrentObject, FileName)) return;
  MarkSaved();
  ObjectSource = FileName;
  DropKeptWork();
  NoteRecent(FileName);
}
