// import: the import of a 1300-face STL in this process (ReadMeshFile, MeshToObject), its
// triangles kept (the pairing of flat ones is the pairing benchmark's), against the
// importer's ReadFile alone on the same file.
// import-process: `voxtrel-export object.stl object.wox` as a whole process, its import in the
// child process, against the same program with the import read in its own process.
// export: ExportMesh of the 1300-face object to STL against the exporter's Export alone of a
// scene made beforehand. ExportMesh's result is not put in place: that durable write is the
// file layer's, measured by save.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_object.h"
#include "bench_registry.h"
#include "assimp_alone.h"
#include "interchange/assimp/mesh_formats.h"
#include "interchange/assimp/scene_export.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/assimp/scene_import.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "scratch_folder.h"
#include "spawn.h"

namespace {

constexpr int kFaces = 1300;

// The bench object with each quad cut to its first three corners: 1300 faces that an STL
// holds as 1300 triangles.
void MakeTriangleObject(WireObject& object) {
  MakeBenchObject(object, kFaces);
  for (int n = 0; n < object.FaceCount; ++n) object.Faces[n].V4 = object.Faces[n].V3;
}

bool WriteMesh(const WireObject& object, const std::string& path) {
  const MeshExport made = ExportMesh(object, path, *MeshFormatFor(path));
  if (made.error) return false;
  for (const ExportedFile& file : made.files) {
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out << file.bytes;
    if (!out.flush()) return false;
  }
  return true;
}

std::optional<std::string> ImportHere(const std::string& path, WireObject& object) {
  ImportedMesh mesh;
  if (auto problem = ReadMeshFile(path, mesh)) return problem;
  MeshOptions triangles;
  triangles.pair = false;
  return MeshToObject(mesh, object, triangles);
}

// The 1300-triangle STL in `folder`; empty when it cannot be written.
std::string TriangleStl(const ScratchFolder& folder) {
  const std::string path = folder.File("object.stl");
  WireObject object;
  MakeTriangleObject(object);
  return folder.ok() && WriteMesh(object, path) ? path : "";
}

void Import(benchmark::State& state) {
  ScratchFolder folder;
  const std::string path = TriangleStl(folder);
  if (path.empty()) return state.SkipWithError("cannot write the STL");
  WireObject object;
  object.Create();
  if (ImportHere(path, object) || object.FaceCount != kFaces)
    return state.SkipWithError("the STL does not come back with its faces");

  PairTimer timer;
  bool ok = true;
  for (auto _ : state) {
    object.VertexCount = 0;  // valid and empty, as the open command hands it over
    object.FaceCount = 0;
    timer.Run([&] { ok = !ImportHere(path, object) && ok; },
              [&] { ok = ReadSceneAlone(path) && ok; });
  }
  if (!ok) return state.SkipWithError("an import failed");
  timer.Report(state, 1.2, kFaces);
}

bool Convert(const std::string& program, const std::string& input, const std::string& output) {
  Child child = Spawn({program, input, output}, EnvironmentWith({}), false);
  return child.pid > 0 && WaitExitedWithZero(child);
}

void ImportProcess(benchmark::State& state) {
  ScratchFolder folder;
  const std::string path = TriangleStl(folder);
  if (path.empty()) return state.SkipWithError("cannot write the STL");
  const std::string child = folder.File("child.wox"), here = folder.File("here.wox");
  PairTimer timer;
  bool ok = true;
  for (auto _ : state)
    timer.Run([&] { ok = Convert(VOXTREL_EXPORT_PROGRAM, path, child) && ok; },
              [&] { ok = Convert(VOXTREL_IMPORT_HERE_PROGRAM, path, here) && ok; });
  if (!ok) return state.SkipWithError("a conversion failed");
  timer.Report(state, 1.2, kFaces);
}

void Export(benchmark::State& state) {
  ScratchFolder folder;
  if (!folder.ok()) return state.SkipWithError("cannot make a scratch folder");
  const std::string programPath = folder.File("program.stl");
  const std::string alonePath = folder.File("alone.stl");
  const MeshFormat& format = *MeshFormatFor(programPath);
  WireObject object;
  MakeBenchObject(object, kFaces);
  MeshExport counts;
  const ScenePtr scene = MeshScene(object, format, counts);

  PairTimer timer;
  bool ok = true;
  for (auto _ : state) {
    timer.Run(
        [&] {
          const MeshExport made = ExportMesh(object, programPath, format);
          ok = !made.error && ok;
          benchmark::DoNotOptimize(made.files.data());
        },
        [&] { ok = ExportSceneAlone(*scene, format, alonePath) && ok; });
  }
  if (!ok) return state.SkipWithError("an export failed");
  timer.Report(state, 1.2, kFaces);
}

}  // namespace

void RegisterInterchangeBenchmarks() {
  benchmark::RegisterBenchmark("import", Import);
  benchmark::RegisterBenchmark("import-process", ImportProcess)->Iterations(40);
  benchmark::RegisterBenchmark("export", Export);
}
