// voxtrel-import: reads one 3D file for the editor or the exporter, in a process of its own
// under limits set before the first byte is read, and writes what it read to its standard
// output as an import answer. Not meant to be run by hand:
//   voxtrel-import --memory-mib N --cpu-seconds N --parent PID -- FILE
#include "interchange/child/import_child.h"
#include "interchange/assimp/scene_import.h"

int main(int argc, char** argv) {
  ImportChildRequest request;
  if (!ParseImportChildArgs(argc, argv, request)) return kChildUsage;
  ServeImport(request, AnswerMeshFile);
}
