/*
 * Adds a vertex at coordinates typed into a dialog, as one recorded change followed by a redraw.
 */
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {
// Five bytes hold four characters and the NUL: "-1.5" fits, "-12.5" does not.
TransferBuffer<3, 5> AddVertexBuffer;  // X, Y, Z
}  // namespace

void AddVertexDialog(PlatformWindow* owner, WireObject& object) {
  AddVertexBuffer.Clear();
  if (Services().RunDialog(owner, "AVDlg", AddVertexBuffer.Bind({101, 102, 103})) != IDOK) return;
  const double x = FieldToReal(AddVertexBuffer.Text(0));
  const double y = FieldToReal(AddVertexBuffer.Text(1));
  const double z = FieldToReal(AddVertexBuffer.Text(2));
  object.AddVertex(x, y, z);
}

void MainWindow::CmAddVertex() {
  RecordChange(*this, StepRepaint::Redraw, [this] { AddVertexDialog(this, CurrentObject); });
  CmRedraw();
}
