#pragma once
// Prints Google Benchmark's own report and keeps what the ratio table needs; Print() then
// writes the table of ratios against their goals and the growth of each benchmark with size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

class RatioTable final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // Writes the table as Markdown; returns whether every goal was met.
  bool Print(std::FILE* out) const;

 private:
  struct Row {
    std::string name;
    int size = 0;  // 0: no size
    double ratio = 0, goal = 0;
    double program = 0, baseline = 0;  // medians, microseconds or KiB
    std::string unit;
    bool failed = false;
  };
  std::vector<Row> rows_;
};
