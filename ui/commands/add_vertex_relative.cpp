#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

void AddVertexRelativeDialog(PlatformWindow* owner) {
  TransferBuffer<4, 4> buffer;  // base number, offsets along X, Y, Z
  buffer.Clear();
  if (Services().RunDialog(owner, "VertRel", buffer.Bind({101, 102, 103, 104})) != IDOK) return;
  const std::uint16_t base = FieldToNumber(buffer.Text(0));
  const double dX = FieldToReal(buffer.Text(1));
  const double dY = FieldToReal(buffer.Text(2));
  const double dZ = FieldToReal(buffer.Text(3));
  // A base above the count takes what its slot last held; one outside the table is refused.
  if (base < 1 || base > MaxVertices) {
    ReportParamError();
    return;
  }
  double x = 0, y = 0, z = 0;
  CurrentObject.GetVertex(base, x, y, z);
  CurrentObject.AddVertex(x + dX, y + dY, z + dZ);
}

}  // namespace

void MainWindow::CmAddVertexRelative() {
  RecordChange(*this, StepRepaint::Redraw, [this] { AddVertexRelativeDialog(this); });
  CmRedraw();
}
