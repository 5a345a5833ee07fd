#include "interchange/child/import_child.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string_view>

#include "interchange/child/import_answer.h"

namespace {

bool Limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  return setrlimit(resource, &limit) == 0;
}

// Processor time gives a signal at the limit and the end soon after.
bool SetLimits(const ImportChildRequest& request) {
  return Limit(RLIMIT_AS, request.memoryMiB << 20, request.memoryMiB << 20) &&
         Limit(RLIMIT_CPU, request.cpuSeconds, request.cpuSeconds + 5) &&
         Limit(RLIMIT_CORE, 0, 0) && Limit(RLIMIT_FSIZE, 0, 0);
}

// Writes each piece to standard output; `context` is a bool that turns false on a failure.
void WriteOut(void* context, const char* bytes, std::size_t size) {
  bool& ok = *static_cast<bool*>(context);
  while (ok && size > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else {
      bytes += n;
      size -= static_cast<std::size_t>(n);
    }
  }
}

}  // namespace

bool ParseImportChildArgs(int argc, char** argv, ImportChildRequest& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--" && i + 2 == argc) {
      request.file = argv[i + 1];
      return request.memoryMiB > 0 && request.cpuSeconds > 0 && request.parent > 0;
    }
    if (i + 1 >= argc) return false;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(argv[++i], &end, 10);
    if (*end != '\0') return false;
    if (arg == "--memory-mib") request.memoryMiB = value;
    else if (arg == "--cpu-seconds") request.cpuSeconds = value;
    else if (arg == "--parent") request.parent = static_cast<pid_t>(value);
    else return false;
  }
  return false;
}

void ServeImport(const ImportChildRequest& request, ImportAnswerer answer) {
  // Ends with the program that asked, whatever way that one ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != request.parent) _exit(kChildOrphan);
  close_range(3, ~0u, 0);  // nothing of the parent's but the answer's pipe on standard output
  if (!SetLimits(request)) _exit(kChildNoLimits);
  std::set_new_handler([] { _exit(kImporterOutOfMemory); });
  bool written = true;
  // Nothing may leave here: in a forked copy it would go on as the program that asked.
  try {
    answer(request.file, WriteOut, &written);
  } catch (...) {
    _exit(kChildNoAnswer);
  }
  // The asking program sees the answer end now, not once this process has been taken apart.
  close(STDOUT_FILENO);
  _exit(written ? 0 : kChildNoAnswer);  // what was read need not be taken apart
}
