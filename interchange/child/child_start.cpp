#include "interchange/child/child_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/address_sanitizer.h"

extern char** environ;

namespace {

std::string Number(std::uint64_t n) { return std::to_string(n); }

// Whether this process runs one thread only, so that a forked copy of it may go on as it
// likes: a lock another thread held at the fork would stay locked in the copy.
bool OneThread() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10) == 1;
  return false;
}

// Under AddressSanitizer a process keeps terabytes of address space for its shadow memory,
// which no address-space limit leaves room for: a forked copy could not read.
constexpr bool kForkCanLimit = !kUnderAddressSanitizer;

// The forked child: the answer's pipe as standard output, /dev/null as the others, signals
// as a new program has them; then it serves the import and ends.
[[noreturn]] void ServeForked(const ImportChildRequest& request, ImportAnswerer answer,
                              int pipeOut) {
  dup2(pipeOut, STDOUT_FILENO);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDERR_FILENO);
  for (int signal = 1; signal < NSIG; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  ServeImport(request, answer);
}

}  // namespace

int ProgramStart::Start(const std::string& path, const ImportLimits& limits, int pipeOut,
                        pid_t& pid) const {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, pipeOut, 1);
  // What the importer prints about a file is no message of ours: its refusal is in the answer.
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::vector<std::string> args = {program_,
                                         "--memory-mib", Number(limits.memoryMiB),
                                         "--cpu-seconds", Number(limits.cpuSeconds),
                                         "--parent", Number(static_cast<std::uint64_t>(getpid())),
                                         "--", path};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int failed =
      posix_spawn(&pid, program_.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return failed;
}

int ForkStart::Start(const std::string& path, const ImportLimits& limits, int pipeOut,
                     pid_t& pid) const {
  const ImportChildRequest request{path.c_str(), limits.memoryMiB, limits.cpuSeconds, getpid()};
  pid = fork();
  if (pid == 0) ServeForked(request, answer_, pipeOut);
  return pid < 0 ? errno : 0;
}

bool ImportsMayFork() { return kForkCanLimit && OneThread(); }
