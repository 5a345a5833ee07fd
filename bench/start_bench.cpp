// start: the editor's start-up until its five windows have painted once, then quit, against a
// bare main window with a menu bar, on the offscreen platform. start-x11, when Xvfb and
// openbox are installed: the same start-up on an X server of its own with a window manager,
// against a bare program that maps the same five windows there. Each start runs in a process
// of its own, which reports its own peak memory when it ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "pair_timer.h"
#include "platform/program_folder.h"
#include "spawn.h"
#include "x_session.h"

namespace {

struct StartRun {
  bool ok = false;
  double seconds = 0;
  long peakKiB = 0;
};

// Longer than the helpers' own limit, after which they give up and fail.
constexpr int kHelperTimeoutMs = 30000;

// Starts the helper (`argv`) with `env`, waits for it, and takes its wall time and the peak
// memory it reports.
StartRun RunHelper(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  StartRun run;
  const auto start = std::chrono::steady_clock::now();
  Child child = Spawn(argv, env);
  std::string report;
  if (child.pid > 0)
    ReadUntil(child.out, report, kHelperTimeoutMs, [](const std::string&) { return false; });
  const bool exited = WaitExitedWithZero(child);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::size_t at = report.find("peak_kib ");
  if (at != std::string::npos) run.peakKiB = std::atol(report.c_str() + at + 9);
  run.ok = exited && run.peakKiB > 0;
  return run;
}

// Thirty pairs of starts of the editor and of the bare program with `bareArguments` and
// `env`, in turns.
void StartPair(benchmark::State& state, const std::vector<std::string>& bareArguments,
               const std::vector<std::string>& env) {
  const std::vector<std::string> editor = {ProgramFolder() + "voxtrel_bench_start_editor"};
  std::vector<std::string> bare = {ProgramFolder() + "voxtrel_bench_start_bare"};
  bare.insert(bare.end(), bareArguments.begin(), bareArguments.end());
  std::vector<double> editorTime, bareTime, editorPeak, barePeak;
  bool editorFirst = true;
  for (auto _ : state) {
    StartRun e, b;
    if (editorFirst) {
      e = RunHelper(editor, env);
      b = RunHelper(bare, env);
    } else {
      b = RunHelper(bare, env);
      e = RunHelper(editor, env);
    }
    editorFirst = !editorFirst;
    if (!e.ok || !b.ok) return state.SkipWithError("a start-up helper failed");
    editorTime.push_back(e.seconds);
    bareTime.push_back(b.seconds);
    editorPeak.push_back(static_cast<double>(e.peakKiB));
    barePeak.push_back(static_cast<double>(b.peakKiB));
  }
  const double et = PairTimer::Median(editorTime), bt = PairTimer::Median(bareTime);
  const double ep = PairTimer::Median(editorPeak), bp = PairTimer::Median(barePeak);
  state.counters["ratio"] = et / bt;
  state.counters["goal"] = 1.3;
  state.counters["program_us"] = et * 1e6;
  state.counters["baseline_us"] = bt * 1e6;
  state.counters["mem_ratio"] = ep / bp;
  state.counters["mem_goal"] = 1.2;
  state.counters["program_KiB"] = ep;
  state.counters["baseline_KiB"] = bp;
}

void Start(benchmark::State& state) {
  StartPair(state, {}, EnvironmentWith({"QT_QPA_PLATFORM=offscreen"}));
}

// On an X server with a window manager, as on a desktop, each window is mapped and managed
// before it paints: the baseline maps as many windows of the same sizes.
void StartOnX(benchmark::State& state) {
  XSession session;
  std::string error;
  if (!session.Start(error)) return state.SkipWithError(error.c_str());
  StartPair(state, {"--tool-windows"},
            EnvironmentWith({"QT_QPA_PLATFORM=xcb", "DISPLAY=" + session.Display()}));
}

}  // namespace

void RegisterStartBenchmarks() {
  benchmark::RegisterBenchmark("start", Start)->Iterations(30)->Unit(benchmark::kMillisecond);
  if (XSession::Available())
    benchmark::RegisterBenchmark("start-x11", StartOnX)
        ->Iterations(30)
        ->Unit(benchmark::kMillisecond);
}
