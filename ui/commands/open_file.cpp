#include "file/object_file.h"
#include "interchange/mesh_formats.h"
#include "interchange/scene_import.h"
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"

namespace {

// Any file but an object file is imported; a failure is reported as the loader reports its own.
bool ImportInto(WireObject& object, const std::string& path) {
  const auto problem = ImportScene(path, object);
  if (problem)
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
