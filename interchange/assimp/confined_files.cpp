#include "interchange/assimp/confined_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A file opened for reading, read through a buffer of its own straight from the descriptor
// (no stdio stream, whose setup costs calls of its own); a read larger than the buffer goes
// straight to the file.
class ReadStream final : public Assimp::IOStream {
 public:
  ReadStream(int fd, std::size_t size) : fd_(fd), size_(size) {}
  ~ReadStream() override { close(fd_); }
  ReadStream(const ReadStream&) = delete;
  ReadStream& operator=(const ReadStream&) = delete;

  size_t Read(void* buffer, size_t size, size_t count) override {
    if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
    const std::size_t want = size * count;
    std::size_t got = 0;
    auto* out = static_cast<char*>(buffer);
    while (got < want) {
      if (at_ >= bufferStart_ && at_ < bufferStart_ + static_cast<off_t>(bufferFill_)) {
        const std::size_t from = static_cast<std::size_t>(at_ - bufferStart_);
        const std::size_t n = std::min(want - got, bufferFill_ - from);
        std::memcpy(out + got, buffer_ + from, n);
        got += n;
        at_ += static_cast<off_t>(n);
        continue;
      }
      const bool direct = want - got >= sizeof buffer_;
      const ssize_t n = direct ? ReadAt(out + got, want - got) : ReadAt(buffer_, sizeof buffer_);
      if (n <= 0) break;
      if (direct) {
        got += static_cast<std::size_t>(n);
        at_ += n;
      } else {
        bufferStart_ = at_;
        bufferFill_ = static_cast<std::size_t>(n);
      }
    }
    // Whole items only, as fread counts them; the place stays after every byte taken.
    return got / size;
  }
  size_t Write(const void*, size_t, size_t) override { return 0; }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    // As the importer's own streams take it: an offset from the current place may go back.
    const off_t base = origin == aiOrigin_SET ? 0
                       : origin == aiOrigin_CUR ? at_
                                                : static_cast<off_t>(size_);
    const off_t to = base + static_cast<off_t>(offset);
    if (to < 0) return aiReturn_FAILURE;
    at_ = to;
    return aiReturn_SUCCESS;
  }
  size_t Tell() const override { return static_cast<size_t>(at_); }
  size_t FileSize() const override { return size_; }
  void Flush() override {}

 private:
  ssize_t ReadAt(char* into, std::size_t bytes) {
    ssize_t n;
    do n = pread(fd_, into, bytes, at_);
    while (n < 0 && errno == EINTR);
    return n;
  }

  int fd_;
  std::size_t size_;
  off_t at_ = 0;
  off_t bufferStart_ = 0;
  std::size_t bufferFill_ = 0;
  char buffer_[1 << 16];
};

std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool Regular(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ConfinedFiles::ConfinedFiles(const std::string& input)
    : input_(input),
      named_(input.substr(0, input.rfind('/') + 1)),
      namedFolder_(LexicalPath(named_.empty() ? "." : named_)),
      namedInput_(LexicalPath(input)) {
  if (namedFolder_.back() != '/') namedFolder_ += '/';
}

const ModelFolder& ConfinedFiles::Resolution() const {
  // Only a file beside the input needs the folder's links followed.
  if (!folder_) folder_ = FolderOfModel(input_);
  return *folder_;
}

ConfinedFiles::Verdict ConfinedFiles::Judge(const std::string& file, std::string& resolved) const {
  // A URI (file://...) is no name of a file beside the model, whatever a reader makes of it.
  if (file.find("://") != std::string::npos) return Verdict::Outside;
  // A reader puts the model's folder before the name it holds, an absolute one too.
  if (!named_.empty() && file.size() > named_.size() &&
      file.compare(0, named_.size(), named_) == 0 && file[named_.size()] == '/' &&
      !InFolder(LexicalPath(file.substr(named_.size())), namedFolder_))
    return Verdict::Outside;
  const std::string lexical = LexicalPath(file);
  if (lexical != namedInput_ && !InFolder(lexical, namedFolder_)) return Verdict::Outside;
  // The input by the very name it was given is read wherever its links lead, as it always was.
  if (file == input_) {
    resolved = file;
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return Verdict::Missing;
    return S_ISREG(st.st_mode) ? Verdict::Inside : Verdict::NotRegular;
  }
  // Links are followed: one in the folder may point anywhere.
  const ModelFolder& folder = Resolution();
  resolved = Resolved(file);
  if (resolved.empty()) return Verdict::Missing;
  if (resolved != folder.input && !InFolder(resolved, folder.resolved)) return Verdict::Outside;
  return Regular(resolved) ? Verdict::Inside : Verdict::NotRegular;
}

void ConfinedFiles::Refuse(Verdict verdict, const std::string& file) {
  if (refusal_) return;
  // The name as the model wrote it, where the reader put the model's folder before it.
  std::string name = file;
  if (!named_.empty() && name.rfind(named_, 0) == 0) name.erase(0, named_.size());
  refusal_ = std::string(verdict == Verdict::NotRegular ? kNotRegularFile : kOutsideFolder) + name;
}

bool ConfinedFiles::Exists(const char* file) const {
  if (!file) return false;
  std::string resolved;
  // A look whether a file is there is no read: what is outside is only not there.
  return Judge(file, resolved) == Verdict::Inside;
}

Assimp::IOStream* ConfinedFiles::Open(const char* file, const char* mode) {
  if (!file || !mode || std::strpbrk(mode, "wa+")) return nullptr;
  std::string resolved;
  const Verdict verdict = Judge(file, resolved);
  if (verdict == Verdict::Outside || verdict == Verdict::NotRegular) Refuse(verdict, file);
  if (verdict != Verdict::Inside) return nullptr;
  // The name judged has no links left; one put in its place since is not followed. The input
  // is opened by its own name, links and all.
  const int follow = file == input_ ? 0 : O_NOFOLLOW;
  const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | follow);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  return new ReadStream(fd, static_cast<std::size_t>(st.st_size));
}

void ConfinedFiles::Close(Assimp::IOStream* stream) { delete stream; }
