/*
 * Times two pieces of work in pairs and reports the ratio of their medians. Run adds one sample to
 * each list and swaps the order for the next pair, so neither side always gains from going second.
 * Report belongs after the last Run.
 */
#include "pair_timer.h"

#include <algorithm>

double PairTimer::Time(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PairTimer::Run(const std::function<void()>& program, const std::function<void()>& baseline) {
  if (programFirst_) {
    program_.push_back(Time(program));
    baseline_.push_back(Time(baseline));
  } else {
    baseline_.push_back(Time(baseline));
    program_.push_back(Time(program));
  }
  programFirst_ = !programFirst_;
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle: 3 for 1, 2,
// 3, 4.
double PairTimer::Median(std::vector<double> seconds) {
  if (seconds.empty()) return 0;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  return *middle;
}

void PairTimer::Report(benchmark::State& state, double goal, int size) const {
  const double program = ProgramMedian(), baseline = BaselineMedian();
  state.counters["ratio"] = baseline > 0 ? program / baseline : 0;
  state.counters["goal"] = goal;
  state.counters["size"] = size;
  state.counters["program_us"] = program * 1e6;
  state.counters["baseline_us"] = baseline * 1e6;
  if (size > 0) state.counters["ns_per_face"] = program * 1e9 / size;
}
