#pragma once
// The object: a table of vertices and a table of faces, both of fixed capacity, numbered
// from 1. Slot N of a table is element N - 1 of its array.
#include <cstdint>
#include <memory>
#include <string>

#include "model/projection.h"

class DeviceContext;

inline constexpr int MaxVertices = 1300;
inline constexpr int MaxFaces = 1300;

struct Vertex {
  double X = 0, Y = 0, Z = 0;
};

struct Face {
  std::uint16_t V1 = 0, V2 = 0, V3 = 0, V4 = 0;  // drawn V1, V2, V3, V4 and back to V1
};

struct WireObject {
  std::uint16_t VertexCount = 0;
  std::uint16_t FaceCount = 0;
  bool Valid = false;
  std::unique_ptr<Vertex[]> Vertices;  // MaxVertices slots while Valid
  std::unique_ptr<Face[]> Faces;       // MaxFaces slots while Valid
  ProjectProc Project = nullptr;

  WireObject() = default;
  WireObject(const WireObject&) = delete;
  WireObject& operator=(const WireObject&) = delete;
  // A moved-from object owns no tables and is left not valid, with counts 0.
  WireObject(WireObject&& other) noexcept;
  WireObject& operator=(WireObject&& other) noexcept;

  // Counts 0, zero-filled tables, IsoProject; the object becomes valid.
  void Create();
  // Frees the tables; does nothing when not valid.
  void Release();

  // Every operation below does nothing while the object is not valid, except that both
  // deletions then report the parameter error. Numbers outside 1 to the capacity do nothing.
  // Refused with ReportParamError when full or when a coordinate is not finite.
  void AddVertex(double X, double Y, double Z);
  void GetVertex(std::uint16_t N, double& X, double& Y, double& Z) const;
  void SetVertex(double X, double Y, double Z, std::uint16_t N);
  void DeleteVertex(std::uint16_t N);  // N outside 1 to VertexCount: ReportParamError
  void AddFace(std::uint16_t V1, std::uint16_t V2, std::uint16_t V3, std::uint16_t V4);
  void SetFace(std::uint16_t V1, std::uint16_t V2, std::uint16_t V3, std::uint16_t V4,
               std::uint16_t N);
  void DeleteFace(std::uint16_t N);  // N outside 1 to FaceCount: ReportParamError

  // Draws face N (1 to FaceCount) as its closed outline, with the selected pen.
  void DrawFace(DeviceContext& dc, double dX, double dY, double dZ, std::uint16_t N) const;
  // Draws faces 1 to FaceCount in ascending order.
  void DrawAll(DeviceContext& dc, double dX, double dY, double dZ) const;

  // Turns the vertices in slots 1 to VertexCount with RotatePoint.
  void RotateAll(double aX, double aY, double aZ);
};

// Makes `copy` exactly `source`: valid or not, every slot of both tables (also those above
// the counts, so that the copy draws and saves as the source does), the counts, the projection.
void CopyObject(const WireObject& source, WireObject& copy);

// The object that every command edits, saves, loads and draws. Not valid at start.
extern WireObject CurrentObject;

// Shows "Ошибка задания параметров", caption "Voxtrel error", stop icon, no owner.
void ReportParamError();
