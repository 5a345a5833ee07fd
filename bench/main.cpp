// The benchmarks, on the offscreen platform: Google Benchmark's report, then the table of
// ratios. Exits with 1 when a goal is missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench_registry.h"
#include "ratio_table.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  PlatformApplication app(argc, argv);
  RegisterFileBenchmarks();
  RegisterDrawBenchmarks();
  RegisterVisibilityBenchmarks();
  RegisterThumbnailBenchmarks();
  RegisterStartBenchmarks();
  RegisterInterchangeBenchmarks();
  RegisterSimplifyBenchmarks();
  RegisterConvertBenchmarks();
  RegisterUndoBenchmarks();
  RatioTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return table.Print(stdout) ? 0 : 1;
}
