#include "interchange/passes/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/mesh_orientation.h"
#include "interchange/passes/part_pruning.h"
#include "interchange/passes/sheet_split.h"
#include "interchange/passes/side_by_side.h"
#include "interchange/passes/slab_reduce.h"
#include "interchange/passes/surface_placement.h"
#include "interchange/passes/target_search.h"
#include "interchange/passes/triangle_cleanup.h"
#include "interchange/passes/triangle_pairing.h"

static_assert(sizeof(MeshPosition) == 3 * sizeof(float), "positions are packed floats");
static_assert(std::is_same_v<std::uint32_t, unsigned>, "corners are the simplifier's indices");

namespace {

// Every polygon as triangles fanned from its first corner.
std::vector<unsigned> Triangulate(const ImportedMesh& mesh) {
  std::vector<unsigned> indices;
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    for (std::uint32_t i = 1; i + 1 < size; ++i)
      indices.insert(indices.end(), {mesh.corners[offset], mesh.corners[offset + i],
                                     mesh.corners[offset + i + 1]});
    offset += size;
  }
  return indices;
}

// Triangles with only the positions their corners use, and how far they may be from the
// model they came from, relative to the model's largest side.
struct Stage {
  std::vector<MeshPosition> positions;
  std::vector<unsigned> indices;
  float error = 0;
  std::size_t Triangles() const { return indices.size() / 3; }
};

// Triangles to simplify from: the model's own or those of a stage.
struct Source {
  std::span<const MeshPosition> positions;
  std::span<const unsigned> indices;
  float error = 0;
  std::size_t Triangles() const { return indices.size() / 3; }
};

Source Of(const Stage& stage) { return {stage.positions, stage.indices, stage.error}; }

// The positions `indices` use, in order of first use, with the indices renumbered. No more
// positions can be used than there are corners, so that much room is enough.
Stage Compacted(std::span<const MeshPosition> positions, std::vector<unsigned> indices,
                float error) {
  Stage stage;
  stage.positions.resize(std::min(positions.size(), indices.size()));
  stage.positions.resize(meshopt_optimizeVertexFetch(stage.positions.data(), indices.data(),
                                                     indices.size(), positions.data(),
                                                     positions.size(), sizeof(MeshPosition)));
  stage.indices = std::move(indices);
  stage.error = error;
  return stage;
}

ImportedMesh MeshOf(const Stage& stage) {
  ImportedMesh mesh;
  mesh.positions = stage.positions;
  mesh.corners.assign(stage.indices.begin(), stage.indices.end());
  mesh.polygonSizes.assign(stage.Triangles(), 3);
  return mesh;
}

// Room for as many indices as the simplifier may write, left as it is: of a large mesh it
// writes a small part, and the rest is never touched.
std::unique_ptr<unsigned[]> Room(std::size_t indices) {
  return std::unique_ptr<unsigned[]>(new unsigned[indices]);
}

// Simplified toward `target` triangles; the error is the simplifier's, relative to the
// model's largest side. Borders stay where they are unless `freeBorders`.
struct Reduced {
  std::vector<unsigned> indices;
  float error = 0;
};
Reduced Reduce(const Source& from, std::size_t target, bool freeBorders) {
  Reduced out;
  const std::unique_ptr<unsigned[]> room = Room(from.indices.size());
  const std::size_t count = meshopt_simplify(
      room.get(), from.indices.data(), from.indices.size(), &from.positions[0].x,
      from.positions.size(), sizeof(MeshPosition), std::min(from.indices.size(), 3 * target),
      1e30f, freeBorders ? 0u : unsigned{meshopt_SimplifyLockBorder}, &out.error);
  out.indices.assign(room.get(), room.get() + count);
  return out;
}

// Corners clustered on a grid: for triangles that share too few edges for the kinder way.
Reduced Sloppy(const Source& from, std::size_t target) {
  Reduced out;
  const std::unique_ptr<unsigned[]> room = Room(from.indices.size());
  const std::size_t count = meshopt_simplifySloppy(
      room.get(), from.indices.data(), from.indices.size(), &from.positions[0].x,
      from.positions.size(), sizeof(MeshPosition), std::min(from.indices.size(), 3 * target),
      1e30f, &out.error);
  out.indices.assign(room.get(), room.get() + count);
  return out;
}

// Simplified toward `target` triangles, freeing the topology only where that stops well short
// of it. A border's vertices move along the border only; held in place, each would keep its
// vertex and take the faces the shape needs.
Reduced Kindest(const Source& from, std::size_t target) {
  const auto nearEnough = [&](const Reduced& r) { return r.indices.size() / 3 <= target + target / 4; };
  Reduced out = Reduce(from, target, true);
  if (!nearEnough(out)) out = Sloppy(from, target);
  return out;
}

// Kindest, with the triangles without a surface and those on an edge held by more than two
// taken out (and the holes that leaves in a closed surface closed again).
Stage ReduceToward(const Source& from, std::size_t target) {
  Reduced out = Kindest(from, target);
  bool closed = false;
  RemoveFaultyTriangles(out.indices, closed);
  return Compacted(from.positions, std::move(out.indices), from.error + out.error);
}

// A model of more than half again the size the search starts from is first clustered on a
// grid to that size, in a tenth of the time of the kinder way; what the grid presses together
// is taken out and closed again as ReduceToward does, and the kept vertices are placed on the
// model's own surface at the end. A result with a border is not taken (empty): the grid tears
// a surface with borders, or one of noise finer than its cells, and the kinder way then starts
// from the model itself.

Stage Clustered(const Source& from, std::size_t target) {
  Reduced out = Sloppy(from, target);
  // The grid nearly always presses some triangles together: no walk to see whether it did.
  RemoveDegenerateTriangles(out.indices);
  bool closed = false;
  RemoveOverfullEdges(out.indices, closed);
  if (!closed) return {};
  return Compacted(from.positions, std::move(out.indices), from.error + out.error);
}

// One try of the search: the triangles, the object's polygons made of them, and whether they fit.
struct Candidate {
  Stage triangles;
  ImportedMesh polygons;
  bool fits = false;
  std::size_t faces = 0, vertices = 0;  // as the object holds them, sheets joined when `join`
};

Candidate Try(const Source& from, std::size_t target, const FitLimits& limits, bool pair,
              bool join) {
  Candidate c;
  c.triangles = ReduceToward(from, target);
  c.polygons = MeshOf(c.triangles);
  if (pair) PairCoplanarTriangles(c.polygons);
  ImportedMesh joined;
  if (join) joined = c.polygons, JoinSheets(joined, joined.positions);
  const ImportedMesh& counted = join ? joined : c.polygons;
  c.faces = ObjectFaceCount(counted);
  c.vertices = counted.positions.size();
  c.fits = c.vertices > 0 && FitsLimits(counted, limits);
  return c;
}

// What a try simplifies: of the tries too large so far, the smallest with up to twice the
// `target` triangles, or else `base`. A step from a near try costs a fraction of one from the
// whole model; the kept vertices are then placed on the model's own surface.
Source From(const std::vector<Stage>& tooLarge, const Source& base, std::size_t target) {
  const Stage* nearest = nullptr;
  for (const Stage& s : tooLarge)
    if (s.Triangles() > target && s.Triangles() <= 2 * target &&
        (!nearest || s.Triangles() < nearest->Triangles()))
      nearest = &s;
  return nearest ? Of(*nearest) : base;
}

// The best try's vertices moved onto the model's surface. Its polygons stay as they were
// paired: a flat part keeps its vertices in its plane, and a curved one its triangles.
Candidate Placed(Candidate best, const Source& model) {
  PlaceOnOriginalSurface(best.triangles.positions, best.triangles.indices, model.positions,
                         model.indices);
  best.polygons.positions = best.triangles.positions;
  return best;
}

// The caller's progress, told the share done; false when it asks to stop.
struct Progress {
  bool (*tell)(void*, double);
  void* context;
  bool operator()(double done) const { return !tell || tell(context, done); }
};

// What the search's first target makes of a model of three and a half to eight times its size,
// made in four slabs side by side with their cuts held: toward a quarter more than the target,
// so that the first try, from it with the cuts free, spends what the cuts kept where the shape
// needs it. Below, the one reduction of the whole costs less than the slabs and that try; above,
// the slabs cost more than bringing the model near. None where a slab cannot come near its
// share.
Stage FirstInSlabs(const Source& model, std::size_t target) {
  if (2 * model.Triangles() < 7 * target || model.Triangles() > 8 * target) return {};
  SlabReduced slabs =
      ReduceInSlabs(model.positions, model.indices, target + target / 4, ProcessorsAvailable());
  if (!slabs.ok) return {};
  bool closed = false;
  RemoveFaultyTriangles(slabs.indices, closed);
  return Compacted(model.positions, std::move(slabs.indices), model.error + slabs.error);
}

// The try with the most faces that fits, of those the search makes from `base`; none when none
// fits or the caller stops. The first try, where `first` is given, is made from it.
std::optional<Candidate> SearchMostThatFit(const Source& base, const FitLimits& limits, bool pair,
                                           bool join, const Progress& goOn, const Stage& first) {
  TargetSearch search(base.Triangles(), pair ? 2 * limits.faces : limits.faces, limits);
  std::vector<Stage> tooLarge;
  std::optional<Candidate> best;
  for (int step = 0;; ++step) {
    const Source from =
        step == 0 && !first.indices.empty() ? Of(first) : From(tooLarge, base, search.Target());
    Candidate c = Try(from, search.Target(), limits, pair, join);
    if (!goOn(std::min(0.5 + 0.03 * step, 0.95))) return std::nullopt;
    const bool fits = c.fits;
    const std::size_t faces = c.faces, vertices = c.vertices;
    if (!fits) tooLarge.push_back(std::move(c.triangles));
    else if (!best || faces > best->faces) best = std::move(c);
    if (!search.Next(fits, faces, vertices)) return best;
  }
}

}  // namespace

bool FitsLimits(const ImportedMesh& mesh, const FitLimits& limits) {
  return mesh.positions.size() <= limits.vertices && ObjectFaceCount(mesh) <= limits.faces;
}

std::size_t ObjectFaceCount(const ImportedMesh& mesh) {
  std::size_t faces = 0;
  for (const std::uint32_t size : mesh.polygonSizes) faces += (size - 1) / 2;
  return faces;
}

namespace {

// What SimplifyToFit prepares of a mesh whatever the limits: turned one way, as triangles, its
// cracks closed and its parts found. It may point into the mesh given.
struct Found {
  ImportedMesh turned;
  std::vector<unsigned> ownIndices;
  const ImportedMesh* mesh = nullptr;  // `turned`, or the mesh given
  std::span<const unsigned> triangles;  // the mesh's own or `ownIndices`
  FoundParts parts;
};

}  // namespace

// What SimplifyToFit prepares before its search, for the limits it was made for. The sources
// point into it, and `model` may point into the mesh given.
struct SimplifyMemory::Prepared {
  FitLimits limits{};
  std::shared_ptr<Found> found;  // shared with the preparations for other limits
  KeptParts kept;
  Source model;
  Stage clustered, near;
  Stage slabbed;  // the first try's start, where made in slabs
  Source base;    // what the search starts from
};

SimplifyMemory::SimplifyMemory() = default;
SimplifyMemory::~SimplifyMemory() = default;

namespace {

// Whether a preparation for `made` serves a search toward `limits`: each within a fiftieth.
bool Serves(const FitLimits& made, const FitLimits& limits) {
  const auto near = [](std::size_t a, std::size_t b) { return 50 * (std::max(a, b) - std::min(a, b)) <= a; };
  return near(made.vertices, limits.vertices) && near(made.faces, limits.faces);
}

// What of `given` serves every search: turned one way, as triangles, its cracks closed and its
// parts found.
std::shared_ptr<Found> Find(const ImportedMesh& given) {
  auto found = std::make_shared<Found>();
  // The simplifier takes an edge whose two triangles run along it the same way for two borders
  // and keeps it: polygons turned every which way are first turned one way.
  if (!RunsOneWay(given)) {
    found->turned = given;
    OrientFaces(found->turned);
  }
  found->mesh = found->turned.positions.empty() ? &given : &found->turned;
  const ImportedMesh& mesh = *found->mesh;
  // A mesh of triangles is its own index list; other polygons are fanned into one.
  if (mesh.corners.size() == 3 * mesh.polygonSizes.size()) {
    found->triangles = mesh.corners;
  } else {
    found->ownIndices = Triangulate(mesh);
    found->triangles = found->ownIndices;
  }
  found->parts = FindParts(mesh.positions, found->triangles);
  return found;
}

// Prepares `given` in `p` for searches toward `limits`: what `found` holds of it (found now when
// null), its parts too small to show left out, and a large model brought near the sizes searched.
void Prepare(const ImportedMesh& given, const FitLimits& limits, bool pair,
             std::shared_ptr<Found> found, SimplifyMemory::Prepared& p) {
  p.limits = limits;
  p.found = found ? std::move(found) : Find(given);
  const ImportedMesh& mesh = *p.found->mesh;
  FoundParts& parts = p.found->parts;
  const std::size_t most = pair ? 2 * limits.faces : limits.faces;
  // Of a model of many parts, the parts too small to show left out.
  p.kept = ChooseParts(mesh.positions, parts, most, limits.vertices, 4 * most);
  const KeptParts& kept = p.kept;
  p.model = {parts.At(mesh.positions),
             !kept.indices.empty() ? std::span<const unsigned>(kept.indices)
             : parts.changed       ? std::span<const unsigned>(parts.indices)
                                   : p.found->triangles,
             0};
  const Source& model = p.model;
  // A large model of one part is first brought near the sizes searched, once, so that each try
  // works on a small mesh; the grid would press separate parts into one another. One of up to
  // twice that size is searched from itself: its first try costs about what bringing it near
  // would, and later tries start from that try's result, unless the search must go above it.
  // Its first try is then made in slabs side by side.
  if (model.Triangles() > 6 * most && kept.parts == 1) p.clustered = Clustered(model, 4 * most);
  if (p.clustered.indices.empty()) p.slabbed = FirstInSlabs(model, most);
  const Source first = p.clustered.indices.empty() ? model : Of(p.clustered);
  // Of a model of several parts, the part handling may have brought it near already; taken
  // where the model is still large and enough of it is left once small parts are left out.
  if (!kept.near.empty() && model.Triangles() > 8 * most && kept.near.size() / 3 >= 2 * most) {
    std::vector<unsigned> indices = kept.near;
    RemoveOverfullEdges(indices);
    p.near = Compacted(model.positions, std::move(indices), kept.nearError);
  } else if (first.Triangles() > 8 * most) {
    p.near = ReduceToward(first, 4 * most);
  }
  p.base = p.near.indices.empty() ? first : Of(p.near);
}

}  // namespace

Simplified SimplifyToFit(const ImportedMesh& given, ImportedMesh& out, const FitLimits& limits,
                         bool pair, bool (*progress)(void*, double), void* context,
                         SimplifyMemory* memory) {
  const Progress goOn{progress, context};
  if (given.positions.empty() || limits.faces == 0 || !goOn(0)) return {};
  std::unique_ptr<SimplifyMemory::Prepared> made;
  const SimplifyMemory::Prepared* p = memory ? memory->prepared.get() : nullptr;
  if (!p || !Serves(p->limits, limits)) {
    made = std::make_unique<SimplifyMemory::Prepared>();
    Prepare(given, limits, pair, p ? p->found : nullptr, *made);
    p = made.get();
  }
  if (!goOn(0.4)) return {};
  const bool join = !p->found->parts.positions.empty();
  std::optional<Candidate> best = SearchMostThatFit(p->base, limits, pair, join, goOn, p->slabbed);
  if (!best) return {};
  // Where surfaces were taken apart, their copies that stayed together are one vertex again,
  // as they were counted, where they were before the placement.
  const std::vector<MeshPosition> unplaced = best->polygons.positions;
  const Candidate done = Placed(std::move(*best), p->model);
  out = done.polygons;
  if (join) JoinSheets(out, unplaced);
  const Simplified result{true, done.triangles.error + p->kept.deviation};
  if (made && memory) memory->prepared = std::move(made);
  return result;
}
