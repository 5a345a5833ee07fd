#pragma once
// Making a model that is too large for an object lighter until it fits.
#include <cstddef>
#include <memory>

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
//
// `memory`, when given, keeps what a call prepared before its search (the mesh turned one way,
// its cracks closed and parts too small to show left out, a large model brought near the sizes
// searched) for the limits it was given; a later call on the same `mesh`, still there, with the
// same `pair` and limits each within a fiftieth of those, searches from that.
class SimplifyMemory {
 public:
  SimplifyMemory();
  ~SimplifyMemory();
  struct Prepared;
  std::unique_ptr<Prepared> prepared;
};
Simplified SimplifyToFit(const ImportedMesh& mesh, ImportedMesh& out, const FitLimits& limits,
                         bool pair,
                         bool (*progress)(void* context, double done) = nullptr,
                         void* context = nullptr, SimplifyMemory* memory = nullptr);
