#pragma once
// The import child's side: what it does before it reads and how it answers, the same in the
// import program (voxtrel-import) and in a forked copy of a program of one thread.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// Gives a piece of the import answer (import_answer.h) to whoever asked.
using AnswerSink = void (*)(void* context, const char* bytes, std::size_t size);
// Reads the file at `path` and gives its whole answer to `sink`.
using ImportAnswerer = void (*)(const char* path, AnswerSink sink, void* context);

struct ImportChildRequest {
  const char* file = nullptr;
  std::uint64_t memoryMiB = 0;
  std::uint64_t cpuSeconds = 0;
  pid_t parent = 0;  // the process that asked, which the child does not outlive
};

// Exit statuses of the child besides kImporterOutOfMemory: it was started wrongly, its
// parent was gone, its limits could not be set, its answer could not be written.
enum : int { kChildUsage = 2, kChildOrphan = 4, kChildNoLimits = 5, kChildNoAnswer = 6 };

// The import program's arguments: --memory-mib N --cpu-seconds N --parent PID -- FILE.
bool ParseImportChildArgs(int argc, char** argv, ImportChildRequest& request);

// Ends with the parent, keeps no descriptor but the standard ones, sets the limits (address
// space, processor time, no core, no file written), makes running out of memory exit with
// kImporterOutOfMemory, then answers on standard output with `answer` and exits: it never
// returns, nor runs the destructors of whatever program it is in.
[[noreturn]] void ServeImport(const ImportChildRequest& request, ImportAnswerer answer);
