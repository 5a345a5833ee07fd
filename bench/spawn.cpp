/*
 * A child is started with its output on a pipe or discarded, read against a deadline, and finally
 * reaped. The Child record carries the state between these steps: a positive pid still has to be
 * waited for, and a non-negative `out` still has to be closed. Waiting resets both to -1, so
 * stopping a child that was reaped or never started does nothing.
 */
#include "spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  // Whole names are compared: "DISPLAY=:1" replaces "DISPLAY=:0" but leaves "DISPLAY_X=1" alone.
  const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& change : changes) replaced = replaced || name(change) == name(entry);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            bool readOutput) {
  Child child;
  int out[2];
  // Close-on-exec keeps both ends out of the child; the duplicate made on its standard output
  // lacks the flag and stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (readOutput) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The spawn call wants arrays of mutable char pointers ending in null. They point into these
  // copies, which must stay unchanged until it returns.
  std::vector<std::string> args = argv, vars = env;
  std::vector<char*> argp, envp;
  for (std::string& a : args) argp.push_back(a.data());
  for (std::string& v : vars) envp.push_back(v.data());
  argp.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  const bool spawned =
      posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end, a reader would never see the end of the stream.
  close(out[1]);
  if (!spawned || !readOutput) close(out[0]);
  if (!spawned) return child;
  child.pid = pid;
  child.out = readOutput ? out[0] : -1;
  return child;
}

bool ReadUntil(int fd, std::string& text, int timeoutMs,
               const std::function<bool(const std::string&)>& done) {
  using Clock = std::chrono::steady_clock;
  // One deadline covers all the reads, so a child that trickles output cannot extend it.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done(text)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupting signal goes back to the loop's head, where the deadline
    // decides.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[256];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    // With a `done` that never holds, this reads everything up to the end and returns false,
    // although `text` is complete.
    if (n <= 0) return done(text);
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

bool WaitExitedWithZero(Child& child) {
  // Closed before the wait: a child blocked on a full pipe would otherwise never end.
  if (child.out >= 0) close(child.out);
  child.out = -1;
  int status = 0;
  // The pid is tested first because waitpid with -1 would reap any child.
  const bool waited = child.pid > 0 && waitpid(child.pid, &status, 0) == child.pid;
  child.pid = -1;
  return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Stop(Child& child) {
  // kill with pid -1 would signal every process it may reach.
  if (child.pid <= 0) return;
  // A descriptor of the process that polls readable once it has ended.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0));
  kill(child.pid, SIGTERM);
  pollfd p{pidfd, POLLIN, 0};
  // Without a pidfd the end cannot be awaited with a timeout, so SIGKILL follows at once.
  if (pidfd < 0 || poll(&p, 1, 1000) <= 0) kill(child.pid, SIGKILL);
  if (pidfd >= 0) close(pidfd);
  WaitExitedWithZero(child);
}
