#include "model/wire_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Running out of memory for the tables is fatal.
template <typename Slot>
std::unique_ptr<Slot[]> NewTable(int slots) {
  std::unique_ptr<Slot[]> table(new (std::nothrow) Slot[slots]());
  if (!table) {
    std::fputs("Voxtrel: out of memory for the object tables\n", stderr);
    std::abort();
  }
  return table;
}

bool InTable(std::uint16_t n, int capacity) { return n >= 1 && n <= capacity; }

// Removes slot n of the first `count` slots: later slots move down one place and the slot
// that falls out of use keeps what it held. Returns false for a number outside 1 to count.
template <typename Slot>
bool RemoveSlot(Slot* table, std::uint16_t& count, int capacity, std::uint16_t n) {
  const int used = std::min<int>(count, capacity);
  if (n < 1 || n > used) return false;
  std::copy(table + n, table + used, table + n - 1);
  --count;
  return true;
}

}  // namespace

WireObject::WireObject(WireObject&& other) noexcept { *this = std::move(other); }

WireObject& WireObject::operator=(WireObject&& other) noexcept {
  if (this == &other) return *this;
  VertexCount = std::exchange(other.VertexCount, 0);
  FaceCount = std::exchange(other.FaceCount, 0);
  Valid = std::exchange(other.Valid, false);
  Vertices = std::move(other.Vertices);
  Faces = std::move(other.Faces);
  Project = std::exchange(other.Project, nullptr);
  return *this;
}

void WireObject::Create() {
  VertexCount = 0;
  FaceCount = 0;
  Vertices = NewTable<Vertex>(MaxVertices);
  Faces = NewTable<Face>(MaxFaces);
  Project = IsoProject;
  Valid = true;
}

void WireObject::Release() {
  if (!Valid) return;
  Valid = false;
  Vertices.reset();
  Faces.reset();
}

void WireObject::AddVertex(double X, double Y, double Z) {
  if (!Valid) return;
  // A coordinate that is not finite has no place to draw and no form in a file. The fields
  // cannot hold one and the reader refuses one; a relative add cannot reach one either (an
  // offset of three characters is below half a step of the largest double), and only the
  // rotation view's copy is ever turned. This keeps any other source from adding one.
  if (VertexCount >= MaxVertices || !std::isfinite(X) || !std::isfinite(Y) ||
      !std::isfinite(Z)) {
    ReportParamError();
    return;
  }
  Vertices[VertexCount] = Vertex{X, Y, Z};
  ++VertexCount;
}

void WireObject::GetVertex(std::uint16_t N, double& X, double& Y, double& Z) const {
  if (!Valid || !InTable(N, MaxVertices)) return;
  const Vertex& v = Vertices[N - 1];
  X = v.X;
  Y = v.Y;
  Z = v.Z;
}

void WireObject::SetVertex(double X, double Y, double Z, std::uint16_t N) {
  if (!Valid || !InTable(N, MaxVertices)) return;
  Vertices[N - 1] = Vertex{X, Y, Z};
}

void WireObject::DeleteVertex(std::uint16_t N) {
  if (!Valid || !RemoveSlot(Vertices.get(), VertexCount, MaxVertices, N)) ReportParamError();
}

void WireObject::AddFace(std::uint16_t V1, std::uint16_t V2, std::uint16_t V3, std::uint16_t V4) {
  if (!Valid) return;
  if (FaceCount >= MaxFaces) {
    ReportParamError();
    return;
  }
  Faces[FaceCount] = Face{V1, V2, V3, V4};
  ++FaceCount;
}

void WireObject::SetFace(std::uint16_t V1, std::uint16_t V2, std::uint16_t V3, std::uint16_t V4,
                         std::uint16_t N) {
  if (!Valid || !InTable(N, MaxFaces)) return;
  Faces[N - 1] = Face{V1, V2, V3, V4};
}

void WireObject::DeleteFace(std::uint16_t N) {
  if (!Valid || !RemoveSlot(Faces.get(), FaceCount, MaxFaces, N)) ReportParamError();
}

void CopyObject(const WireObject& source, WireObject& copy) {
  if (!source.Valid) {
    copy.Release();
  } else {
    if (!copy.Valid) copy.Create();
    std::copy_n(source.Vertices.get(), MaxVertices, copy.Vertices.get());
    std::copy_n(source.Faces.get(), MaxFaces, copy.Faces.get());
  }
  copy.VertexCount = source.VertexCount;
  copy.FaceCount = source.FaceCount;
  copy.Project = source.Project;
}
