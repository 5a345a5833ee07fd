// voxtrel-export as it is, except that its first write of a file's bytes waits until the test
// lets it go: it opens the FIFO that VOXTREL_HOLD_FIFO names and reads it to its end first. A
// test holds the write end open, finds the write's temporary file, and sends its signal.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "file/file_ops.h"
#include "tools/export/exporter_main.h"

namespace {

class HeldWrite final : public FileOps {
 public:
  explicit HeldWrite(const char* fifo) : fifo_(fifo ? fifo : "") {}
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    if (!fifo_.empty()) {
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
};

}  // namespace

int main(int argc, char** argv) {
  HeldWrite ops(std::getenv("VOXTREL_HOLD_FIFO"));
  StandInForRealFileOps(&ops);
  return ExporterMain(argc, argv);
}
