#include "tools/export/exporter_main.h"

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file/removal_on_signal.h"
#include "interchange/child/import_runner.h"
#include "output/export_message.h"
#include "tools/export/export_run.h"
#include "tools/export/modules/loaded_outputs.h"

namespace {

constexpr int kKeptFreeBytes = 64 << 20;
constexpr int kHeapStepBytes = 1 << 20;

}  // namespace

int ExporterMain(int argc, char** argv) {
  // A run is short: memory freed is kept for what comes next, not given back to the system
  // and then taken again a page at a time; the heap grows a megabyte at a time.
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_TOP_PAD, kHeapStepBytes);
  // A signal that ends the program takes the temporary file of a write under way with it.
  RemoveHeldFilesOnSignals();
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
