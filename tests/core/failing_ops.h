#pragma once
// The real file steps, except that chosen calls fail: the nth call of a step fails with a
// chosen errno. Writes go out at most `chunk` bytes at a time, so a file takes several
// writes. What the system says of the file that is there can be changed too.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "file/file_ops.h"

class FailingOps : public FileOps {
 public:
  struct Fault {
    std::string step;
    int nth;
    int error;
  };

  FailingOps() = default;
  FailingOps(std::string step, int nth, int error) {
    faults.push_back({std::move(step), nth, error});
  }

  int Inspect(const std::string& path, FileTarget& target) override {
    if (const int error = Fails("inspect")) return error;
    const int error = FileOps::Inspect(path, target);
    if (change) change(target);
    return error;
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    if (const int error = Fails("create")) return error;
    const int error = FileOps::CreateExclusive(path, fd);
    if (error == 0) {
      temps.push_back(path);
      ++opened;
    }
    return error;
  }
  int OpenExisting(const std::string& path, int& fd) override {
    if (const int error = Fails("open")) return error;
    const int error = FileOps::OpenExisting(path, fd);
    if (error == 0) ++opened;
    return error;
  }
  int ReadAll(const std::string& path, std::string& content) override {
    if (const int error = Fails("read")) return error;
    return FileOps::ReadAll(path, content);
  }
  int SetMode(int fd, mode_t mode) override {
    if (const int error = Fails("mode")) return error;
    return FileOps::SetMode(fd, mode);
  }
  int SetOwner(int fd, uid_t owner, gid_t group) override {
    if (const int error = Fails("owner")) return error;
    return FileOps::SetOwner(fd, owner, group);
  }
  int Truncate(int fd) override {
    if (const int error = Fails("truncate")) return error;
    return FileOps::Truncate(fd);
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    if (const int error = Fails("write")) return error;
    return FileOps::Write(fd, data, std::min(size, chunk), written);
  }
  int StartWriteback(int fd) override {
    if (const int error = Fails("writeback")) return error;
    return FileOps::StartWriteback(fd);
  }
  int Sync(int fd) override {
    if (const int error = Fails("sync")) return error;
    return FileOps::Sync(fd);
  }
  int Close(int fd) override {
    const int error = FileOps::Close(fd);  // the descriptor is gone either way
    ++closes;
    if (const int fault = Fails("close")) return fault;
    return error;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (const int error = Fails("rename")) return error;
    return FileOps::Rename(from, to);
  }
  int MakeFolder(const std::string& path) override {
    if (const int error = Fails("folder")) return error;
    return FileOps::MakeFolder(path);
  }
  std::string CacheFolder() override { return cache.empty() ? FileOps::CacheFolder() : cache; }

  std::vector<Fault> faults;
  std::function<void(FileTarget&)> change;  // applied to what Inspect found
  std::string cache;                        // the cache folder, when not the real one
  std::size_t chunk = 20;
  std::vector<std::string> temps;  // every file it created
  int opened = 0;                  // descriptors it opened
  int closes = 0;

 private:
  int Fails(const std::string& step) {
    const int n = ++seen_[step];
    for (const Fault& f : faults)
      if (f.step == step && f.nth == n) return f.error;
    return 0;
  }

  std::map<std::string, int> seen_;
};

// One row of a table of faults: the nth call of `step` fails with `error`, and the save's
// box gives `reason`.
struct FaultCase {
  const char* step;
  int nth;
  int error;
  const char* reason;
};

inline void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.step << " " << c.nth; }
