#pragma once
// Making a model that is too large for an object lighter until it fits.
#include <cstddef>

struct ImportedMesh;

// The most vertices and faces the simplified mesh may need.
struct FitLimits {
  std::size_t vertices;
  std::size_t faces;
};

struct Simplified {
  bool fits = false;
  double deviation = 0;  // the largest, as a fraction of the model's largest side
};

// How many faces `mesh` makes as an object: a triangle or a quad one, a larger polygon fanned.
std::size_t ObjectFaceCount(const ImportedMesh& mesh);
// Whether `mesh` as an object stays within `limits`.
bool FitsLimits(const ImportedMesh& mesh, const FitLimits& limits);

// Makes `out` the simplified `mesh` with the most faces that fits `limits` once its triangles
// are paired (when `pair`), borders kept in place where the simplifier can, no triangle left
// without three distinct corners or twice, and the kept vertices then moved onto the model's
// surface. When nothing fits, `out` is left as it was and `fits` is false. `progress`, when
// given, is told the share of the work done (0 to 1) and may answer false to stop; `out`
// then stays too.
Simplified SimplifyToFit(const ImportedMesh& mesh, ImportedMesh& out, const FitLimits& limits,
                         bool pair,
                         bool (*progress)(void* context, double done) = nullptr,
                         void* context = nullptr);
