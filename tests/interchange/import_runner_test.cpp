// Every way an import in the child process can end is one line: the real import program on
// files that once took a program down, and a stand-in program for the ways the import
// program may end by itself.
#include "interchange/import_runner.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/import_fixtures.h"
#include "support/scratch_dir.h"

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

// True when this process has no child left, ended or not.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(ImportRunner, RefusesEachFileThatOnceTookAProgramDownInOneLine) {
  ScratchDir dir;
  for (const BadImport& f : BadImports()) {
    SCOPED_TRACE(f.name);
    WriteBytes(dir / f.name, f.bytes);
    ImportedMesh mesh;
    mesh.corners = {7};  // whatever was there is not kept
    EXPECT_EQ(RunImport(dir / f.name, mesh, {}, Limits()), f.reason);
    EXPECT_TRUE(mesh.positions.empty() && mesh.corners.empty() && mesh.polygonSizes.empty());
  }
  EXPECT_TRUE(NoChildLeft());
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
      {"spin", 60, "reading it takes more than 1 seconds of processor time"},
      {"sleep", 1, "reading it takes more than 1 seconds"},
      {"closed", 1, "reading it takes more than 1 seconds"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    WriteBytes(dir / "model.stl", c.word + "\n");
    ImportJob job(dir / "model.stl", Limits(c.wallSeconds), VOXTREL_FAKE_IMPORTER);
    ImportedMesh mesh;
    const auto problem = Drive(job, mesh);
    EXPECT_EQ(problem.value_or(""), c.reason);
    EXPECT_EQ(mesh.positions.size(), c.reason.empty() ? 3u : 0u);
    EXPECT_TRUE(NoChildLeft());
  }
}

TEST(ImportRunner, ACancelledOrDroppedJobLeavesNoChild) {
  ScratchDir dir;
  WriteBytes(dir / "model.stl", "sleep\n");
  {
    ImportJob job(dir / "model.stl", Limits(), VOXTREL_FAKE_IMPORTER);
    EXPECT_FALSE(job.Step());
    job.Cancel();
    EXPECT_TRUE(job.Done());
    ImportedMesh mesh;
    EXPECT_EQ(job.Result(mesh), "the import was cancelled");
    EXPECT_TRUE(NoChildLeft());
  }
  {
    ImportJob job(dir / "model.stl", Limits(), VOXTREL_FAKE_IMPORTER);
    EXPECT_FALSE(job.Step());
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(ImportRunner, WithoutTheImportProgramEveryImportIsRefused) {
  ImportJob job("model.stl", Limits(), "");
  EXPECT_TRUE(job.Step());
  ImportedMesh mesh;
  EXPECT_EQ(job.Result(mesh), "the import program voxtrel-import is not installed beside this program");
}

}  // namespace
