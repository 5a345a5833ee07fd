// voxtrel-export: draws an object file as one of the editor's windows shows it, or saves a
// turned copy of it.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/export/export_run.h"
#include "tools/export/qt/png_export.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ExportOutcome outcome = RunExport(args, RenderPng, RenderThumbnail);
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.status;
}
