/*
 * Benchmark results go to the console printer first and are then boiled down to rows, read from
 * counters the benchmarks set by name. Rows gather in the order of the reports. Printing goes over
 * them twice, once against the goals and once for growth with size, so it belongs after the last
 * run.
 */
#include "ratio_table.h"

#include <map>

namespace {

double Counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
  const auto it = run.counters.find(name);
  // A counter the run did not set reads as 0; a missing "size" then shows as "-" in the table.
  return it == run.counters.end() ? 0 : it->second.value;
}

// "pairing/400" gives "pairing", so the sizes of one benchmark share a name; a name without a
// slash stays whole.
std::string Family(const std::string& name) { return name.substr(0, name.find('/')); }

}  // namespace

void RatioTable::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregates over repetitions are left out, or they would add rows of their own.
    if (run.run_type != Run::RT_Iteration) continue;
    Row row;
    row.name = Family(run.benchmark_name());
    row.size = static_cast<int>(Counter(run, "size"));
    row.failed = run.error_occurred;
    row.ratio = Counter(run, "ratio");
    row.goal = Counter(run, "goal");
    row.program = Counter(run, "program_us");
    row.baseline = Counter(run, "baseline_us");
    row.unit = "us";
    if (run.counters.count("mem_ratio")) {
      // A run with memory figures becomes two rows: the time row is stored as a copy, then `row`
      // is refilled for memory, keeping size and failure. The suffixes keep the two apart.
      rows_.push_back(row);
      rows_.back().name += " (time)";
      row.name += " (peak memory)";
      row.ratio = Counter(run, "mem_ratio");
      row.goal = Counter(run, "mem_goal");
      row.program = Counter(run, "program_KiB");
      row.baseline = Counter(run, "baseline_KiB");
      row.unit = "KiB";
    }
    rows_.push_back(row);
  }
}

bool RatioTable::Print(std::FILE* out) const {
  bool allMet = true;
  std::fprintf(out, "\n| benchmark | size | ratio | goal | ok | program | baseline |\n");
  std::fprintf(out, "|---|---|---|---|---|---|---|\n");
  for (const Row& row : rows_) {
    const std::string size = row.size > 0 ? std::to_string(row.size) : "-";
    if (row.failed) {
      std::fprintf(out, "| %s | %s | - | %.2f | FAILED | - | - |\n", row.name.c_str(),
                   size.c_str(), row.goal);
      allMet = false;
      continue;
    }
    // Unrounded values are compared: 1.304 against 1.3 prints as 1.30 and 1.30, yet gives NO.
    const bool ok = row.ratio <= row.goal;
    allMet = allMet && ok;
    std::fprintf(out, "| %s | %s | %.2f | %.2f | %s | %.0f %s | %.0f %s |\n", row.name.c_str(),
                 size.c_str(), row.ratio, row.goal, ok ? "yes" : "NO", row.program,
                 row.unit.c_str(), row.baseline, row.unit.c_str());
  }

  // Growth: the program's time per face at each size. Under linear growth it stays level or
  // falls (a fixed cost weighs most on the smallest size); growth faster than linear makes it
  // rise with size, by 3.25 times from 400 to 1300 faces for quadratic growth.
  std::map<std::string, std::map<int, double>> bySize;
  for (const Row& row : rows_)
    if (row.size > 0 && !row.failed) bySize[row.name][row.size] = row.program;
  std::fprintf(out, "\nThe program's time per face at 100 / 400 / 1300 faces:\n\n");
  for (const auto& [name, times] : bySize) {
    if (!times.count(100) || !times.count(400) || !times.count(1300)) continue;
    const double p100 = times.at(100) * 1000 / 100, p400 = times.at(400) * 1000 / 400,
                 p1300 = times.at(1300) * 1000 / 1300;
    // Each step may rise by a quarter: 1000, 1200 and 1400 ns pass as linear. The verdict is only
    // printed and leaves the returned result alone.
    const bool linear = p400 <= 1.25 * p100 && p1300 <= 1.25 * p400;
    std::fprintf(out, "- %s: %.0f / %.0f / %.0f ns per face: %s\n", name.c_str(), p100, p400,
                 p1300, linear ? "linear" : "faster than linear");
  }
  std::fprintf(out, "\n%s\n", allMet ? "All goals met." : "Some goals were missed.");
  return allMet;
}
