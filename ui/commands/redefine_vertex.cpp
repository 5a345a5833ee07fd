#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

// The new coordinates are whole numbers.
void RedefineVertexDialog(PlatformWindow* owner) {
  TransferBuffer<4, 4> buffer;  // vertex number, new X, Y, Z
  buffer.Clear();
  if (Services().RunDialog(owner, "RechangeV", buffer.Bind({101, 102, 103, 104})) != IDOK) return;
  const std::uint16_t n = FieldToNumber(buffer.Text(0));
  const int x = FieldToInt(buffer.Text(1));
  const int y = FieldToInt(buffer.Text(2));
  const int z = FieldToInt(buffer.Text(3));
  if (!CurrentObject.Valid || n < 1 || n > CurrentObject.VertexCount) {
    ReportParamError();
    return;
  }
  CurrentObject.SetVertex(x, y, z, n);
}

}  // namespace

// Nothing is repainted; its undo and redo redraw, as those of the other vertex and face
// commands do.
void MainWindow::CmRedefineVertex() {
  RecordChange(*this, StepRepaint::Redraw, [this] { RedefineVertexDialog(this); });
}
