#include <optional>

#include "model/wire_object.h"
#include "ui/commands.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

// After a step taken back or again: the menu items' state and the step's own repaint.
void ShowStep(MainWindow& win, std::optional<int> step) {
  if (!step) return;
  win.ShowHistoryState();
  RepaintStep(win, static_cast<StepRepaint>(*step));
}

}  // namespace

// Only CurrentObject changes: the rotation view's copy, the selected face, FileName and the
// windows' views stay as they are.
void MainWindow::CmUndo() { ShowStep(*this, History.Undo(CurrentObject)); }
void MainWindow::CmRedo() { ShowStep(*this, History.Redo(CurrentObject)); }

void MainWindow::ShowHistoryState() {
  EnableMenuItem(cmUndo, History.CanUndo());
  EnableMenuItem(cmRedo, History.CanRedo());
}
