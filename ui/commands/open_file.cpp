#include "file/object_file.h"
#include "interchange/mesh_formats.h"
#include "interchange/import_runner.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"
#include "platform/event_wait.h"

namespace {

// Any file but an object file is imported; a failure is reported as the loader reports its own.
// The windows keep repainting while the import runs; when the program ends meanwhile, the
// import is cancelled without a word.
bool ImportInto(WireObject& object, const std::string& path) {
  bool ending = false;
  const auto problem = ImportScene(path, object, [&ending](int fd, int timeoutMs) {
    return !(ending = !WaitProcessingMessages(fd, timeoutMs));
  });
  if (problem && !ending)
    Services().MessageBox(nullptr, "Cannot import \"" + path + "\": " + *problem,
                          kLoadErrorCaption, MB_OK | MB_ICONHAND);
  return !problem;
}

}  // namespace

void MainWindow::OpenFile(const std::string& path) {
  const bool objectFile = LowerExtension(path) == "wox";
  ReplaceCurrentObject(*this, [&](WireObject& o) {
    return objectFile ? o.LoadObjectFile(path) : ImportInto(o, path);
  });
  if (objectFile) FileName = path;
}
