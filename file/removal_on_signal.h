#pragma once
// Files this process removes should a signal that ends it (SIGINT, SIGTERM, SIGHUP) come while
// they exist: the temporary files of writes under way. Safe to use from a signal handler's
// point of view: nothing is allocated once a file is held.
#include <signal.h>

#include <string>

// Holds `path` for removal; the slot to let it go with, or -1 when none is left or the path is
// too long (the file is then only not removed by a signal).
int HoldForRemoval(const std::string& path);
void LetGo(int slot);

// From now on SIGINT, SIGTERM and SIGHUP remove the held files, then end the process by the
// same signal as they would have without; one that is ignored stays ignored.
void RemoveHeldFilesOnSignals();

// While alive, those signals wait: for a write that must not be cut in the middle.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;  // the thread's mask before
};
