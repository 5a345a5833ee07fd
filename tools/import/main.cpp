// voxtrel-import: reads one 3D file for the editor or the exporter, in a process of its own
// under limits set before the first byte is read, and writes what it read to its standard
// output as an import answer. Not meant to be run by hand:
//   voxtrel-import --memory-mib N --cpu-seconds N --parent PID -- FILE
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "interchange/import_answer.h"
#include "interchange/imported_mesh.h"
#include "interchange/scene_import.h"

namespace {

struct Request {
  unsigned long long memoryMiB = 0, cpuSeconds = 0, parent = 0;
  const char* file = nullptr;
};

bool Parse(int argc, char** argv, Request& request) {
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
    else if (arg == "--parent") request.parent = value;
    else return false;
  }
  return false;
}

bool Limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  return setrlimit(resource, &limit) == 0;
}

// Address space, processor time (a signal at the limit, the end soon after), no core file,
// and no file written.
bool SetLimits(const Request& request) {
  return Limit(RLIMIT_AS, request.memoryMiB << 20, request.memoryMiB << 20) &&
         Limit(RLIMIT_CPU, request.cpuSeconds, request.cpuSeconds + 5) &&
         Limit(RLIMIT_CORE, 0, 0) && Limit(RLIMIT_FSIZE, 0, 0);
}

bool WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!Parse(argc, argv, request)) return 2;
  // Ends with the program that asked, whatever way that one ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (static_cast<unsigned long long>(getppid()) != request.parent) return 4;
  close_range(3, ~0u, 0);  // nothing of the parent's but the answer's pipe
  if (!SetLimits(request)) return 5;
  std::set_new_handler([] { _exit(kImporterOutOfMemory); });
  ImportedMesh mesh;
  const auto problem = ReadMeshFile(request.file, mesh);
  if (!WriteAll(problem ? EncodeRefusal(*problem) : EncodeMesh(mesh))) return 6;
  _exit(0);  // the mesh need not be taken apart
}
