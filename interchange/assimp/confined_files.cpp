#include "interchange/assimp/confined_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A file opened for reading, buffered as the importer's own streams are.
class ReadStream final : public Assimp::IOStream {
 public:
  ReadStream(std::FILE* file, std::size_t size) : file_(file), size_(size) {}
  ~ReadStream() override { std::fclose(file_); }
  ReadStream(const ReadStream&) = delete;
  ReadStream& operator=(const ReadStream&) = delete;

  size_t Read(void* buffer, size_t size, size_t count) override {
    return size == 0 || count == 0 ? 0 : std::fread(buffer, size, count, file_);
  }
  size_t Write(const void*, size_t, size_t) override { return 0; }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    const int whence = origin == aiOrigin_SET ? SEEK_SET : origin == aiOrigin_CUR ? SEEK_CUR
                                                                                   : SEEK_END;
    // As the importer's own streams take it: an offset from the current place may go back.
    return fseeko(file_, static_cast<off_t>(offset), whence) == 0 ? aiReturn_SUCCESS
                                                                   : aiReturn_FAILURE;
  }
  size_t Tell() const override {
    const off_t at = ftello(file_);
    return at < 0 ? 0 : static_cast<size_t>(at);
  }
  size_t FileSize() const override { return size_; }
  void Flush() override {}

 private:
  std::FILE* file_;
  std::size_t size_;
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
    : folder_(FolderOfModel(input)),
      namedFolder_(LexicalPath(folder_.named.empty() ? "." : folder_.named)),
      namedInput_(LexicalPath(input)) {
  if (namedFolder_.back() != '/') namedFolder_ += '/';
}

ConfinedFiles::Verdict ConfinedFiles::Judge(const std::string& file, std::string& resolved) const {
  // A URI (file://...) is no name of a file beside the model, whatever a reader makes of it.
  if (file.find("://") != std::string::npos) return Verdict::Outside;
  // A reader puts the model's folder before the name it holds, an absolute one too.
  const std::string& named = folder_.named;
  if (!named.empty() && file.size() > named.size() && file.compare(0, named.size(), named) == 0 &&
      file[named.size()] == '/' && !InFolder(LexicalPath(file.substr(named.size())), namedFolder_))
    return Verdict::Outside;
  const std::string lexical = LexicalPath(file);
  if (lexical != namedInput_ && !InFolder(lexical, namedFolder_)) return Verdict::Outside;
  // Links are followed: one in the folder may point anywhere.
  resolved = Resolved(file);
  if (resolved.empty()) return Verdict::Missing;
  if (resolved != folder_.input && !InFolder(resolved, folder_.resolved)) return Verdict::Outside;
  return Regular(resolved) ? Verdict::Inside : Verdict::NotRegular;
}

void ConfinedFiles::Refuse(Verdict verdict, const std::string& file) {
  if (refusal_) return;
  // The name as the model wrote it, where the reader put the model's folder before it.
  std::string name = file;
  if (!folder_.named.empty() && name.rfind(folder_.named, 0) == 0)
    name.erase(0, folder_.named.size());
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
  // The name judged has no links left; one put in its place since is not followed.
  const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::FILE* stream = nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(stream = fdopen(fd, "rb"))) {
    close(fd);
    return nullptr;
  }
  return new ReadStream(stream, static_cast<std::size_t>(st.st_size));
}

void ConfinedFiles::Close(Assimp::IOStream* stream) { delete stream; }
