#include "interchange/assimp/memory_files.h"

#include <assimp/IOStream.hpp>
#include <cstring>

namespace {

// One file being written: a buffer with a position, as a file written and sought in; a seek
// past the end and a write there leave zeros between, as in a file.
class MemoryStream final : public Assimp::IOStream {
 public:
  explicit MemoryStream(std::string& bytes) : bytes_(bytes) { bytes_.clear(); }

  std::size_t Read(void*, std::size_t, std::size_t) override { return 0; }
  std::size_t Write(const void* data, std::size_t size, std::size_t count) override {
    if (size == 0 || count == 0) return 0;
    const std::size_t length = size * count;
    if (bytes_.size() < at_ + length) bytes_.resize(at_ + length);
    std::memcpy(bytes_.data() + at_, data, length);
    at_ += length;
    return count;
  }
  aiReturn Seek(std::size_t offset, aiOrigin origin) override {
    std::size_t base = 0;
    if (origin == aiOrigin_CUR) base = at_;
    else if (origin == aiOrigin_END) base = bytes_.size();
    at_ = base + offset;
    return aiReturn_SUCCESS;
  }
  std::size_t Tell() const override { return at_; }
  std::size_t FileSize() const override { return bytes_.size(); }
  void Flush() override {}

 private:
  std::string& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

bool MemoryFiles::Exists(const char* path) const { return contents_->count(path) > 0; }

Assimp::IOStream* MemoryFiles::Open(const char* path, const char* mode) {
  if (!path || !mode || !std::strchr(mode, 'w')) return nullptr;
  return new MemoryStream((*contents_)[path]);
}

void MemoryFiles::Close(Assimp::IOStream* stream) { delete stream; }
