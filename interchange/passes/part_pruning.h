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

// What of a model's parts does not depend on the room it is simplified into: its triangles
// cleaned and welded (see KeepLargestParts), the parts they make and their sizes.
struct FoundParts {
  bool whole = false;             // a closed surface wound one way: nothing to do
  bool changed = false;           // whether `indices` differ from the model's own
  std::vector<unsigned> indices;  // the triangles cleaned; those the parts are found in
  std::vector<MeshPosition> positions;  // as KeptParts::positions
  std::size_t parts = 1;
  std::vector<unsigned> part;     // each corner's part
  double largestSide = 0;         // of the model's box
  struct Size {
    double diagonal;              // of the part's box
    MeshPosition centre;
  };
  std::vector<Size> sizes;        // each part's
  // Of each part, the triangles and corners the simplifier leaves of it at the least, taken
  // from `indices`; made by the first ChooseParts that needs them.
  struct Least {
    std::size_t triangles = 0, corners = 0;
  };
  std::vector<Least> floors;
  std::span<const MeshPosition> At(std::span<const MeshPosition> model) const {
    return positions.empty() ? model : std::span<const MeshPosition>(positions);
  }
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

// The two steps of KeepLargestParts: what does not depend on the room, found once, and the
// parts chosen for a room. The KeptParts chosen hold no positions (they are `found`'s) and
// indices only where parts were left out; else `found.indices` where `found.changed`.
FoundParts FindParts(std::span<const MeshPosition> positions, std::span<const unsigned> indices);
KeptParts ChooseParts(std::span<const MeshPosition> positions, FoundParts& found,
                      std::size_t triangles, std::size_t vertices, std::size_t near = 0);
