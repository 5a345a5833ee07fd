#include "interchange/passes/side_by_side.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace {

// A helper needs little stack: what it works on is on the heap.
constexpr std::size_t kStack = 256 * 1024;

struct Shared {
  std::size_t parts;
  void (*work)(void*, std::size_t);
  void* context;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
};

// Parts taken one at a time until none is left. An allocation that fails in a part ends that
// part, not the program: no exception may leave a thread.
void Take(Shared& shared) {
  for (;;) {
    const std::size_t part = shared.next.fetch_add(1, std::memory_order_relaxed);
    if (part >= shared.parts) return;
    try {
      shared.work(shared.context, part);
    } catch (...) {
      shared.failed.store(true, std::memory_order_relaxed);
    }
  }
}

void* Help(void* shared) {
  Take(*static_cast<Shared*>(shared));
  return nullptr;
}

}  // namespace

std::size_t ProcessorsAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<std::size_t>(online) : 1;
}

bool RunSideBySide(std::size_t parts, std::size_t threads, void (*work)(void*, std::size_t),
                   void* context) {
  Shared shared{parts, work, context};
  const std::size_t helpers = std::min(parts, std::max<std::size_t>(threads, 1)) - (parts > 0);
  pthread_t started[16];
  std::size_t running = 0;
  pthread_attr_t attributes;
  const bool attributed = helpers > 0 && pthread_attr_init(&attributes) == 0;
  if (attributed) {
    pthread_attr_setstacksize(&attributes, kStack);
    while (running < std::min<std::size_t>(helpers, 16) &&
           pthread_create(&started[running], &attributes, Help, &shared) == 0)
      ++running;
    pthread_attr_destroy(&attributes);
  }
  Take(shared);
  for (std::size_t h = 0; h < running; ++h) pthread_join(started[h], nullptr);
  return !shared.failed.load();
}
