// pairing: PairCoplanarTriangles of an object's quads cut in two (size triangles), against the
// budget of 1 ms.
// simplify: SimplifyToFit of a sphere of size triangles to what an object holds, paired, against
// meshopt_simplify called once on the same triangles toward the count the program ended with.
// placement: PlaceOnOriginalSurface of a sphere of size triangles simplified once to what an
// object holds, against that one meshopt_simplify call; the goal is 0.4 of it.
// deviation: LargestDeviation of a sphere of size triangles from what one meshopt_simplify call
// keeps of it as an object, against that call; the goal is 1.5 of it (the search to fit makes
// several such calls at 10,000 triangles and costs far more than one above).
// import-simplify: the import in this process (ReadMeshFile, MeshToObject) with simplification
// to fit of a binary STL of a million triangles, against the importer's ReadFile alone of the
// same file.
#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "assimp_alone.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/mesh_simplify.h"
#include "interchange/passes/surface_deviation.h"
#include "interchange/passes/surface_placement.h"
#include "interchange/assimp/scene_import.h"
#include "interchange/passes/triangle_pairing.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "scratch_folder.h"

namespace {

// The bench object of size / 2 quads, each cut into two triangles.
ImportedMesh CutQuads(int size) {
  WireObject object;
  MakeBenchObject(object, size / 2);
  ImportedMesh mesh;
  for (int v = 0; v < object.VertexCount; ++v) {
    const Vertex& p = object.Vertices[v];
    mesh.positions.push_back({static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)});
  }
  for (int f = 0; f < object.FaceCount; ++f) {
    const Face& q = object.Faces[f];
    // Faces number their vertices from 1, the mesh from 0.
    const std::uint32_t c[4] = {q.V1 - 1u, q.V2 - 1u, q.V3 - 1u, q.V4 - 1u};
    // Both halves share the diagonal from the first to the third corner and keep the quad's
    // winding: vertices 1, 2, 3, 4 become 0, 1, 2 and 0, 2, 3.
    mesh.corners.insert(mesh.corners.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    mesh.polygonSizes.insert(mesh.polygonSizes.end(), {3, 3});
  }
  return mesh;
}

// The baseline is a fixed budget, not work to run in turns, so this keeps its own times and
// borrows only the median from PairTimer.
void Pairing(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const ImportedMesh cut = CutQuads(size);
  std::vector<double> seconds;
  std::size_t polygons = 0;
  for (auto _ : state) {
    // Pairing changes the mesh in place, so each iteration needs an uncut copy of the input, made
    // before the clock starts.
    ImportedMesh mesh = cut;
    const auto start = std::chrono::steady_clock::now();
    PairCoplanarTriangles(mesh);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Each iteration starts from the same mesh, so the last count serves for the check below. Of
    // 400 triangles, 200 polygons remain if all pairs join; more than 300, which means fewer than
    // half the pairs joined, is an error.
    polygons = mesh.polygonSizes.size();
  }
  // The tube's quads are flat but for those its ends close with: most halves are joined.
  if (polygons > cut.polygonSizes.size() * 3 / 4) return state.SkipWithError("the halves were not joined");
  constexpr double kBudget = 1e-3;
  const double median = PairTimer::Median(seconds);
  // A median of 0.5 ms gives a ratio of 0.5; the goal of 1 is the budget itself.
  state.counters["ratio"] = median / kBudget;
  state.counters["goal"] = 1;
  state.counters["size"] = size;
  state.counters["program_us"] = median * 1e6;
  state.counters["baseline_us"] = kBudget * 1e6;
}

// A sphere of `rings` x `segments` as binary STL: 2 x segments x (rings - 1) triangles.
bool WriteSphereStl(const std::string& path, int rings, int segments) {
  // Points on a sphere of radius 100 about the origin: ring 0 is the pole at the top of the Z
  // axis, ring `rings` the one at the bottom.
  const auto at = [&](int r, int s) -> std::array<float, 3> {
    const double polar = r * std::numbers::pi / rings, azimuth = s * 2 * std::numbers::pi / segments;
    return {static_cast<float>(100 * std::sin(polar) * std::cos(azimuth)),
            static_cast<float>(100 * std::sin(polar) * std::sin(azimuth)),
            static_cast<float>(100 * std::cos(polar))};
  };
  // Binary STL opens with an 80-byte header, which readers skip, then holds the triangle count in
  // four bytes.
  std::string bytes(80, '\0');
  std::vector<std::array<std::array<float, 3>, 3>> triangles;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // On the first ring, both upper corners fall on the pole and this triangle would have no
      // area; on the last ring the same holds for the lower corners of the other one. Hence 501
      // rings of 1000 segments give 2 x 1000 x 500 = 1,000,000 triangles.
      if (r > 0) triangles.push_back({at(r, s), at(r + 1, s + 1), at(r, s + 1)});
      if (r + 1 < rings) triangles.push_back({at(r, s), at(r + 1, s), at(r + 1, s + 1)});
    }
  const auto count = static_cast<std::uint32_t>(triangles.size());
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  const float normal[3] = {0, 0, 0};
  const char attributes[2] = {0, 0};
  // A record takes 50 bytes: 12 for the normal, 36 for the corners, 2 for the attributes. The
  // fields are appended one by one because a struct of them would be padded to 52.
  for (const auto& t : triangles) {
    bytes.append(reinterpret_cast<const char*>(normal), sizeof normal);
    for (const auto& corner : t) bytes.append(reinterpret_cast<const char*>(corner.data()), 12);
    bytes.append(attributes, 2);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed open leaves the stream in a failed state, so this one test covers opening, writing
  // and flushing.
  return static_cast<bool>(out.flush());
}

// A sphere of about `triangles` triangles, its corners shared.
ImportedMesh SphereMesh(int triangles) {
  const int segments = static_cast<int>(std::sqrt(triangles / 2.0)), rings = segments + 1;
  ImportedMesh mesh;
  const auto at = [&](int r, int s) {
    return static_cast<std::uint32_t>(r == 0 ? 0 : r == rings ? 1 + (rings - 1) * segments
                                                               : 1 + (r - 1) * segments + s % segments);
  };
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < (r == 0 || r == rings ? 1 : segments); ++s) {
      const double polar = r * std::numbers::pi / rings, azimuth = s * 2 * std::numbers::pi / segments;
      mesh.positions.push_back({static_cast<float>(100 * std::sin(polar) * std::cos(azimuth)),
                                static_cast<float>(100 * std::sin(polar) * std::sin(azimuth)),
                                static_cast<float>(100 * std::cos(polar))});
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      if (r > 0) mesh.corners.insert(mesh.corners.end(), {at(r, s), at(r + 1, s + 1), at(r, s + 1)});
      if (r + 1 < rings) mesh.corners.insert(mesh.corners.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1)});
    }
  mesh.polygonSizes.assign(mesh.corners.size() / 3, 3);
  return mesh;
}

void Simplify(benchmark::State& state) {
  const ImportedMesh sphere = SphereMesh(static_cast<int>(state.range(0)));
  std::vector<unsigned> room(sphere.corners.size());
  std::size_t triangles = 0;
  PairTimer timer;
  bool ok = true;
  for (auto _ : state) {
    timer.Run(
        [&] {
          ImportedMesh out;
          ok = SimplifyToFit(sphere, out, {1300, 1300}, true).fits && ok;
          triangles = 0;
          for (const std::uint32_t size : out.polygonSizes) triangles += size - 2;
        },
        [&] {
          benchmark::DoNotOptimize(meshopt_simplify(
              room.data(), sphere.corners.data(), sphere.corners.size(), &sphere.positions[0].x,
              sphere.positions.size(), sizeof(MeshPosition), 3 * triangles, 1e30f,
              meshopt_SimplifyLockBorder, nullptr));
        });
  }
  if (!ok) return state.SkipWithError("the sphere did not fit");
  timer.Report(state, 1.0, static_cast<int>(state.range(0)));
}

// A sphere simplified by one meshopt_simplify call toward `triangles`, its positions renumbered
// in order of first use.
struct SimplifiedOnce {
  std::vector<unsigned> indices;
  std::vector<MeshPosition> positions;
};
SimplifiedOnce SimplifyOnce(const ImportedMesh& sphere, std::size_t triangles) {
  SimplifiedOnce once;
  once.indices.resize(sphere.corners.size());
  once.indices.resize(meshopt_simplify(once.indices.data(), sphere.corners.data(),
                                       sphere.corners.size(), &sphere.positions[0].x,
                                       sphere.positions.size(), sizeof(MeshPosition),
                                       3 * triangles, 1e30f, 0, nullptr));
  once.positions.resize(once.indices.size());
  once.positions.resize(meshopt_optimizeVertexFetch(
      once.positions.data(), once.indices.data(), once.indices.size(), sphere.positions.data(),
      sphere.positions.size(), sizeof(MeshPosition)));
  return once;
}

// The kept vertices of a sphere simplified once to what an object holds placed on its surface,
// against that one meshopt_simplify call.
void PlaceKept(benchmark::State& state) {
  const ImportedMesh sphere = SphereMesh(static_cast<int>(state.range(0)));
  constexpr std::size_t kKept = 1430;
  const SimplifiedOnce once = SimplifyOnce(sphere, kKept);
  const std::vector<unsigned>& room = once.indices;
  const std::vector<MeshPosition>& kept = once.positions;
  std::vector<unsigned> again(sphere.corners.size());
  PairTimer timer;
  bool moved = false;
  for (auto _ : state) {
    timer.Run(
        [&] {
          std::vector<MeshPosition> placed = kept;
          PlaceOnOriginalSurface(placed, room, sphere.positions, sphere.corners);
          moved = placed != kept || moved;
        },
        [&] {
          benchmark::DoNotOptimize(meshopt_simplify(
              again.data(), sphere.corners.data(), sphere.corners.size(), &sphere.positions[0].x,
              sphere.positions.size(), sizeof(MeshPosition), 3 * kKept, 1e30f, 0, nullptr));
        });
  }
  // A sphere's kept corners lie on it and its triangles cut inside: they move out.
  if (!moved) return state.SkipWithError("no vertex was moved");
  timer.Report(state, 0.4, static_cast<int>(state.range(0)));
}

// The deviation of what a sphere simplified once to an object's faces keeps of it, measured, against
// that one meshopt_simplify call.
void MeasureDeviation(benchmark::State& state) {
  const ImportedMesh sphere = SphereMesh(static_cast<int>(state.range(0)));
  constexpr std::size_t kKept = 1290;
  const SimplifiedOnce once = SimplifyOnce(sphere, kKept);
  const std::vector<unsigned>& room = once.indices;
  const std::vector<MeshPosition>& kept = once.positions;
  WireObject object;
  object.Create();
  for (const MeshPosition& p : kept) object.AddVertex(p.x, p.y, p.z);
  for (std::size_t i = 0; i + 2 < room.size(); i += 3)
    object.AddFace(static_cast<std::uint16_t>(room[i] + 1), static_cast<std::uint16_t>(room[i + 1] + 1),
                   static_cast<std::uint16_t>(room[i + 2] + 1), static_cast<std::uint16_t>(room[i + 2] + 1));
  std::vector<unsigned> again(sphere.corners.size());
  PairTimer timer;
  double deviation = 0;
  for (auto _ : state) {
    timer.Run([&] { deviation = LargestDeviation(sphere, {}, object); },
              [&] {
                benchmark::DoNotOptimize(meshopt_simplify(
                    again.data(), sphere.corners.data(), sphere.corners.size(),
                    &sphere.positions[0].x, sphere.positions.size(), sizeof(MeshPosition),
                    3 * kKept, 1e30f, 0, nullptr));
              });
  }
  // Flat triangles cut inside a sphere: the surface lies off them.
  if (!(deviation > 0)) return state.SkipWithError("no deviation was measured");
  state.counters["deviation_percent"] = 100 * deviation;
  timer.Report(state, 1.5, static_cast<int>(state.range(0)));
}

void ImportSimplify(benchmark::State& state) {
  ScratchFolder folder;
  const std::string path = folder.File("million.stl");
  if (!folder.ok() || !WriteSphereStl(path, 501, 1000))
    return state.SkipWithError("cannot write the STL");
  MeshOptions options;
  options.simplify = true;
  options.checked = true;  // as the import reads it
  PairTimer timer;
  bool ok = true;
  for (auto _ : state) {
    WireObject object;
    object.Create();
    timer.Run(
        [&] {
          ImportedMesh mesh;
          ok = !ReadMeshFile(path, mesh) && !MeshToObject(mesh, object, options) &&
               object.FaceCount > 1000 && ok;
        },
        [&] { ok = ReadSceneAlone(path) && ok; });
  }
  if (!ok) return state.SkipWithError("an import failed");
  timer.Report(state, 2.0, 0);
}

}  // namespace

void RegisterSimplifyBenchmarks() {
  auto* pairing = benchmark::RegisterBenchmark("pairing", Pairing);
  for (int size : kBenchSizes) pairing->Arg(size);
  benchmark::RegisterBenchmark("simplify", Simplify)
      ->Arg(10000)
      ->Arg(15000)
      ->Arg(20000)
      ->Arg(40000)
      ->Arg(100000)
      ->Arg(300000)
      ->Arg(1000000)
      ->Arg(4000000)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(6);
  benchmark::RegisterBenchmark("placement", PlaceKept)
      ->Arg(10000)
      ->Arg(100000)
      ->Arg(1000000)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(6);
  benchmark::RegisterBenchmark("deviation", MeasureDeviation)
      ->Arg(10000)
      ->Arg(100000)
      ->Arg(1000000)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(6);
  benchmark::RegisterBenchmark("import-simplify", ImportSimplify)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
}
