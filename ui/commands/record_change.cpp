/*
 * Records edits by comparing the object with a snapshot taken beforehand, and picks the repaint
 * for a step undone or redone.
 */
#include <utility>

#include "model/history.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

void RecordChange(MainWindow& win, StepRepaint repaint, const std::function<void()>& change) {
  ObjectSnapshot before = ObjectSnapshot::Of(CurrentObject);
  change();
  if (before.Matches(CurrentObject)) return;
  // The snapshot is moved into the history, so `before` must not be used after this.
  win.History.Record(std::move(before), static_cast<int>(repaint));
  win.ShowHistoryState();
}

void RepaintStep(MainWindow& win, StepRepaint repaint) {
  switch (repaint) {
    case StepRepaint::Redraw:
      win.CmRedraw();
      break;
    case StepRepaint::NewObject:
      InvalidateFileViews(win);
      break;
    case StepRepaint::Open:
      RepaintAfterOpen(win);
      break;
  }
}
