#pragma once
// The first reduction of a mesh made in slabs side by side.
#include <cstddef>
#include <span>
#include <vector>

#include "interchange/passes/imported_mesh.h"

struct SlabReduced {
  std::vector<unsigned> indices;  // in the numbering of the positions given
  float error = 0;                // the largest of the slabs', relative to the whole's scale
  bool ok = false;  // false when a slab could not come near its share or could not be made
};

// The triangles cut across the axis they spread most along into slabs of equal count, each
// simplified toward its share of `target` with its borders held, so that the slabs still meet
// where they were cut, on up to `threads` threads. The slabs are the same for any number of
// threads, and so is what they make.
SlabReduced ReduceInSlabs(std::span<const MeshPosition> positions,
                          std::span<const unsigned> indices, std::size_t target,
                          std::size_t threads);
