// Unsaved work is never lost and never asked about: it goes to the recovery file when the
// editor ends and, while it is unsaved, every kKeepIntervalMs; a save takes it away again.
#include "file/recovery_file.h"
#include "model/wire_object.h"
#include "ui/commands.h"
#include "ui/main_window.h"

bool MainWindow::HasUnsavedWork() const {
  if (!CurrentObject.Valid || SavedState.Matches(CurrentObject)) return false;
  // An object emptied, or new and untouched, holds nothing that could be lost.
  return CurrentObject.VertexCount > 0 || CurrentObject.FaceCount > 0;
}

void MainWindow::KeepUnsavedWork() {
  if (!HasUnsavedWork()) return;
  if (KeptState && KeptState->Matches(CurrentObject) && HasRecovery()) return;
  // A failure to keep it has no box: the editor may be ending, and nothing may ask then.
  if (WriteRecovery(CurrentObject, ObjectSource)) return;
  KeptState = ObjectSnapshot::Of(CurrentObject);
  OwnsRecovery = true;
  ShowRecoveryState();
}

void MainWindow::MarkSaved() { SavedState = ObjectSnapshot::Of(CurrentObject); }

void MainWindow::DropKeptWork() {
  if (OwnsRecovery) RemoveRecovery();
  OwnsRecovery = false;
  KeptState.reset();
  ShowRecoveryState();
}

void MainWindow::ShowRecoveryState() { EnableMenuItem(cmRecoverUnsaved, HasRecovery()); }

bool MainWindow::CanClose() {
  KeepUnsavedWork();
  return true;
}

void MainWindow::Timer(int id) {
  if (id == idKeepTimer) KeepUnsavedWork();
}
