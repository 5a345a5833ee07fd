#pragma once
// What suites share to compare the object and the boxes shown: equality and printing of
// slots and boxes, the slots in use, the parameter error box, and a known square.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "model/wire_object.h"
#include "support/scripted_services.h"

inline bool operator==(const Vertex& a, const Vertex& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}
inline bool operator==(const Face& a, const Face& b) {
  return a.V1 == b.V1 && a.V2 == b.V2 && a.V3 == b.V3 && a.V4 == b.V4;
}
inline void PrintTo(const Vertex& v, std::ostream* os) {
  *os << "(" << v.X << ", " << v.Y << ", " << v.Z << ")";
}
inline void PrintTo(const Face& f, std::ostream* os) {
  *os << "[" << f.V1 << " " << f.V2 << " " << f.V3 << " " << f.V4 << "]";
}

inline bool operator==(const BoxRecord& a, const BoxRecord& b) {
  return a.owner == b.owner && a.text == b.text && a.caption == b.caption && a.flags == b.flags;
}
inline void PrintTo(const BoxRecord& b, std::ostream* os) {
  *os << "{owner " << b.owner << ", \"" << b.text << "\", \"" << b.caption << "\", " << b.flags
      << "}";
}

inline const BoxRecord kParamErrorBox{nullptr, "Ошибка задания параметров", "Voxtrel error", 16};

// Slots 1 to the count of each table.
inline std::vector<Vertex> VerticesOf(const WireObject& o) {
  if (!o.Valid) return {};
  return {o.Vertices.get(), o.Vertices.get() + o.VertexCount};
}
inline std::vector<Face> FacesOf(const WireObject& o) {
  if (!o.Valid) return {};
  return {o.Faces.get(), o.Faces.get() + o.FaceCount};
}

// Makes `o` the square of tests/data/square.wox: four corners in the plane Z = 0, one face.
// They project to (320, 240), (233, 290), (320, 340) and (406, 290).
inline void MakeSquare(WireObject& o) {
  o.Release();
  o.Create();
  o.AddVertex(0, 0, 0);
  o.AddVertex(100, 0, 0);
  o.AddVertex(100, 100, 0);
  o.AddVertex(0, 100, 0);
  o.AddFace(1, 2, 3, 4);
}

inline WireObject Square() {
  WireObject o;
  MakeSquare(o);
  return o;
}
