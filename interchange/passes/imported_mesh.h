#pragma once
// A model as an import reads it, before it becomes an object: equal positions merged into
// one, faces as polygons of any size. Every import yields one; MeshToObject makes the object.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interchange/passes/placement.h"
#include "interchange/passes/up_axis.h"

struct WireObject;

struct MeshPosition {
  float x, y, z;
  bool operator==(const MeshPosition&) const = default;
};

struct ImportedMesh {
  std::vector<MeshPosition> positions;      // distinct, in order of first use by a polygon
  std::vector<std::uint32_t> corners;       // every polygon's corners in turn, 0-based
  std::vector<std::uint32_t> polygonSizes;  // how many corners each polygon takes, each >= 3
};

// Whether every polygon has at least three corners, the sizes add up to the corners, and
// every corner names one of the positions.
bool WellFormed(const ImportedMesh& mesh);

// Whether all three coordinates are finite: x - x is 0 for a finite x and NaN for an infinite
// one or a NaN, and a NaN stays NaN through the sum. No branch for each coordinate.
inline bool Finite(float x, float y, float z) { return (x - x) + (y - y) + (z - z) == 0.0f; }

// Whether every position is Finite.
bool AllFinite(const std::vector<MeshPosition>& positions);

// How a mesh becomes an object.
struct MeshOptions {
  bool pair = true;       // flat pairs of triangles become quads (PairCoplanarTriangles)
  bool simplify = false;  // a mesh too large for an object is simplified until it fits
  // The axis that points up in the file: a Y-up model is turned to stand on the XY plane
  // before it is placed. Unset, ImportScene takes its file's format's (UpAxisOfFile), and
  // MeshToObject takes Z.
  std::optional<UpAxis> up;
  Placement placement;    // applied to the object made
  // The object keeps whole numbers, as an object file does: its coordinates are rounded once
  // placed, vertices that then stand on one point are joined (JoinVerticesAtOnePoint), the
  // deviation reported includes what that moves, and a model the whole numbers would collapse
  // (Rounding::Collapses) is refused.
  bool wholeNumbers = false;
  // Told the share of the work done (0 to 1) while simplifying; false stops the import.
  bool (*progress)(void* context, double done) = nullptr;
  void* progressContext = nullptr;
  // The mesh is known to be well formed with finite coordinates (WellFormed, AllFinite), as
  // every import's reading leaves it (RunImport): it is not walked again to find out.
  bool checked = false;
};

// What an object made from a mesh needs.
struct MeshSummary {
  std::size_t vertices = 0;
  std::size_t faces = 0;  // after pairing, where it was asked for and the mesh may fit
  bool fits = false;
};

// What a conversion did.
struct MeshReport {
  MeshSummary before;  // the mesh as read (SummariseMesh)
  std::size_t vertices = 0, faces = 0;  // the object made
  bool simplified = false;
  // The largest, as a share of the model's largest side: for a simplified model, measured
  // from the model as read to the object as made (LargestDeviation); else what whole numbers
  // moved a vertex.
  double deviationPercent = 0;
  bool tooLarge = false;        // refused for needing more than an object keeps
  bool tooSmall = false;        // refused for being collapsed by whole numbers at its scale
};

// The counts of `mesh` after pairing, when asked: what the import shows before it asks
// how to place the model, whether or not the model then fits.
MeshSummary SummariseMesh(const ImportedMesh& mesh, bool pair);

// Fills `object`, which must be valid and empty, with the mesh's positions as vertices and
// its polygons as faces (AppendFacesOfPolygon), after pairing and simplifying as `options`
// ask, then placed. A mesh that is not well formed (unless `options.checked`), or that needs more vertices or faces than
// an object keeps and is not simplified, is refused with the reason; `object` then stays
// empty. `report`, when given, says what was done.
std::optional<std::string> MeshToObject(const ImportedMesh& mesh, WireObject& object,
                                        const MeshOptions& options = {},
                                        MeshReport* report = nullptr);

// "simplified from V vertices and F faces to V' and F', deviating at most D% of its size".
std::string DescribeSimplification(const MeshReport& report);
