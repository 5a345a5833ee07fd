/*
 * Lays rings of ten vertices around a circle and joins neighbouring rings with quads. Vertices are
 * added ring by ring, and VertexNumber relies on that order to find the corners. BenchObjectFile
 * formats the same object.
 */
#include "bench_object.h"

#include <cmath>
#include <numbers>

#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

constexpr int kRingSize = 10;          // vertices around the tube
constexpr double kRingSpacing = 12.0;  // along the tube's centre line
constexpr double kTubeRadius = 10.0;

std::uint16_t VertexNumber(int ring, int around, int rings) {
  // Numbers start at 1, and the remainders close the tube: with 10 rings, ring 10 at place 10 is
  // vertex 1.
  return static_cast<std::uint16_t>((ring % rings) * kRingSize + around % kRingSize + 1);
}

}  // namespace

void MakeBenchObject(WireObject& object, int size) {
  object.Release();
  object.Create();
  const int rings = size / kRingSize;
  // The rings' spacing sets the circumference: 130 rings give 1560 / 2 pi, about 248.
  const double radius = rings * kRingSpacing / (2 * std::numbers::pi);
  for (int k = 0; k < rings; ++k) {
    const double theta = 2 * std::numbers::pi * k / rings;
    for (int j = 0; j < kRingSize; ++j) {
      const double phi = 2 * std::numbers::pi * j / kRingSize;
      const double r = radius + kTubeRadius * std::cos(phi);
      object.AddVertex(r * std::cos(theta), r * std::sin(theta), kTubeRadius * std::sin(phi));
    }
  }
  for (int k = 0; k < rings; ++k)
    for (int j = 0; j < kRingSize; ++j)
      object.AddFace(VertexNumber(k, j, rings), VertexNumber(k + 1, j, rings),
                     VertexNumber(k + 1, j + 1, rings), VertexNumber(k, j + 1, rings));
}

std::string BenchObjectFile(int size) {
  WireObject object;
  MakeBenchObject(object, size);
  return FormatObjectFile(object);
}
