#pragma once
// The objects the benchmarks work on.
#include <string>

struct WireObject;

// The sizes measured: faces, and as many vertices.
inline constexpr int kBenchSizes[] = {100, 400, 1300};

// Makes `object` valid with `size` vertices and `size` faces (size a multiple of 10): a closed
// tube of rings of ten vertices, every face a quad of two neighbouring rings, every corner a
// valid vertex. Rings are spaced alike at every size, so each face draws about as many pixels
// whatever the size, and the whole tube stays inside a 640 x 480 client area.
void MakeBenchObject(WireObject& object, int size);

// The bytes of the object file that SaveObjectFile writes for MakeBenchObject(size).
std::string BenchObjectFile(int size);
