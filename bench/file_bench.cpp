// load: LoadObjectFile against reading the bytes and converting every number directly.
// save: SaveObjectFile against formatting with std::to_chars and the same durable write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "scratch_folder.h"
#include "file/object_file.h"
#include "model/wire_object.h"
#include "pair_timer.h"

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing before the state is read makes a write that fails only when the buffer empties count
  // as a failure too.
  return static_cast<bool>(out.flush());
}

// ---- the direct reader ----

struct Numbers {
  // Sized once for the largest counts ReadDirect accepts, so reading into them again allocates
  // nothing; entries past the counts are left over and mean nothing.
  std::vector<Vertex> vertices = std::vector<Vertex>(MaxVertices);
  std::vector<Face> faces = std::vector<Face>(MaxFaces);
  int vertexCount = 0, faceCount = 0;
};

// Returns an empty string when the file cannot be opened or measured, which ReadDirect then
// refuses at the magic.
std::string ReadWhole(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // One read may return fewer bytes than asked for, so it goes on from `done` until the size is
    // reached, the file ends or a read fails.
    while (done < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes that resize put where nothing was read.
    bytes.resize(done);
  }
  close(fd);
  return bytes;
}

// Every byte up to 32 counts as blank, so spaces, CR and LF need no separate handling. The cast
// keeps bytes above 127 from turning negative where char is signed and passing as blanks.
const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
  return p;
}

// std::from_chars skips no leading blanks itself, hence SkipBlanks first. From " 12 7" it stores
// 12 and returns the place of the blank before 7, where the next call starts. Without a number
// there, `value` stays as it was.
template <typename T>
const char* Next(const char* p, const char* end, T& value) {
  p = SkipBlanks(p, end);
  return std::from_chars(p, end, value).ptr;
}

// Reads the bytes of the file and converts every number, with no checks beyond the magic.
bool ReadDirect(const std::string& path, Numbers& out) {
  const std::string bytes = ReadWhole(path);
  // A file shorter than six bytes compares unequal too, so the pointer set six bytes in stays
  // within the string.
  if (bytes.compare(0, 6, "KWDR\r\n") != 0) return false;
  const char* p = bytes.data() + 6;
  const char* const end = bytes.data() + bytes.size();
  p = Next(p, end, out.vertexCount);
  p = Next(p, end, out.faceCount);
  // The counts drive the loops that fill the fixed arrays, so they must be within bounds before
  // any element is stored.
  if (out.vertexCount < 0 || out.vertexCount > MaxVertices || out.faceCount < 0 ||
      out.faceCount > MaxFaces)
    return false;
  for (int i = 0; i < out.vertexCount; ++i) {
    Vertex& v = out.vertices[static_cast<std::size_t>(i)];
    p = Next(p, end, v.X);
    p = Next(p, end, v.Y);
    p = Next(p, end, v.Z);
  }
  for (int j = 0; j < out.faceCount; ++j) {
    Face& f = out.faces[static_cast<std::size_t>(j)];
    p = Next(p, end, f.V1);
    p = Next(p, end, f.V2);
    p = Next(p, end, f.V3);
    p = Next(p, end, f.V4);
  }
  return true;
}

// Equal counts are required first, which lets one index run over both sides.
bool SameNumbers(const WireObject& object, const Numbers& numbers) {
  if (object.VertexCount != numbers.vertexCount || object.FaceCount != numbers.faceCount)
    return false;
  for (int i = 0; i < numbers.vertexCount; ++i) {
    const Vertex &a = object.Vertices[i], &b = numbers.vertices[static_cast<std::size_t>(i)];
    if (a.X != b.X || a.Y != b.Y || a.Z != b.Z) return false;
  }
  for (int j = 0; j < numbers.faceCount; ++j) {
    const Face &a = object.Faces[j], &b = numbers.faces[static_cast<std::size_t>(j)];
    if (a.V1 != b.V1 || a.V2 != b.V2 || a.V3 != b.V3 || a.V4 != b.V4) return false;
  }
  return true;
}

// ---- the direct writer ----

char* Put(char* p, char* end, std::int64_t value) { return std::to_chars(p, end, value).ptr; }

char* EndLine(char* p) {
  p[0] = '\r';
  p[1] = '\n';
  return p + 2;
}

// The same numbers as the program writes, into one buffer.
void FormatDirect(const WireObject& object, std::vector<char>& buffer, std::size_t& length) {
  // `buffer` must be large enough beforehand: Put knows the end, but the blanks and line ends are
  // stored without looking at it.
  char* p = buffer.data();
  char* const end = buffer.data() + buffer.size();
  p = EndLine(std::copy_n("KWDR", 4, p));
  p = Put(p, end, object.VertexCount);
  *p++ = ' ';
  p = EndLine(Put(p, end, object.FaceCount));
  for (int i = 0; i < object.VertexCount; ++i) {
    const Vertex& v = object.Vertices[i];
    p = Put(p, end, static_cast<std::int64_t>(v.X));
    *p++ = ' ';
    p = Put(p, end, static_cast<std::int64_t>(v.Y));
    *p++ = ' ';
    p = EndLine(Put(p, end, static_cast<std::int64_t>(v.Z)));
  }
  for (int j = 0; j < object.FaceCount; ++j) {
    const Face& f = object.Faces[j];
    p = Put(p, end, f.V1);
    *p++ = ' ';
    p = Put(p, end, f.V2);
    *p++ = ' ';
    p = Put(p, end, f.V3);
    *p++ = ' ';
    p = EndLine(Put(p, end, f.V4));
  }
  length = static_cast<std::size_t>(p - buffer.data());
}

// A temporary file beside the target, written, flushed to the disk, closed, renamed over it.
bool WriteDurably(const std::string& path, const char* data, std::size_t size) {
  const std::string temp = path + ".tmp";
  // O_EXCL makes the open fail if the temporary file already exists; the rename below frees the
  // name again for the next save.
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && size > 0) {
    const ssize_t n = write(fd, data, size);
    ok = n > 0;
    if (ok) {
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  // fsync and close stand left of `ok`, so both run even after a failed write. The sync comes
  // before the rename so that the target's name is not given to bytes still waiting to reach the
  // disk.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  return ok && rename(temp.c_str(), path.c_str()) == 0;
}

// ---- the benchmarks ----

void Load(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  ScratchFolder folder;
  const std::string path = folder.File("object.wox");
  if (!folder.ok() || !WriteBytes(path, BenchObjectFile(size)))
    return state.SkipWithError("cannot write the object file");

  WireObject object;
  Numbers numbers;
  object.Create();
  // This untimed pass shows that both readers get the same numbers, so the pair compares equal
  // work, and it touches the tables of both before timing starts.
  if (!LoadObjectFile(object, path) || !ReadDirect(path, numbers) || !SameNumbers(object, numbers))
    return state.SkipWithError("the reader and the direct reading differ");

  PairTimer timer;
  bool ok = true;
  for (auto _ : state) {
    // Valid and empty, as the open command hands it over; its tables stay warm in the cache
    // like the direct reader's arrays.
    object.VertexCount = 0;
    object.FaceCount = 0;
    // With the call left of `ok`, each load still runs after an earlier failure, while the failure
    // stays recorded until the loop ends.
    timer.Run([&] { ok = LoadObjectFile(object, path) && ok; },
              [&] { ok = ReadDirect(path, numbers) && ok; });
    // Makes the compiler treat the direct reader's numbers as used, since the loop itself never
    // looks at them.
    benchmark::DoNotOptimize(numbers.vertices.data());
  }
  if (!ok) return state.SkipWithError("a load failed");
  timer.Report(state, 1.5, size);
}

void Save(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  ScratchFolder folder;
  if (!folder.ok()) return state.SkipWithError("cannot make a scratch folder");
  // Two targets, so each side replaces its own file and has its own temporary name.
  const std::string programPath = folder.File("program.wox");
  const std::string directPath = folder.File("direct.wox");

  WireObject object;
  MakeBenchObject(object, size);
  // Allows 80 bytes for a vertex line and a face line together, plus 64 for the header: 8064 bytes
  // at size 100. A face line takes at most 25, four numbers of five digits with blanks and line
  // end, leaving 55 for the vertex.
  std::vector<char> buffer(64 + static_cast<std::size_t>(size) * 80);
  std::size_t length = 0;
  FormatDirect(object, buffer, length);
  // The bytes must match exactly before timing, or the two sides would be formatting different
  // files.
  if (std::string(buffer.data(), length) != FormatObjectFile(object))
    return state.SkipWithError("the writer and the direct formatting differ");

  PairTimer timer;
  bool ok = true;
  for (auto _ : state) {
    timer.Run([&] { ok = SaveObjectFile(object, programPath) && ok; },
              [&] {
                // Formatted anew in each iteration, because the program's save is timed with its
                // formatting included.
                FormatDirect(object, buffer, length);
                ok = WriteDurably(directPath, buffer.data(), length) && ok;
              });
  }
  if (!ok) return state.SkipWithError("a save failed");
  timer.Report(state, 1.5, size);
}

}  // namespace

void RegisterFileBenchmarks() {
  auto* load = benchmark::RegisterBenchmark("load", Load);
  auto* save = benchmark::RegisterBenchmark("save", Save);
  // Each Arg adds a separate run, whose size Load and Save read back through state.range(0).
  for (int size : kBenchSizes) {
    load->Arg(size);
    save->Arg(size);
  }
  // Keeps each size of save running until at least two seconds have been measured.
  save->MinTime(2.0);
}
