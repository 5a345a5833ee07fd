#pragma once
// Every import of a 3D file goes through here: the file is read in a child process with
// limits, by the import program (voxtrel-import) or, in a program of one thread that asks for
// it, by a forked copy of that program; its answer is read back as untrusted bytes. Whatever
// the child does, the caller gets a mesh or one line that says why not, and no child outlives
// its job.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "interchange/child/import_answer.h"
#include "interchange/child/child_start.h"
#include "interchange/child/import_child.h"
#include "interchange/child/import_limits.h"
#include "interchange/passes/imported_mesh.h"

struct WireObject;

// The import program for the running one: installed beside it in libexec/voxtrel/, or in the
// build tree's libexec/voxtrel/ at most three folders above it. Empty when there is none.
// The program named by UseImportProgram comes first.
std::string ImporterPath();

// Makes ImporterPath name `program` (a stand-in, for a test that needs an import to end in a
// way of its own); empty restores the search for the installed one.
void UseImportProgram(const std::string& program);

// One import in a child process, driven without blocking: wait until Fd() is readable or
// MillisecondsLeft() pass, call Step(), until Step() says the job is done.
class ImportJob {
 public:
  // Starts `importer` on `path` with `limits` (ImportLimitsFor the file when none are given),
  // or a forked child (ReadMeshFilesInForkedChild).
  explicit ImportJob(const std::string& path, const std::optional<ImportLimits>& limits = {},
                     const std::string& importer = ImporterPath());
  ~ImportJob();  // a job not done is cancelled
  ImportJob(const ImportJob&) = delete;
  ImportJob& operator=(const ImportJob&) = delete;

  // Becomes readable when Step has something to do; -1 when only the time tells.
  int Fd() const;
  // Milliseconds until Step should next be called, at most until the wall-clock limit.
  int MillisecondsLeft() const;
  // Reads what has arrived without blocking and checks the time; true once the job is done.
  bool Step();
  bool Done() const { return done_; }
  // Ends the child at once and reaps it; the result is then that the import was cancelled.
  void Cancel();
  // Once done: nullopt with the mesh moved into `mesh`, or the reason with `mesh` empty.
  std::optional<std::string> Result(ImportedMesh& mesh);

 private:
  void Finish(std::optional<std::string> problem);
  void Reap(bool killed);
  std::optional<std::string> Ending(int status);  // the result, once the child has ended

  ImportLimits limits_;
  pid_t pid_ = -1;
  int out_ = -1;     // the child's standard output
  int exited_ = -1;  // readable once the child has ended, where the system offers that
  bool reading_ = true, done_ = false;
  bool leftToEnd_ = false;  // a forked child, which is not waited for once it has answered
  std::chrono::steady_clock::time_point deadline_;
  AnswerReader answer_;
  std::optional<std::string> problem_;
  ImportedMesh mesh_;
};

// Waits until `fd` is readable (none when -1) or `timeoutMs` pass; false to cancel the import.
using ImportWait = std::function<bool(int fd, int timeoutMs)>;

// Runs a job to its end, waiting with `wait` (poll when empty), under `limits` (ImportLimitsFor
// the file when none are given). The mesh read is well formed with finite coordinates.
std::optional<std::string> RunImport(const std::string& path, ImportedMesh& mesh,
                                     const ImportWait& wait = {},
                                     const std::optional<ImportLimits>& limits = {});

// RunImport, then MeshToObject with `options` into `object`, which must be valid and empty,
// the up axis the file's format's unless `options` names one;
// `report`, when given, says what the conversion did. Memory the import used is given back to
// the system before it returns.
std::optional<std::string> ImportScene(const std::string& path, WireObject& object,
                                       const ImportWait& wait = {},
                                       const MeshOptions& options = {},
                                       MeshReport* report = nullptr);

// Makes RunImport read with `reader` in this process instead of a child: the in-process
// baseline of the benchmarks. Null restores the child. The reader's mesh is taken as well
// formed and finite, as ReadMeshFile's is and the child's answer is checked to be.
using MeshFileReader = std::optional<std::string> (*)(const std::string&, ImportedMesh&);
void ReadMeshFilesInProcess(MeshFileReader reader);

// Makes the imports of a program of one thread (voxtrel-export) run in a forked copy of it
// that answers with `answer`, under the same limits, so that no second program need be
// started; `answer` may load what it reads with, which the program itself then never maps. A
// process of more threads or a build under AddressSanitizer (whose shadow memory no
// address-space limit leaves room for) starts the import program instead. Null restores that.
void ReadMeshFilesInForkedChild(ImportAnswerer answer);
// A forked child that has answered in full is done with, and left to end by itself while its
// program goes on; this waits until every such child has ended.
void ReapEndedImports();
