// voxtrel-import: reads one 3D file for the editor or the exporter, in a process of its own
// under limits set before the first byte is read, and writes what it read to its standard
// output as an import answer. Not meant to be run by hand:
//   voxtrel-import --memory-mib N --cpu-seconds N --parent PID -- FILE
#include <cstdio>

#include "interchange/assimp/scene_import.h"
#include "interchange/child/import_child.h"

int main(int argc, char** argv) {
  ImportChildRequest request;
  if (!ParseImportChildArgs(argc, argv, request)) {
    const char* name = argc > 0 ? argv[0] : "voxtrel-import";
    std::fprintf(stderr,
                 "%s: reads a 3D file for voxtrel and voxtrel-export; usage: %s --memory-mib N "
                 "--cpu-seconds N --parent PID -- FILE\n",
                 name, name);
    return kChildUsage;
  }
  ServeImport(request, AnswerMeshFile);
}
