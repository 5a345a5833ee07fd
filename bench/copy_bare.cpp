// The least a conversion of a file does as a process of its own: it reads INPUT, and writes
// the bytes of MADE (the output made beforehand) to OUTPUT as the exporter writes its files: a
// temporary file beside it, synced, renamed over it. Links with nothing of the program's.
// Usage: voxtrel_bench_copy_bare INPUT MADE OUTPUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool ReadWhole(const char* path, std::string& bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  bytes.resize(ok ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  close(fd);
  return ok;
}

bool WriteReplacing(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string input, made;
  if (!ReadWhole(argv[1], input) || !ReadWhole(argv[2], made)) return 1;
  return WriteReplacing(argv[3], made) ? 0 : 3;
}
