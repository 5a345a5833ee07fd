#include "interchange/import_runner.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "interchange/import_child.h"
#include "model/wire_object.h"

extern char** environ;

namespace {

constexpr const char* kImporterName = "voxtrel-import";
MeshFileReader inProcessReader = nullptr;
ImportAnswerer forkedAnswer = nullptr;
std::vector<pid_t> endingChildren;  // forked children that answered and are still ending

std::string Number(std::uint64_t n) { return std::to_string(n); }

std::uint64_t QuarterOfMemoryMiB() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 1024;
  return std::max<std::uint64_t>(static_cast<std::uint64_t>(pages) * size / 4 >> 20, 256);
}

std::string Directory(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::string RunningProgram() {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  return n > 0 && static_cast<std::size_t>(n) < buffer.size() ? std::string(buffer.data(), n) : "";
}

// As the C library names them, without its translations.
std::string SignalName(int signal) {
  const char* name = sigdescr_np(signal);
  return name ? name : "unknown signal";
}

int PidFdOf(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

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
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kForkCanLimit = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kForkCanLimit = false;
#else
constexpr bool kForkCanLimit = true;
#endif
#else
constexpr bool kForkCanLimit = true;
#endif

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

// Waits until the child `pid` has ended and takes its status away.
void WaitFor(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

bool PollWait(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  poll(&p, 1, timeoutMs);
  return true;
}

}  // namespace

ImportLimits DefaultImportLimits() {
  ImportLimits limits{QuarterOfMemoryMiB(), 60, 60};
  if (const char* text = std::getenv("VOXTREL_IMPORT_MEMORY_MIB")) {
    char* end = nullptr;
    const unsigned long long mib = std::strtoull(text, &end, 10);
    if (end != text && *end == '\0' && mib > 0 && mib < (1ull << 40)) limits.memoryMiB = mib;
  }
  return limits;
}

std::string ImporterPath() {
  const std::string dir = Directory(RunningProgram());
  if (dir.empty()) return "";
  // Where it is installed, then the build tree's libexec/ in the program's folder or above it
  // (the programs and the test suites sit at different depths there).
  std::vector<std::string> places = {dir + VOXTREL_IMPORTER_FROM_BINDIR};
  for (std::string up = dir; places.size() < 5; up += "../") places.push_back(up + "libexec/voxtrel/");
  for (const std::string& place : places) {
    const std::string path = place + kImporterName;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

ImportJob::ImportJob(const std::string& path, const ImportLimits& limits,
                     const std::string& importer)
    : limits_(limits),
      deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds)) {
  // A program of one thread reads in a forked copy of itself where it can; any other starts
  // the import program.
  const ImportAnswerer answer = forkedAnswer && ImportsMayFork() ? forkedAnswer : nullptr;
  if (!answer && importer.empty()) {
    Finish("the import program " + std::string(kImporterName) +
           " is not installed beside this program");
    return;
  }
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    Finish("the import program cannot be started: " + std::string(std::strerror(errno)));
    return;
  }
  const int failed = answer ? Fork(path, answer, pipeEnds[1]) : Spawn(path, importer, pipeEnds[1]);
  close(pipeEnds[1]);
  out_ = pipeEnds[0];
  if (failed != 0) {
    pid_ = -1;
    Finish("the import program cannot be started: " + std::string(std::strerror(failed)));
    return;
  }
  fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
  exited_ = PidFdOf(pid_);
}

int ImportJob::Spawn(const std::string& path, const std::string& importer, int pipeOut) {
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
  const std::vector<std::string> args = {importer,
                                         "--memory-mib", Number(limits_.memoryMiB),
                                         "--cpu-seconds", Number(limits_.cpuSeconds),
                                         "--parent", Number(static_cast<std::uint64_t>(getpid())),
                                         "--", path};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int failed =
      posix_spawn(&pid_, importer.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return failed;
}

int ImportJob::Fork(const std::string& path, ImportAnswerer answer, int pipeOut) {
  const ImportChildRequest request{path.c_str(), limits_.memoryMiB, limits_.cpuSeconds, getpid()};
  pid_ = fork();
  if (pid_ == 0) ServeForked(request, answer, pipeOut);
  forked_ = pid_ > 0;
  return pid_ < 0 ? errno : 0;
}

ImportJob::~ImportJob() {
  if (!done_) Cancel();
  if (pid_ > 0) {
    // The forked child that answered in full: ended, or ending, so it is not waited for.
    ::kill(pid_, SIGKILL);
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) endingChildren.push_back(pid_);
    pid_ = -1;
  }
  if (out_ >= 0) close(out_);
  if (exited_ >= 0) close(exited_);
}

int ImportJob::Fd() const {
  if (done_) return -1;
  return reading_ ? out_ : exited_;
}

int ImportJob::MillisecondsLeft() const {
  if (done_) return 0;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline_ - std::chrono::steady_clock::now())
                        .count();
  const int until = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
  return Fd() < 0 ? std::min(until, 10) : until;  // without a descriptor, look again soon
}

bool ImportJob::Step() {
  if (done_) return true;
  char buffer[65536];
  while (reading_) {
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n > 0) {
      if (!answer_.Take({buffer, static_cast<std::size_t>(n)})) {
        Reap(true);
        Finish(std::string(kMalformedAnswer));
        return true;
      }
    } else if (n == 0) {
      reading_ = false;
      // A whole answer is all there is to know; a forked child is left to end by itself.
      if (forked_ && answer_.Whole()) {
        Finish(answer_.Finish(mesh_));
        return true;
      }
    } else if (errno != EINTR) {
      break;  // nothing more for now
    }
  }
  if (!reading_) {
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_ || (ended < 0 && errno != EINTR)) {
      pid_ = -1;
      Finish(Ending(status));
      return true;
    }
  }
  if (std::chrono::steady_clock::now() >= deadline_) {
    Reap(true);
    Finish("reading it takes more than " + Number(limits_.wallSeconds) + " seconds");
    return true;
  }
  return false;
}

void ImportJob::Cancel() {
  if (done_) return;
  Reap(true);
  Finish(std::string("the import was cancelled"));
}

std::optional<std::string> ImportJob::Result(ImportedMesh& mesh) {
  mesh = std::move(mesh_);
  mesh_ = ImportedMesh{};
  return problem_;
}

void ImportJob::Finish(std::optional<std::string> problem) {
  done_ = true;
  problem_ = std::move(problem);
}

void ImportJob::Reap(bool kill) {
  if (pid_ < 0) return;
  if (kill) ::kill(pid_, SIGKILL);
  WaitFor(pid_);
  pid_ = -1;
}

std::optional<std::string> ImportJob::Ending(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU)
      return "reading it takes more than " + Number(limits_.cpuSeconds) +
             " seconds of processor time";
    return "the importer crashed (signal " + Number(signal) + ", " + SignalName(signal) + ")";
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kImporterOutOfMemory)
    return "reading it needs more than " + Number(limits_.memoryMiB) + " MiB";
  if (code != 0) return "the importer stopped with status " + std::to_string(code);
  return answer_.Finish(mesh_);
}

std::optional<std::string> RunImport(const std::string& path, ImportedMesh& mesh,
                                     const ImportWait& wait, const ImportLimits& limits) {
  if (inProcessReader) return inProcessReader(path, mesh);
  ImportJob job(path, limits);
  while (!job.Step()) {
    if (!(wait ? wait(job.Fd(), job.MillisecondsLeft())
               : PollWait(job.Fd(), job.MillisecondsLeft())))
      job.Cancel();
  }
  return job.Result(mesh);
}

std::optional<std::string> ImportScene(const std::string& path, WireObject& object,
                                       const ImportWait& wait, const MeshOptions& options,
                                       MeshReport* report) {
  std::optional<std::string> problem;
  {
    ImportedMesh mesh;
    problem = RunImport(path, mesh, wait);
    MeshOptions placed = options;
    if (!placed.up) placed.up = UpAxisOfFile(path);
    if (!problem) problem = MeshToObject(mesh, object, placed, report);
  }
  // The answer and the mesh were large blocks; the allocator would keep their pages.
  malloc_trim(0);
  return problem;
}

void ReadMeshFilesInProcess(MeshFileReader reader) { inProcessReader = reader; }

void ReadMeshFilesInForkedChild(ImportAnswerer answer) { forkedAnswer = answer; }

bool ImportsMayFork() { return kForkCanLimit && OneThread(); }

void ReapEndedImports() {
  for (const pid_t pid : endingChildren) WaitFor(pid);
  endingChildren.clear();
}
