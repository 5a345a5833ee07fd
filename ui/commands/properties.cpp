#include <string>

#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

// Shows the two counts; nothing is read back.
void MainWindow::CmProperties() {
  TransferBuffer<2, 5> buffer;  // vertex count, face count
  buffer.Clear();
  const bool valid = CurrentObject.Valid;
  buffer.Set(0, std::to_string(valid ? CurrentObject.VertexCount : 0));
  buffer.Set(1, std::to_string(valid ? CurrentObject.FaceCount : 0));
  Services().RunDialog(this, "Options", buffer.Bind({101, 102}));
}
