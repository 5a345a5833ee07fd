/*
 * Deletes the face whose number is typed into a dialog, as one recorded change.
 */
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

// DeleteFace checks the number itself.
void DeleteFaceDialog(PlatformWindow* owner, WireObject& object) {
  // The vertex dialog uses this buffer too, so its last number must go first.
  DeleteNumberBuffer.Clear();
  if (Services().RunDialog(owner, "DFDlg", DeleteNumberBuffer.Bind({101})) != IDOK) return;
  object.DeleteFace(FieldToNumber(DeleteNumberBuffer.Text(0)));
}

void MainWindow::CmDeleteFace() {
  RecordChange(*this, StepRepaint::Redraw, [this] { DeleteFaceDialog(this, CurrentObject); });
  CmRedraw();
}
