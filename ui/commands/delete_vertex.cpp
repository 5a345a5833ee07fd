#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

// DeleteVertex checks the number itself; the faces keep the numbers they store.
void DeleteVertexDialog(PlatformWindow* owner, WireObject& object) {
  DeleteNumberBuffer.Clear();
  if (Services().RunDialog(owner, "DVDlg", DeleteNumberBuffer.Bind({101})) != IDOK) return;
  object.DeleteVertex(FieldToNumber(DeleteNumberBuffer.Text(0)));
}

void MainWindow::CmDeleteVertex() {
  RecordChange(*this, StepRepaint::Redraw, [this] { DeleteVertexDialog(this, CurrentObject); });
  CmRedraw();
}
