#include "file/removal_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

constexpr int kSlots = 16;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
enum : int { kFree = 0, kFilling = 1, kHeld = 2 };

std::atomic<int> states[kSlots];
char paths[kSlots][PATH_MAX];

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the states");

void RemoveAndEnd(int signal) {
  for (int i = 0; i < kSlots; ++i)
    if (states[i].load() == kHeld) unlink(paths[i]);
  // The default action once the handler returns: the process ends by this signal.
  ::signal(signal, SIG_DFL);
  raise(signal);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

int HoldForRemoval(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (!states[i].compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(paths[i], path.c_str(), path.size() + 1);
    states[i].store(kHeld);
    return i;
  }
  return -1;
}

void LetGo(int slot) {
  if (slot >= 0 && slot < kSlots) states[slot].store(kFree);
}

void RemoveHeldFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  action.sa_mask = EndingSignals();  // one removal at a time
  // A signal ignored from the start stays ignored: a program run under nohup, or in the
  // background of a script, is not ended by it.
  for (const int s : kSignals) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
      sigaction(s, &action, nullptr);
  }
}

SignalsHeld::SignalsHeld() {
  const sigset_t ending = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}
