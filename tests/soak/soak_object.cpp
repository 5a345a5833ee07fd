#include "soak_object.h"

#include <cstdint>

#include "model/wire_object.h"

namespace {
constexpr int kColumns = 36;
// Upper-left corners n of the quads n, n + 1, n + kColumns + 1, n + kColumns: all below 1000.
constexpr int kCorners = 999 - kColumns - 1;
}  // namespace

void MakeSoakObject(WireObject& object) {
  object.Release();
  object.Create();
  for (int i = 0; i < MaxVertices; ++i) object.AddVertex(i % kColumns, i / kColumns, (i * 7) % 10);
  for (int f = 0; f < MaxFaces; ++f) {
    const int n = f % kCorners + 1;
    object.AddFace(static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n + 1),
                   static_cast<std::uint16_t>(n + kColumns + 1),
                   static_cast<std::uint16_t>(n + kColumns));
  }
}
