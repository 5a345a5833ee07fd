#pragma once
// Files that Assimp's writers make, kept in memory instead of on disk: the IO handler an
// Exporter writes through when its output should not touch the disk until it is complete.
#include <assimp/IOSystem.hpp>
#include <map>
#include <memory>
#include <string>

class MemoryFiles final : public Assimp::IOSystem {
 public:
  // The files written, by the path they were opened under, each complete once closed.
  using Contents = std::map<std::string, std::string>;
  explicit MemoryFiles(std::shared_ptr<Contents> contents) : contents_(std::move(contents)) {}

  bool Exists(const char* path) const override;
  char getOsSeparator() const override { return '/'; }
  // Opens for writing only ("w" in the mode); reading is refused (null).
  Assimp::IOStream* Open(const char* path, const char* mode) override;
  void Close(Assimp::IOStream* stream) override;

 private:
  std::shared_ptr<Contents> contents_;
};
