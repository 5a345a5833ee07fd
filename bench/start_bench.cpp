// start: the editor's start-up until its five windows have painted once, then quit, against a
// bare main window with a menu bar. Each start runs in a process of its own, which reports
// its own peak memory when it ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "pair_timer.h"

extern char** environ;

namespace {

struct StartRun {
  bool ok = false;
  double seconds = 0;
  long peakKiB = 0;
};

std::string Beside(const std::string& name) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / name).string();
}

// Starts the helper, waits for it, and takes its wall time and the peak memory it reports.
StartRun RunHelper(const std::string& path) {
  StartRun run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string arg0 = path;
  char* argv[] = {arg0.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string report;
  char chunk[256];
  for (ssize_t n; spawned && (n = read(out[0], chunk, sizeof chunk)) > 0;)
    report.append(chunk, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (!spawned || waitpid(pid, &status, 0) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::size_t at = report.find("peak_kib ");
  if (at != std::string::npos) run.peakKiB = std::atol(report.c_str() + at + 9);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.peakKiB > 0;
  return run;
}

void Start(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string editor = Beside("voxtrel_bench_start_editor");
  const std::string bare = Beside("voxtrel_bench_start_bare");
  std::vector<double> editorTime, bareTime, editorPeak, barePeak;
  bool editorFirst = true;
  for (auto _ : state) {
    StartRun e, b;
    if (editorFirst) {
      e = RunHelper(editor);
      b = RunHelper(bare);
    } else {
      b = RunHelper(bare);
      e = RunHelper(editor);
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

}  // namespace

void RegisterStartBenchmarks() {
  benchmark::RegisterBenchmark("start", Start)->Iterations(30)->Unit(benchmark::kMillisecond);
}
