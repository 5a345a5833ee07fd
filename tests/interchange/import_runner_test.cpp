// Every way an import in the child process can end is one line: the real reader on files that
// once took a program down, and a stand-in for the ways the child may end by itself; each in
// the import program and in a forked copy of this one.
#include "interchange/child/import_runner.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "fake_importer/fake_answer.h"
#include "interchange/assimp/scene_import.h"
#include "support/foreign_file_models.h"
#include "support/import_fixtures.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace {

ImportLimits Limits(unsigned wallSeconds = 60) { return {kFixtureMemoryMiB, 1, wallSeconds}; }

// Waits for the job as a program would, through its descriptor and its time.
std::optional<std::string> Drive(ImportJob& job, ImportedMesh& mesh) {
  while (!job.Step()) {
    pollfd p{job.Fd(), POLLIN, 0};
    poll(&p, 1, job.MillisecondsLeft());
  }
  return job.Result(mesh);
}

// True when this process has no child left, ended or not, once those left to end by
// themselves have ended.
bool NoChildLeft() {
  ReapEndedImports();
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Where the child comes from: the import program named, or a forked copy of this process
// answering with `answer` (no program named then, so that a start of one would show).
struct Child {
  const char* what;
  std::string program;
  ImportAnswerer answer;
};

// While alive, imports fork with the child's answer, if it has one.
class ForkedWith {
 public:
  explicit ForkedWith(const Child& child) { ReadMeshFilesInForkedChild(child.answer); }
  ~ForkedWith() { ReadMeshFilesInForkedChild(nullptr); }
  ForkedWith(const ForkedWith&) = delete;
  ForkedWith& operator=(const ForkedWith&) = delete;
};

// The children to try: the forked one only where this process may fork for an import.
std::vector<Child> Children(const std::string& program, ImportAnswerer answer) {
  std::vector<Child> children = {{"program", program, nullptr}};
  if (ImportsMayFork()) children.push_back({"forked", "", answer});
  return children;
}

TEST(ImportRunner, RefusesEachFileThatOnceTookAProgramDownInOneLine) {
  ScratchDir dir;
  for (const Child& child : Children(ImporterPath(), AnswerMeshFile)) {
    SCOPED_TRACE(child.what);
    ForkedWith forked(child);
    for (const BadImport& f : BadImports()) {
      SCOPED_TRACE(f.name);
      WriteBytes(dir / f.name, f.bytes);
      ImportJob job(dir / f.name, Limits(), child.program);
      ImportedMesh mesh;
      mesh.corners = {7};  // whatever was there is not kept
      EXPECT_EQ(Drive(job, mesh), f.reason);
      EXPECT_TRUE(mesh.positions.empty() && mesh.corners.empty() && mesh.polygonSizes.empty());
    }  // each job ends with its iteration
    EXPECT_TRUE(NoChildLeft());
  }
}

// The reader opens the files a model names beside it, and refuses every other, in the import
// program (under Landlock where the kernel has it) and in a forked copy alike.
TEST(ImportRunner, AModelReadsOnlyTheRegularFilesInItsFolder) {
  ScratchDir dir;
  const std::vector<ForeignModel> cases = WriteForeignModels(dir.path());
  for (const Child& child : Children(ImporterPath(), AnswerMeshFile)) {
    ForkedWith forked(child);
    for (const ForeignModel& c : cases) {
      SCOPED_TRACE(std::string(child.what) + " " + c.file);
      ImportJob job(dir / c.file, Limits(), child.program);
      ImportedMesh mesh;
      const auto problem = Drive(job, mesh);
      EXPECT_EQ(problem.value_or(""), c.refusal);
      if (c.refusal.empty() && c.file.ends_with(".gltf")) {
        // The buffer beside it is read: the same model naming one outside would show it.
        ASSERT_EQ(mesh.positions.size(), 3u);
        EXPECT_EQ(std::memcmp(mesh.positions.data(), kForeignCorners, sizeof kForeignCorners), 0);
      } else {
        EXPECT_EQ(mesh.positions.size(), c.refusal.empty() ? 3u : 0u);
      }
    }
    EXPECT_TRUE(NoChildLeft());
  }
}

TEST(ImportRunner, EachWayTheImportProgramEndsIsOneLine) {
  struct Case {
    std::string word;
    unsigned wallSeconds;
    std::string reason;  // empty: the triangle comes back
  };
  const std::vector<Case> cases = {
      {"mesh", 60, ""},
      {"abort", 60, "the importer crashed (signal 6, Aborted)"},
      {"segv", 60, "the importer crashed (signal 11, Segmentation fault)"},
      {"status", 60, "the importer stopped with status 7"},
      {"garbage", 60, "the importer's answer is malformed"},
      {"short", 60, "the importer's answer is malformed"},
      {"long", 60, "the importer's answer is malformed"},
      {"spin", 60, "reading it takes more than 1 second of processor time"},
      {"sleep", 1, "reading it takes more than 1 second"},
      {"sleep", 2, "reading it takes more than 2 seconds"},
      {"closed", 1, "reading it takes more than 1 second"},
      {"memory", 60, "reading it needs more than " + std::to_string(kFixtureMemoryMiB) + " MiB"},
      {"throw", 60, "the importer stopped with status 6"},
  };
  ScratchDir dir;
  for (const Child& child : Children(VOXTREL_FAKE_IMPORTER, FakeAnswer)) {
    ForkedWith forked(child);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(child.what) + " " + c.word);
      WriteBytes(dir / "model.stl", c.word + "\n");
      {
        ImportJob job(dir / "model.stl", Limits(c.wallSeconds), child.program);
        ImportedMesh mesh;
        const auto problem = Drive(job, mesh);
        EXPECT_EQ(problem.value_or(""), c.reason);
        EXPECT_EQ(mesh.positions.size(), c.reason.empty() ? 3u : 0u);
      }
      EXPECT_TRUE(NoChildLeft());
    }
  }
}

TEST(ImportRunner, ACancelledOrDroppedJobLeavesNoChild) {
  ScratchDir dir;
  WriteBytes(dir / "model.stl", "sleep\n");
  for (const Child& child : Children(VOXTREL_FAKE_IMPORTER, FakeAnswer)) {
    SCOPED_TRACE(child.what);
    ForkedWith forked(child);
    {
      ImportJob job(dir / "model.stl", Limits(), child.program);
      EXPECT_FALSE(job.Step());
      job.Cancel();
      EXPECT_TRUE(job.Done());
      ImportedMesh mesh;
      EXPECT_EQ(job.Result(mesh), "the import was cancelled");
      EXPECT_TRUE(NoChildLeft());
    }
    {
      ImportJob job(dir / "model.stl", Limits(), child.program);
      EXPECT_FALSE(job.Step());
    }
    EXPECT_TRUE(NoChildLeft());
  }
}

// A copy forked while another thread holds a lock would keep it locked: a process of two
// threads starts the import program, here none, and is refused.
TEST(ImportRunner, AProcessOfMoreThreadsNeverForks) {
  if (!ImportsMayFork()) GTEST_SKIP() << "this build never forks for an import";
  ScratchDir dir;
  WriteBytes(dir / "model.stl", "mesh\n");
  ForkedWith forked({"forked", "", FakeAnswer});
  std::promise<void> release;
  std::thread other([done = release.get_future()] { done.wait(); });
  EXPECT_FALSE(ImportsMayFork());
  ImportJob job(dir / "model.stl", Limits(), "");
  ImportedMesh mesh;
  EXPECT_EQ(Drive(job, mesh),
            "the import program voxtrel-import is not installed beside this program");
  release.set_value();
  other.join();
  ImportJob alone(dir / "model.stl", Limits(), "");
  EXPECT_FALSE(Drive(alone, mesh));
  EXPECT_EQ(mesh.positions.size(), 3u);
}

// Runs `program` with `args`, its standard output kept; the status as waitpid gives it. A
// run that takes a minute is ended and fails.
int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string& out) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, ends[1], 1);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(ends[1]);
  char buffer[4096];
  for (pollfd p{ends[0], POLLIN, 0}; failed == 0 && poll(&p, 1, 60000) > 0;) {
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  if (failed != 0) return -1;
  // Its output ends before it does: wait for its end, a minute at most.
  const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd p{exited, POLLIN, 0};
  if (exited < 0 || poll(&p, 1, 60000) != 1) kill(pid, SIGKILL);
  if (exited >= 0) close(exited);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// The import program answers only the process that started it, as its parent: run with
// another (--parent 1, say), it ends without a byte; run wrongly, it ends too.
TEST(ImportRunner, TheImportProgramAnswersOnlyItsOwnParent) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    bool answers;
  };
  const std::string cube = std::string(VOXTREL_INTERCHANGE_TEST_DATA) + "/cube-12.stl";
  const std::string self = std::to_string(getpid());
  const std::vector<Case> cases = {
      {"its parent", {"--memory-mib", "1024", "--cpu-seconds", "10", "--parent", self, "--", cube}, 0, true},
      {"another parent", {"--memory-mib", "1024", "--cpu-seconds", "10", "--parent", "1", "--", cube},
       kChildOrphan, false},
      {"no parent", {"--memory-mib", "1024", "--cpu-seconds", "10", "--", cube}, kChildUsage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    const int status = RunProgram(ImporterPath(), c.args, out);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(out.rfind("VXIM", 0) == 0, c.answers) << out.size() << " bytes";
    if (!c.answers) {
      EXPECT_EQ(out, "");
    }
  }
}

TEST(ImportRunner, WithoutTheImportProgramEveryImportIsRefused) {
  ImportJob job("model.stl", Limits(), "");
  EXPECT_TRUE(job.Step());
  ImportedMesh mesh;
  EXPECT_EQ(job.Result(mesh), "the import program voxtrel-import is not installed beside this program");
}

}  // namespace
