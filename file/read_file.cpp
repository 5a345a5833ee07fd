/*
 * Opens a path, checks through the open descriptor that it is a regular file, and reads it in
 * chunks of 64 KiB into a string up to a byte limit. The result starts as NotFound and turns Ok
 * just before the reading, so the early returns set no more than the errno. The descriptor object
 * closes the file on each way out.
 */
#include "file/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor number twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
  FileBytes result;
  // Without O_NONBLOCK a FIFO with no writer would hold the open for ever.
  const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = S_ISDIR(st.st_mode) ? EISDIR : 0;
    return result;
  }
  if (fcntl(fd.get(), F_SETFL, 0) != 0) {  // from here on a plain read
    result.error = errno;
    return result;
  }

  result.status = FileBytes::Ok;
  if (st.st_size > 0)
    result.bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit) + 1);
  char chunk[65536];
  for (;;) {
    // One byte beyond the limit tells whether the file goes on; no more is read.
    const std::size_t left = limit - result.bytes.size();
    // With a limit of 10 and 10 bytes already held, left is 0 and one byte is asked for: a return
    // of 0 means the file ends exactly at the limit, 1 that it goes on.
    const ssize_t n = read(fd.get(), chunk, left < sizeof chunk ? left + 1 : sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = FileBytes::Failed;
      result.error = errno;
      result.bytes.clear();
      return result;
    }
    if (n == 0) return result;
    const std::size_t room = limit - result.bytes.size();
    if (static_cast<std::size_t>(n) > room) {
      result.bytes.append(chunk, room);
      result.complete = false;
      return result;
    }
    result.bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string FailureReason(const FileBytes& file) {
  return file.error != 0 ? std::generic_category().message(file.error) : "Not a regular file";
}
