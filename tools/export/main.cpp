// voxtrel-export: draws an object file as one of the editor's windows shows it, or saves a
// turned copy of it. The PNG output and the 3D formats' writer are loaded only when asked for;
// a 3D input is read in a forked child of this program (which has one thread), which loads the
// reader; for a 3D output the writer is loaded before, so the child finds the 3D library there.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "interchange/child/import_runner.h"
#include "output/export_message.h"
#include "tools/export/export_run.h"
#include "tools/export/modules/loaded_outputs.h"

int main(int argc, char** argv) {
  ReadMeshFilesInForkedChild(LoadedMeshAnswer);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ExportOutcome outcome =
      RunExport(args, LoadedPngRenderer(), LoadedThumbnailRenderer(), LoadedMeshWriter(),
                LoadMeshWriterNow);
  // The output may be a picture's bytes (OUTPUT "-"), zeros and all.
  const bool written = std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout) ==
                           outcome.out.size() &&
                       std::fflush(stdout) == 0;
  const int error = errno;
  std::fputs(outcome.err.c_str(), stderr);
  ReapEndedImports();
  if (!written) {
    std::fputs(ExportMessage("-", std::strerror(error)).c_str(), stderr);
    return kExitWriteFailed;
  }
  return outcome.status;
}
