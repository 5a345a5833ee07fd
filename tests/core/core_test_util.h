#pragma once
// What the core suites share: comparing slots and boxes, and files in a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "support/scripted_services.h"

inline bool operator==(const Vertex& a, const Vertex& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}
inline bool operator==(const Face& a, const Face& b) {
  return a.V1 == b.V1 && a.V2 == b.V2 && a.V3 == b.V3 && a.V4 == b.V4;
}
inline std::ostream& operator<<(std::ostream& os, const Vertex& v) {
  return os << "(" << v.X << ", " << v.Y << ", " << v.Z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Face& f) {
  return os << "[" << f.V1 << " " << f.V2 << " " << f.V3 << " " << f.V4 << "]";
}

inline bool operator==(const BoxRecord& a, const BoxRecord& b) {
  return a.owner == b.owner && a.text == b.text && a.caption == b.caption && a.flags == b.flags;
}
inline std::ostream& operator<<(std::ostream& os, const BoxRecord& b) {
  return os << "{owner " << b.owner << ", \"" << b.text << "\", \"" << b.caption << "\", "
            << b.flags << "}";
}

inline const BoxRecord kParamErrorBox{nullptr, "Ошибка задания параметров", "Voxtrel error", 16};

inline BoxRecord LoadBox(std::string text) {
  return {nullptr, std::move(text), "Error loading file", 16};
}

inline BoxRecord SaveBox(const std::string& path, const std::string& reason) {
  return {nullptr, "Cannot save \"" + path + "\": " + reason, "Error saving file", 16};
}

// Slots 1 to the count of each table.
inline std::vector<Vertex> VerticesOf(const WireObject& o) {
  if (!o.Valid) return {};
  return {o.Vertices.get(), o.Vertices.get() + o.VertexCount};
}
inline std::vector<Face> FacesOf(const WireObject& o) {
  if (!o.Valid) return {};
  return {o.Faces.get(), o.Faces.get() + o.FaceCount};
}

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string name = (std::filesystem::temp_directory_path() / "voxtrel-core-XXXXXX").string();
    path_ = mkdtemp(name.data()) ? name : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string DataFile(const std::string& name) {
  return std::string(VOXTREL_TEST_DATA) + "/" + name;
}
