#include "interchange/passes/imported_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "interchange/passes/face_corners.h"
#include "interchange/passes/joined_vertices.h"
#include "interchange/passes/mesh_simplify.h"
#include "interchange/passes/surface_deviation.h"
#include "interchange/passes/target_search.h"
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

// The object's tables as a mesh makes them, of any size: the mesh's positions as vertices and
// its polygons as faces (AppendFacesOfPolygon), turned to stand on the XY plane when Y-up, placed,
// and when whole numbers are kept, rounded and the vertices on one point joined
// (JoinVerticesAtOnePoint) unless the rounding collapses the model.
struct Tables {
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
  PlacedBy placed;
  Rounding rounding;
  int rounded = 0;         // the vertices rounded, before any was joined
  double simplified = 0;   // the simplifier's own deviation, for a simplified mesh
  bool Collapses() const { return rounding.Collapses(rounded); }
  bool Fits() const { return vertices.size() <= MaxVertices && faces.size() <= MaxFaces; }
};

Tables TablesOf(const ImportedMesh& working, const MeshOptions& options) {
  Tables tables;
  tables.faces.reserve(ObjectFaceCount(working));
  std::vector<std::uint16_t> numbers;
  std::size_t next = 0;
  for (const std::uint32_t size : working.polygonSizes) {
    numbers.resize(size);
    for (std::uint32_t c = 0; c < size; ++c)
      numbers[c] = static_cast<std::uint16_t>(working.corners[next + c] + 1);
    next += size;
    AppendFacesOfPolygon(numbers, tables.faces);
  }
  tables.vertices.reserve(working.positions.size());
  for (const MeshPosition& p : working.positions) tables.vertices.push_back({p.x, p.y, p.z});
  if (options.up.value_or(UpAxis::Z) == UpAxis::Y) TurnToZUp(tables.vertices);
  tables.placed = PlaceObject(tables.vertices, options.placement);
  if (!options.wholeNumbers) return tables;
  tables.rounding = RoundToWholeNumbers(tables.vertices, tables.faces, true);
  tables.rounded = static_cast<int>(tables.vertices.size());
  if (tables.Collapses()) return tables;
  const JoinedVertices joined = JoinVerticesAtOnePoint(tables.vertices, tables.faces);
  tables.vertices.resize(tables.vertices.size() - joined.vertices);
  tables.faces.resize(tables.faces.size() - joined.faces);
  return tables;
}

// The tables into `object`, empty; they must fit. An object that is not valid stays so.
void WriteTables(const Tables& tables, WireObject& object) {
  if (!object.Valid) return;
  std::copy(tables.vertices.begin(), tables.vertices.end(), object.Vertices.get());
  std::copy(tables.faces.begin(), tables.faces.end(), object.Faces.get());
  object.VertexCount = static_cast<std::uint16_t>(tables.vertices.size());
  object.FaceCount = static_cast<std::uint16_t>(tables.faces.size());
}

// Along one limit, what a simplification made and what the object stored of it kept.
struct Counted {
  std::size_t made = 0, kept = 0;
};

// The room the search is given next along one limit, so that what it makes, less what the
// joining takes, comes to a little under the limit. After a try over the limits, along the line
// through it and the try before, where what was kept grew with what was made: the right room
// lies between them. Else, short of the limits, what the last try made in the share of it the
// object kept: more room mostly brings finer detail, of which the joining takes more, so this
// stays short rather than going over. Never below the limit, nor above four times it (a model
// that loses three quarters collapses).
std::size_t RoomFor(std::size_t limit, const Counted& last, const Counted* before) {
  if (last.kept == 0) return 4 * limit;
  const double aim = static_cast<double>(limit) - static_cast<double>(TargetSearch::Slack(limit)) / 2;
  const auto at = [](std::size_t n) { return static_cast<double>(n); };
  double room = aim * at(last.made) / at(last.kept);
  if (before && last.made > before->made && last.kept > before->kept)
    room = at(last.made) -
           (at(last.kept) - aim) * at(last.made - before->made) / at(last.kept - before->kept);
  return std::clamp(static_cast<std::size_t>(std::max(room, 0.0)), limit, 4 * limit);
}

// Later searches tell the caller they are near the end, so that its progress does not go back,
// and stop when it asks.
bool NearTheEnd(void* context, double) {
  const MeshOptions& options = *static_cast<const MeshOptions*>(context);
  return options.progress(options.progressContext, 0.95);
}

// The tables of `source` simplified with the most faces that fit once stored; none when nothing
// fits or the caller stops. Whole numbers may join vertices and so drop faces the search counted:
// then the search runs again, at most twice, its room raised by what was freed (RoomFor), and of
// the objects stored within the real limits the one with the most faces is taken. It stops once
// one is near a limit, nothing was freed, or more room brought no more than the search's own
// tolerance: the faces it adds are the details that the whole numbers join.
std::optional<Tables> SimplifiedTables(const ImportedMesh& source, const MeshOptions& options) {
  ImportedMesh simplified;
  SimplifyMemory memory;
  Simplified result = SimplifyToFit(source, simplified, kObjectLimits, options.pair,
                                    options.progress, options.progressContext, &memory);
  if (!result.fits) return std::nullopt;
  Tables best = TablesOf(simplified, options);
  best.simplified = result.deviation;
  if (!options.wholeNumbers || best.Collapses()) return best;
  const auto counted = [](const ImportedMesh& made, const Tables& kept) {
    return std::pair{Counted{made.positions.size(), kept.vertices.size()},
                     Counted{ObjectFaceCount(made), kept.faces.size()}};
  };
  const auto nearLimit = [](const Counted& c, std::size_t limit) {
    return c.kept <= limit && c.kept + TargetSearch::Slack(limit) >= limit;
  };
  auto [vertices, faces] = counted(simplified, best);
  std::pair<Counted, Counted> before;
  bool over = false;  // the last try stored more than the limits take
  FitLimits tried = kObjectLimits;
  for (int round = 0; round < 2; ++round) {
    if (nearLimit(vertices, MaxVertices) && faces.kept <= MaxFaces) break;
    if (nearLimit(faces, MaxFaces) && vertices.kept <= MaxVertices) break;
    if (vertices.made == vertices.kept && faces.made == faces.kept) break;
    const FitLimits room{RoomFor(MaxVertices, vertices, over ? &before.first : nullptr),
                         RoomFor(MaxFaces, faces, over ? &before.second : nullptr)};
    // The same room searches the same way again: the first limits, or the last room.
    if ((room.vertices == MaxVertices && room.faces == MaxFaces) ||
        (room.vertices == tried.vertices && room.faces == tried.faces))
      break;
    tried = room;
    ImportedMesh again;
    result = SimplifyToFit(source, again, room, options.pair,
                           options.progress ? NearTheEnd : nullptr,
                           const_cast<MeshOptions*>(&options), &memory);
    if (!result.fits) break;
    Tables tables = TablesOf(again, options);
    tables.simplified = result.deviation;
    if (tables.Collapses()) break;
    before = {vertices, faces};
    std::tie(vertices, faces) = counted(again, tables);
    over = !tables.Fits();
    const std::size_t had = best.faces.size();
    if (over) continue;
    if (faces.kept > had) best = std::move(tables);
    if (faces.kept <= had + TargetSearch::Slack(MaxFaces)) break;
  }
  return best;
}

// The refusal of a model the whole numbers collapse.
std::string Collapsed(const Tables& tables) {
  char moved[32];
  std::snprintf(moved, sizeof moved, "%.3g", 100 * tables.rounding.moved);
  return "at this scale whole-number coordinates would collapse the model: " +
         std::to_string(tables.rounding.merged) + " of its " + std::to_string(tables.rounded) +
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
  if (!options.checked && !WellFormed(mesh))
    return std::string("the model's faces name corners it does not have");
  if (!options.checked && !AllFinite(mesh.positions))
    return std::string("the model has a coordinate that is not a finite number");
  // The mesh as it becomes the object: as read, paired, or simplified.
  ImportedMesh paired;
  const ImportedMesh& source = AsItWouldBe(mesh, options.pair, paired);
  done.before = SummaryOf(source);
  Tables tables;
  if (done.before.fits) {
    tables = TablesOf(source, options);
  } else {
    if (!options.simplify) {
      done.tooLarge = true;
      return TooLarge(done.before);
    }
    std::optional<Tables> simplified = SimplifiedTables(source, options);
    if (!simplified) {
      done.tooLarge = true;
      return "the model could not be simplified to fit: " + TooLarge(done.before);
    }
    done.simplified = true;
    done.deviationPercent = 100 * simplified->simplified;
    tables = std::move(*simplified);
  }
  if (options.wholeNumbers) {
    done.deviationPercent += 100 * tables.rounding.moved;
    if (tables.Collapses()) {
      done.tooSmall = true;
      return Collapsed(tables);
    }
  }
  WriteTables(tables, object);
  // What a simplified model lost is measured on the object as it is kept, whole numbers and
  // all, against the model as read.
  if (done.simplified) {
    MeshToObjectFrame frame;
    frame.yUp = options.up.value_or(UpAxis::Z) == UpAxis::Y;
    frame.scale = tables.placed.scale;
    std::copy(std::begin(tables.placed.shift), std::end(tables.placed.shift),
              std::begin(frame.shift));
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
