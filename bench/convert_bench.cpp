// convert-stl, convert-obj, convert-svg: voxtrel-export as a whole process, as a batch or a
// file manager runs it, on a 1300-triangle part. convert-stl reads part.stl and writes
// part.wox, convert-obj reads part.wox and writes part.obj, each against `assimp export
// part.stl` to OBJ, Assimp's own command doing a like conversion. convert-svg draws part.wox as
// SVG, against a process that only reads part.wox and writes the same SVG's bytes the same way
// (voxtrel_bench_copy_bare).
// convert-mesh: `voxtrel-export part.stl part.obj`, a 3D format to another, against `assimp
// export` of the same. convert-model: `voxtrel-export --simplify` of a real model of 5,126
// triangles (BCN_Epileptic.X of Debian's assimp-testmodels) to OBJ, against `assimp export` of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "file/object_file.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "platform/program_folder.h"
#include "scratch_folder.h"
#include "spawn.h"

namespace {

constexpr int kFaces = 1300;
// Where Debian's assimp-testmodels puts the model of convert-model.
constexpr char kRealModel[] = "/usr/share/assimp/models/X/BCN_Epileptic.X";

bool RunProcess(const std::vector<std::string>& argv) {
  Child child = Spawn(argv, EnvironmentWith({}), false);
  return WaitExitedWithZero(child);
}

// The part: the bench object with each quad cut to its first three corners, as part.wox, and
// as the binary part.stl that the exporter writes of it.
bool MakePart(const ScratchFolder& folder) {
  WireObject object;
  MakeBenchObject(object, kFaces);
  for (int n = 0; n < object.FaceCount; ++n) object.Faces[n].V4 = object.Faces[n].V3;
  std::ofstream(folder.File("part.wox"), std::ios::binary) << FormatObjectFile(object);
  return RunProcess({VOXTREL_EXPORT_PROGRAM, "--binary", folder.File("part.wox"),
                     folder.File("part.stl")});
}

// Thirty pairs of the exporter with `args` and of `baseline`, in turns.
void ConvertPair(benchmark::State& state, double goal, const std::vector<std::string>& args,
                 const std::vector<std::string>& baseline) {
  std::vector<std::string> program = {VOXTREL_EXPORT_PROGRAM};
  program.insert(program.end(), args.begin(), args.end());
  PairTimer timer;
  bool ok = true;
  for (auto _ : state)
    timer.Run([&] { ok = RunProcess(program) && ok; }, [&] { ok = RunProcess(baseline) && ok; });
  if (!ok) return state.SkipWithError("a conversion failed");
  timer.Report(state, goal, kFaces);
}

void Convert(benchmark::State& state, const std::string& kind, double goal) {
  ScratchFolder folder;
  if (!folder.ok() || !MakePart(folder)) return state.SkipWithError("cannot make the part");
  const auto file = [&folder](const char* name) { return folder.File(name); };
  const std::vector<std::string> assimp = {"assimp", "export", file("part.stl"),
                                           file("assimp.obj")};
  if (kind == "stl") return ConvertPair(state, goal, {file("part.stl"), file("out.wox")}, assimp);
  if (kind == "obj") return ConvertPair(state, goal, {file("part.wox"), file("out.obj")}, assimp);
  if (kind == "mesh") return ConvertPair(state, goal, {file("part.stl"), file("out.obj")}, assimp);
  if (kind == "model") {
    if (!std::filesystem::exists(kRealModel)) return state.SkipWithError("assimp-testmodels is not installed");
    return ConvertPair(state, goal, {"--simplify", kRealModel, file("out.obj")},
                       {"assimp", "export", kRealModel, file("assimp.obj")});
  }
  if (!RunProcess({VOXTREL_EXPORT_PROGRAM, file("part.wox"), file("made.svg")}))
    return state.SkipWithError("cannot draw the part");
  ConvertPair(state, goal, {file("part.wox"), file("out.svg")},
              {ProgramFolder() + "voxtrel_bench_copy_bare", file("part.wox"), file("made.svg"),
               file("copy.svg")});
}

}  // namespace

void RegisterConvertBenchmarks() {
  const std::pair<const char*, double> kinds[] = {
      {"stl", 1.2}, {"obj", 1.2}, {"svg", 1.5}, {"mesh", 1.2}, {"model", 1.2}};
  for (const auto& [kind, goal] : kinds)
    benchmark::RegisterBenchmark((std::string("convert-") + kind).c_str(), Convert,
                                 std::string(kind), goal)
        ->Iterations(30)
        ->Unit(benchmark::kMillisecond);
}
