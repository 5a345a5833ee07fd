#include "interchange/passes/imported_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "interchange/passes/face_corners.h"
#include "interchange/passes/joined_vertices.h"
#include "interchange/passes/mesh_simplify.h"
#include "interchange/passes/surface_deviation.h"
#include "interchange/passes/triangle_pairing.h"
#include "interchange/passes/whole_numbers.h"
#include "model/wire_object.h"

namespace {

constexpr FitLimits kObjectLimits{MaxVertices, MaxFaces};

// Whether pairing can bring the faces within the limit: each pair makes two triangles one.
bool PairingMayFit(const ImportedMesh& mesh) {
  if (mesh.positions.size() > MaxVertices) return false;
  std::size_t triangles = 0;
  for (const std::uint32_t size : mesh.polygonSizes) triangles += size == 3;
  return ObjectFaceCount(mesh) - triangles / 2 <= MaxFaces;
}

std::string TooLarge(const MeshSummary& summary) {
  return "the object would need " + std::to_string(summary.vertices) + " vertices and " +
         std::to_string(summary.faces) + " faces; at most " + std::to_string(MaxVertices) +
         " vertices and " + std::to_string(MaxFaces) + " faces can be kept";
}

// The mesh as the object would take it before any simplification: paired into `paired` when
// asked and when pairing can bring it within the limits, else as it is.
const ImportedMesh& AsItWouldBe(const ImportedMesh& mesh, bool pair, ImportedMesh& paired) {
  if (!pair || !PairingMayFit(mesh)) return mesh;
  paired = mesh;
  PairCoplanarTriangles(paired);
  return paired;
}

MeshSummary SummaryOf(const ImportedMesh& mesh) {
  return {mesh.positions.size(), ObjectFaceCount(mesh), FitsLimits(mesh, kObjectLimits)};
}

// Rounds the placed object to whole numbers, adding what that moves to the deviation, and joins
// the vertices that then stand on one point (JoinVerticesAtOnePoint); refuses a model they would
// collapse, leaving the object empty.
std::optional<std::string> KeepWholeNumbers(WireObject& object, MeshReport& done) {
  const Rounding rounding = RoundToWholeNumbers(object, true);
  done.deviationPercent += 100 * rounding.moved;
  if (!rounding.Collapses(object.VertexCount)) {
    JoinVerticesAtOnePoint(object);
    return std::nullopt;
  }
  const int vertices = object.VertexCount;
  object.Release();
  object.Create();
  done.tooSmall = true;
  char moved[32];
  std::snprintf(moved, sizeof moved, "%.3g", 100 * rounding.moved);
  return "at this scale whole-number coordinates would collapse the model: " +
         std::to_string(rounding.merged) + " of its " + std::to_string(vertices) +
         " vertices fall onto others and vertices move by up to " + moved + "% of its size";
}

}  // namespace

bool WellFormed(const ImportedMesh& mesh) {
  // Branch-free sums and extremes, which the compiler runs several at a time: the sizes
  // cannot wrap a 64-bit total, so one comparison of it at the end does.
  std::size_t total = 0;
  std::uint32_t smallest = 3;
  for (const std::uint32_t size : mesh.polygonSizes) {
    total += size;
    smallest = std::min(smallest, size);
  }
  if (smallest < 3 || total != mesh.corners.size()) return false;
  if (mesh.corners.empty()) return true;
  std::uint32_t largest = 0;
  for (const std::uint32_t corner : mesh.corners) largest = std::max(largest, corner);
  return largest < mesh.positions.size();
}

bool AllFinite(const std::vector<MeshPosition>& positions) {
  bool finite = true;
  for (const MeshPosition& p : positions) finite &= Finite(p.x, p.y, p.z);
  return finite;
}

MeshSummary SummariseMesh(const ImportedMesh& mesh, bool pair) {
  if (!pair) return SummaryOf(mesh);
  ImportedMesh paired = mesh;
  PairCoplanarTriangles(paired);
  return SummaryOf(paired);
}

std::optional<std::string> MeshToObject(const ImportedMesh& mesh, WireObject& object,
                                        const MeshOptions& options, MeshReport* report) {
  MeshReport local;
  MeshReport& done = report ? *report : local;
  done = MeshReport{};
  if (!WellFormed(mesh)) return std::string("the model's faces name corners it does not have");
  if (!AllFinite(mesh.positions))
    return std::string("the model has a coordinate that is not a finite number");
  // The mesh as it becomes the object: as read, paired, or simplified.
  ImportedMesh paired, simplified;
  const ImportedMesh* source = &AsItWouldBe(mesh, options.pair, paired);
  done.before = SummaryOf(*source);
  if (!done.before.fits) {
    if (!options.simplify) {
      done.tooLarge = true;
      return TooLarge(done.before);
    }
    const Simplified result = SimplifyToFit(*source, simplified, kObjectLimits, options.pair,
                                            options.progress, options.progressContext);
    if (!result.fits) {
      done.tooLarge = true;
      return "the model could not be simplified to fit: " + TooLarge(done.before);
    }
    done.simplified = true;
    done.deviationPercent = 100 * result.deviation;
    source = &simplified;
  }
  const ImportedMesh& working = *source;
  std::vector<Face> faces;
  faces.reserve(ObjectFaceCount(working));
  std::vector<std::uint16_t> numbers;
  std::size_t next = 0;
  for (const std::uint32_t size : working.polygonSizes) {
    numbers.resize(size);
    for (std::uint32_t c = 0; c < size; ++c)
      numbers[c] = static_cast<std::uint16_t>(working.corners[next + c] + 1);
    next += size;
    AppendFacesOfPolygon(numbers, faces);
  }
  for (const MeshPosition& p : working.positions) object.AddVertex(p.x, p.y, p.z);
  MeshToObjectFrame frame;
  frame.yUp = options.up.value_or(UpAxis::Z) == UpAxis::Y;
  if (frame.yUp) TurnToZUp(object);
  for (const Face& f : faces) object.AddFace(f.V1, f.V2, f.V3, f.V4);
  const PlacedBy placed = PlaceObject(object, options.placement);
  if (options.wholeNumbers) {
    if (auto small = KeepWholeNumbers(object, done)) return small;
  }
  // What a simplified model lost is measured on the object as it is kept, whole numbers and
  // all, against the model as read.
  if (done.simplified) {
    frame.scale = placed.scale;
    std::copy(std::begin(placed.shift), std::end(placed.shift), std::begin(frame.shift));
    done.deviationPercent = 100 * LargestDeviation(mesh, frame, object);
  }
  done.vertices = object.VertexCount;
  done.faces = object.FaceCount;
  return std::nullopt;
}

std::string DescribeSimplification(const MeshReport& report) {
  char deviation[32];
  std::snprintf(deviation, sizeof deviation, "%.2g", report.deviationPercent);
  return "simplified from " + std::to_string(report.before.vertices) + " vertices and " +
         std::to_string(report.before.faces) + " faces to " + std::to_string(report.vertices) +
         " vertices and " + std::to_string(report.faces) + " faces, deviating at most " +
         deviation + "% of its size";
}
