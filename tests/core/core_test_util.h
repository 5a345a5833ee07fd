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
#include "support/scratch_dir.h"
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

// The square of tests/data/square.wox: four corners in the plane Z = 0 and one face.
inline WireObject Square() {
  WireObject o;
  o.Create();
  o.AddVertex(0, 0, 0);
  o.AddVertex(100, 0, 0);
  o.AddVertex(100, 100, 0);
  o.AddVertex(0, 100, 0);
  o.AddFace(1, 2, 3, 4);
  return o;
}

inline std::string DataFile(const std::string& name) {
  return std::string(VOXTREL_TEST_DATA) + "/" + name;
}
