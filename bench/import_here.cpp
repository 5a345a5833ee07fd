// voxtrel-export as it was before imports ran in a child process: the same program with the
// file read in its own process. The baseline of the import-process pair.
#include <cstdio>
#include <string>
#include <vector>

#include "interchange/child/import_runner.h"
#include "interchange/assimp/scene_import.h"
#include "tools/export/export_run.h"
#include "tools/export/modules/loaded_outputs.h"

int main(int argc, char** argv) {
  ReadMeshFilesInProcess(ReadMeshFile);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ExportOutcome outcome =
      RunExport(args, LoadedPngRenderer(), LoadedThumbnailRenderer(), LoadedMeshWriter());
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.status;
}
