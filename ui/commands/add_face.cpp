#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {
TransferBuffer<4, 4> AddFaceBuffer;  // first to fourth corner
}  // namespace

// The corners are stored as typed, also those naming no vertex.
void AddFaceDialog(PlatformWindow* owner, WireObject& object) {
  AddFaceBuffer.Clear();
  if (Services().RunDialog(owner, "AFDlg", AddFaceBuffer.Bind({101, 102, 103, 104})) != IDOK)
    return;
  const std::uint16_t v1 = FieldToNumber(AddFaceBuffer.Text(0));
  const std::uint16_t v2 = FieldToNumber(AddFaceBuffer.Text(1));
  const std::uint16_t v3 = FieldToNumber(AddFaceBuffer.Text(2));
  const std::uint16_t v4 = FieldToNumber(AddFaceBuffer.Text(3));
  object.AddFace(v1, v2, v3, v4);
}

void MainWindow::CmAddFace() {
  RecordChange(*this, StepRepaint::Redraw, [this] { AddFaceDialog(this, CurrentObject); });
  CmRedraw();
}
