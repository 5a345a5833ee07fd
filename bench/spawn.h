#pragma once
// Child processes of the start-up benchmarks: started with an environment of their own, read
// from with a timeout, and ended by their process id.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the child's standard output, or -1
};

// This process's environment with each "NAME=value" of `changes` set.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes);

// Starts argv[0], looked up in PATH, with `env`. Standard output goes to a pipe that the
// result's `out` reads (to /dev/null unless `readOutput`), standard error to /dev/null.
// Descriptors without close-on-exec, such as a pipe end handed over by number, stay open in
// the child.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            bool readOutput = true);

// Reads `fd` into `text` until `done(text)` holds; false when the end of the stream or
// `timeoutMs` comes first.
bool ReadUntil(int fd, std::string& text, int timeoutMs,
               const std::function<bool(const std::string&)>& done);

// Waits for the child to end; true when it exited with 0. Closes its output pipe.
bool WaitExitedWithZero(Child& child);

// Asks the child to end (SIGTERM), and kills it when it has not ended within a second.
void Stop(Child& child);
