// A stand-in for the import program that ends as the first word of its file says: the ways
// the real one may end on a file that breaks the importer, on purpose.
//   fake-importer ... -- FILE
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "interchange/import_answer.h"

namespace {

void Write(const std::string& bytes) {
  if (write(STDOUT_FILENO, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) _exit(9);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  unsigned long cpuSeconds = 60;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--cpu-seconds") == 0) cpuSeconds = std::strtoul(argv[i + 1], nullptr, 10);
  std::string word;
  std::ifstream(argv[argc - 1]) >> word;
  ImportedMesh triangle;
  triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle.corners = {0, 1, 2};
  triangle.polygonSizes = {3};
  if (word == "mesh") Write(EncodeMesh(triangle));
  if (word == "abort") abort();
  if (word == "segv") raise(SIGSEGV);
  if (word == "status") return 7;
  if (word == "garbage") Write("not an answer");
  if (word == "short") Write(EncodeMesh(triangle).substr(0, 30));
  if (word == "long") Write(EncodeRefusal("no") + "!");
  if (word == "closed") close(STDOUT_FILENO);
  if (word == "sleep" || word == "closed") pause();
  if (word == "spin") {
    const rlimit limit{cpuSeconds, cpuSeconds + 5};
    setrlimit(RLIMIT_CPU, &limit);
    for (;;) asm volatile("");
  }
  return 0;
}
