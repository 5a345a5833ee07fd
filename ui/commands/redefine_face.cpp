#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

// The corners are stored as typed.
void RedefineFaceDialog(PlatformWindow* owner) {
  TransferBuffer<5, 4> buffer;  // face number, new first to fourth corner
  buffer.Clear();
  if (Services().RunDialog(owner, "RechangeF", buffer.Bind({101, 102, 103, 104, 105})) != IDOK)
    return;
  const std::uint16_t n = FieldToNumber(buffer.Text(0));
  const std::uint16_t v1 = FieldToNumber(buffer.Text(1));
  const std::uint16_t v2 = FieldToNumber(buffer.Text(2));
  const std::uint16_t v3 = FieldToNumber(buffer.Text(3));
  const std::uint16_t v4 = FieldToNumber(buffer.Text(4));
  if (!CurrentObject.Valid || n < 1 || n > CurrentObject.FaceCount) {
    ReportParamError();
    return;
  }
  CurrentObject.SetFace(v1, v2, v3, v4, n);
}

}  // namespace

// Nothing is repainted; its undo and redo redraw, as those of the other vertex and face
// commands do.
void MainWindow::CmRedefineFace() {
  RecordChange(*this, StepRepaint::Redraw, [this] { RedefineFaceDialog(this); });
}
