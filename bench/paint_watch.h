#pragma once
// Start-up helpers: notes the first paint of each watched widget and, once all have painted,
// runs `done` from the event loop, after the last paint has finished.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>

class PaintWatch final : public QObject {
 public:
  PaintWatch(std::set<const QObject*> widgets, std::function<void()> done)
      : waiting_(std::move(widgets)), done_(std::move(done)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && waiting_.erase(target) && waiting_.empty())
      QTimer::singleShot(0, done_);
    return false;
  }

 private:
  std::set<const QObject*> waiting_;
  std::function<void()> done_;
};

// The most a start-up may take before the helper gives up and fails.
inline constexpr int kStartTimeoutMs = 20000;

// Writes this process's peak resident set (VmHWM, KiB) to standard output for the benchmark.
// A child's ru_maxrss is no use here: it also counts the pages that the parent's memory had
// when the child was forked from it and exec'd.
inline void ReportPeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) std::printf("peak_kib %ld\n", std::stol(line.substr(6)));
  std::fflush(stdout);
}
