#pragma once
// The two ways an import child is started, behind one interface: the import program
// (voxtrel-import), or a forked copy of this program that answers by itself.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "interchange/child/import_child.h"

struct ImportLimits {
  std::uint64_t memoryMiB;  // the child's address space
  unsigned cpuSeconds;      // the child's processor time
  unsigned wallSeconds;     // from start to answer
};

class ChildStart {
 public:
  virtual ~ChildStart() = default;
  // Starts a child that reads `path` under `limits` and answers on `pipeOut`, standard input
  // and error going nowhere: 0 with `pid` set, or the errno of the failure.
  virtual int Start(const std::string& path, const ImportLimits& limits, int pipeOut,
                    pid_t& pid) const = 0;
  // Whether a child that has answered in full is left to end by itself, not waited for.
  virtual bool LeftToEnd() const = 0;
};

// The import program at `program`, given the limits on its command line.
class ProgramStart final : public ChildStart {
 public:
  explicit ProgramStart(std::string program) : program_(std::move(program)) {}
  int Start(const std::string& path, const ImportLimits& limits, int pipeOut,
            pid_t& pid) const override;
  bool LeftToEnd() const override { return false; }

 private:
  std::string program_;
};

// A forked copy of this program, which answers with `answer` under the limits. Only for a
// process where ImportsMayFork holds.
class ForkStart final : public ChildStart {
 public:
  explicit ForkStart(ImportAnswerer answer) : answer_(answer) {}
  int Start(const std::string& path, const ImportLimits& limits, int pipeOut,
            pid_t& pid) const override;
  bool LeftToEnd() const override { return true; }

 private:
  ImportAnswerer answer_;
};

// Whether this process may read in a forked copy now: one thread, no AddressSanitizer.
bool ImportsMayFork();
