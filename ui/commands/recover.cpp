#include "file/object_file.h"
#include "file/recovery_file.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

// The kept object replaces the current one as one step of the history, as an open does,
// and takes its source's name: a save then offers to write it back there.
void MainWindow::CmRecoverUnsaved() {
  std::string source;
  if (!ReplaceCurrentObject(*this, [&](WireObject& o) { return ReadRecovery(o, source); })) {
    ShowRecoveryState();
    return;
  }
  ObjectSource = source;
  if (!source.empty() && IsObjectFile(source)) FileName = source;
  KeptState = ObjectSnapshot::Of(CurrentObject);
  OwnsRecovery = true;
}
