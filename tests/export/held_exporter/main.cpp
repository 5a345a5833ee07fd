// voxtrel-export as it is, except that one write of a file's bytes waits until the test lets
// it go: the first write to the Nth file made (VOXTREL_HOLD_FILE, 1 unless given) opens the
// FIFO that VOXTREL_HOLD_FIFO names and reads it to its end first. A test holds the write end
// open, finds the write's temporary files, and sends its signal.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "file/file_ops.h"
#include "tools/export/exporter_main.h"

namespace {

class HeldWrite final : public FileOps {
 public:
  HeldWrite(const char* fifo, const char* file)
      : fifo_(fifo ? fifo : ""), file_(file ? std::atoi(file) : 1) {}
  int CreateExclusive(const std::string& path, int& fd) override {
    const int error = FileOps::CreateExclusive(path, fd);
    if (error == 0 && ++files_ == file_) heldFd_ = fd;
    return error;
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    if (!fifo_.empty() && fd == heldFd_) {
      const int held = open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
      char byte;
      while (held >= 0 && read(held, &byte, 1) > 0) {
      }
      if (held >= 0) close(held);
      fifo_.clear();
    }
    return FileOps::Write(fd, data, size, written);
  }

 private:
  std::string fifo_;
  int file_;
  int files_ = 0, heldFd_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  HeldWrite ops(std::getenv("VOXTREL_HOLD_FIFO"), std::getenv("VOXTREL_HOLD_FILE"));
  StandInForRealFileOps(&ops);
  return ExporterMain(argc, argv);
}
