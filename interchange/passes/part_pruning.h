#pragma once
// A model of many separate parts made light enough by leaving out the parts too small to
// show, so that the faces go to the parts that do.
#include <cstddef>
#include <span>
#include <vector>

#include "interchange/passes/imported_mesh.h"

// What is left to simplify of a model.
struct KeptParts {
  std::vector<unsigned> indices;  // the triangles kept; empty when the model's own are kept
  // The positions they use, where surfaces were taken apart (SplitSheets); empty when the
  // model's own.
  std::vector<MeshPosition> positions;
  std::size_t parts = 1;          // the model's parts: triangles joined by shared corners
  std::size_t kept = 1;
  // How far at most the surface of a part left out is from a kept corner, as a share of the
  // model's largest side.
  double deviation = 0;
  // Of a model of several parts larger than four times the `near` asked for: the triangles kept,
  // simplified toward `near` with borders free, on the same positions as `indices`, and the
  // simplifier's error; empty otherwise, or where the simplifier stopped well short of it.
  std::vector<unsigned> near;
  float nearError = 0;
};

// The triangles `indices` to simplify toward `triangles` triangles on at most `vertices`
// corners: those with fewer than three distinct corners taken out, the cracks between pieces
// closed (WeldBorderCracks, within a ten-thousandth of the largest side), surfaces that meet
// along an edge of more than two triangles taken apart there (SplitSheets), and, of a model of
// several parts, each triangle drawn twice kept once and, where what the simplifier makes of all
// the parts at the least (each as far as it goes, borders free) would take more than half of
// the triangles or the corners, only the largest parts (by the diagonal of their box) kept that
// together take no more; the largest is always kept. The parts' least is taken from `near`
// where that is made.
KeptParts KeepLargestParts(std::span<const MeshPosition> positions,
                           std::span<const unsigned> indices, std::size_t triangles,
                           std::size_t vertices, std::size_t near = 0);
