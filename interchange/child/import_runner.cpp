#include "interchange/child/import_runner.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "interchange/child/child_start.h"
#include "model/wire_object.h"
#include "platform/program_folder.h"

namespace {

constexpr const char* kImporterName = "voxtrel-import";

// The size of an imported mesh above which its pages go back to the system once it is made
// into the object.
constexpr std::size_t kTrimAfterImportBytes = 8u << 20;

// How this process reads its imports, as its program or a test chose: the only process-wide
// choices of the import, each set through its function in import_runner.h.
struct ImportWays {
  MeshFileReader inProcess = nullptr;  // ReadMeshFilesInProcess
  ImportAnswerer forked = nullptr;     // ReadMeshFilesInForkedChild
  std::string program;                 // UseImportProgram
};
ImportWays ways;
std::vector<pid_t> endingChildren;  // forked children that answered and are still ending

std::string Number(std::uint64_t n) { return std::to_string(n); }

// "1 second", "2 seconds".
std::string Seconds(std::uint64_t n) { return Number(n) + (n == 1 ? " second" : " seconds"); }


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

// A program of one thread that asked for it reads in a forked copy of itself where it can; any
// other starts the import program, when there is one.
std::unique_ptr<ChildStart> ChooseChildStart(const std::string& importer) {
  if (ways.forked && ImportsMayFork()) return std::make_unique<ForkStart>(ways.forked);
  if (importer.empty()) return nullptr;
  return std::make_unique<ProgramStart>(importer);
}

}  // namespace


std::string ImporterPath() {
  if (!ways.program.empty()) return ways.program;
  const std::string dir = ProgramFolder();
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

ImportJob::ImportJob(const std::string& path, const std::optional<ImportLimits>& limits,
                     const std::string& importer)
    : limits_(limits ? *limits : ImportLimitsFor(path)),
      deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(limits_.wallSeconds)) {
  const std::unique_ptr<ChildStart> start = ChooseChildStart(importer);
  if (!start) {
    Finish("the import program " + std::string(kImporterName) +
           " is not installed beside this program");
    return;
  }
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    Finish("the import program cannot be started: " + std::string(std::strerror(errno)));
    return;
  }
  const int failed = start->Start(path, limits_, pipeEnds[1], pid_);
  close(pipeEnds[1]);
  out_ = pipeEnds[0];
  if (failed != 0) {
    pid_ = -1;
    Finish("the import program cannot be started: " + std::string(std::strerror(failed)));
    return;
  }
  leftToEnd_ = start->LeftToEnd();
  fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
  exited_ = PidFdOf(pid_);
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
      if (leftToEnd_ && answer_.Whole()) {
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
    Finish("reading it takes more than " + Seconds(limits_.wallSeconds));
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
      return "reading it takes more than " + Seconds(limits_.cpuSeconds) + " of processor time";
    return "the importer crashed (signal " + Number(signal) + ", " + SignalName(signal) + ")";
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kImporterOutOfMemory)
    return "reading it needs more than " + Number(limits_.memoryMiB) + " MiB";
  if (code != 0) return "the importer stopped with status " + std::to_string(code);
  return answer_.Finish(mesh_);
}

std::optional<std::string> RunImport(const std::string& path, ImportedMesh& mesh,
                                     const ImportWait& wait,
                                     const std::optional<ImportLimits>& limits) {
  if (ways.inProcess) return ways.inProcess(path, mesh);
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
  std::size_t held = 0;
  {
    ImportedMesh mesh;
    problem = RunImport(path, mesh, wait);
    held = mesh.positions.size() * sizeof(MeshPosition) +
           (mesh.corners.size() + mesh.polygonSizes.size()) * sizeof(std::uint32_t);
    MeshOptions placed = options;
    if (!placed.up) placed.up = UpAxisOfFile(path);
    placed.checked = true;
    if (!problem) problem = MeshToObject(mesh, object, placed, report);
  }
  // A large answer and mesh were large blocks whose pages the allocator would keep; a small
  // one's pages serve what comes next, which would otherwise take them from the system again.
  if (held > kTrimAfterImportBytes) malloc_trim(0);
  return problem;
}

void UseImportProgram(const std::string& program) { ways.program = program; }

void ReadMeshFilesInProcess(MeshFileReader reader) { ways.inProcess = reader; }

void ReadMeshFilesInForkedChild(ImportAnswerer answer) { ways.forked = answer; }

void ReapEndedImports() {
  for (const pid_t pid : endingChildren) WaitFor(pid);
  endingChildren.clear();
}
