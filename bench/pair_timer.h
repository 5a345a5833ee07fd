#pragma once
// Times the program's work and its baseline in turns, within one benchmark loop, and reports
// the ratio of their medians with the counters that the ratio table reads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

class PairTimer {
 public:
  // Runs both once, timing each; the order alternates from call to call so that neither
  // always finds the caches warmed by the other.
  void Run(const std::function<void()>& program, const std::function<void()>& baseline);

  // Counters: ratio, goal, program_us, baseline_us, and ns_per_face for `size` faces.
  void Report(benchmark::State& state, double goal, int size) const;

  static double Median(std::vector<double> seconds);
  double ProgramMedian() const { return Median(program_); }
  double BaselineMedian() const { return Median(baseline_); }

 private:
  static double Time(const std::function<void()>& work);

  std::vector<double> program_, baseline_;
  bool programFirst_ = true;
};
