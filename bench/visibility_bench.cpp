// visibility: the hidden pieces of every edge of the tube (Visibility::Compute, as every
// drawing in a style with hidden lines does it), turned to a new orientation each time, against
// a budget of 4 ms.
// visibility-part: the same for a real part, the turned part of examples/turned-part.py
// imported and simplified to fit, against the same budget.
// rotate-removed: one press of a rotation view button with hidden lines removed against the
// same press with them shown.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <string>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "bench_windows.h"
#include "interchange/assimp/scene_import.h"
#include "interchange/passes/imported_mesh.h"
#include "model/rotation.h"
#include "model/visibility.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "platform/qt/native.h"
#include "scratch_folder.h"
#include "spawn.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "ui/view_style.h"
#include "ui/windows/rotation_view_window.h"

namespace {

constexpr double kBudget = 4e-3;

// `object` turned as the rotation view turns it, `count` steps: one orientation per step.
std::vector<WireObject> Orientations(const WireObject& object, int count) {
  std::vector<WireObject> turned;
  for (int i = 0; i < count; ++i) {
    WireObject copy;
    copy.Create();
    std::copy_n(object.Vertices.get(), MaxVertices, copy.Vertices.get());
    std::copy_n(object.Faces.get(), MaxFaces, copy.Faces.get());
    copy.VertexCount = object.VertexCount;
    copy.FaceCount = object.FaceCount;
    for (int k = 0; k < i; ++k) copy.RotateAll(RotationStep, RotationStep * 0.7, RotationStep * 0.3);
    turned.push_back(std::move(copy));
  }
  return turned;
}

void TimeVisibility(benchmark::State& state, const WireObject& object) {
  const std::vector<WireObject> turned = Orientations(object, 16);
  Visibility visibility;
  std::vector<double> seconds;
  std::size_t hidden = 0, next = 0;
  for (auto _ : state) {
    const WireObject& o = turned[next++ % turned.size()];
    const auto start = std::chrono::steady_clock::now();
    visibility.Compute(o, 30, true);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (const EdgeRun& run : visibility.Runs()) hidden += run.hidden;
  }
  if (hidden == 0) return state.SkipWithError("nothing was hidden");
  const double median = PairTimer::Median(seconds);
  state.counters["ratio"] = median / kBudget;
  state.counters["goal"] = 1;
  state.counters["size"] = object.FaceCount;
  state.counters["program_us"] = median * 1e6;
  state.counters["baseline_us"] = kBudget * 1e6;
  state.counters["ns_per_face"] = median * 1e9 / object.FaceCount;
}

void VisibilityOfTube(benchmark::State& state) {
  WireObject object;
  MakeBenchObject(object, static_cast<int>(state.range(0)));
  TimeVisibility(state, object);
}

void VisibilityOfPart(benchmark::State& state) {
  ScratchFolder folder;
  const std::string stl = folder.File("turned-part.stl");
  Child writer = Spawn({"python3", VOXTREL_SOURCE_DIR "/examples/turned-part.py", stl},
                       EnvironmentWith({}), false);
  if (!folder.ok() || !WaitExitedWithZero(writer))
    return state.SkipWithError("cannot write the turned part");
  ImportedMesh mesh;
  WireObject object;
  object.Create();
  MeshOptions options;
  options.simplify = true;
  if (ReadMeshFile(stl, mesh) || MeshToObject(mesh, object, options) || object.FaceCount < 1000)
    return state.SkipWithError("the import failed");
  TimeVisibility(state, object);
}

// The windows, with hidden lines drawn in the style of each press.
struct View : BenchWindows {
  explicit View(int size) : BenchWindows(size) {
    const int ids[3] = {idRotateX, idRotateY, idRotateZ};
    for (int i = 0; i < 3; ++i)
      buttons[i] = qobject_cast<QAbstractButton*>(ControlOf(*win.RotationViewWin, ids[i]));
  }
  ~View() { SetViewLineStyle(LineStyle{}); }
  void Press(const LineStyle& style) {
    SetViewLineStyle(style);
    buttons[next++ % 3]->click();
    ProcessPendingPaints();
  }

  QAbstractButton* buttons[3] = {};
  int next = 0;
};

void RotateRemoved(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  View view(size);
  if (!view.buttons[0] || !view.buttons[1] || !view.buttons[2])
    return state.SkipWithError("a rotation button is missing");
  const LineStyle removed{HiddenLines::Removed, false, 30};
  PairTimer timer;
  for (auto _ : state)
    timer.Run([&] { view.Press(removed); }, [&] { view.Press(LineStyle{}); });
  if (view.win.RotationViewWin->PrivateCopy.VertexCount != size)
    return state.SkipWithError("the copy was lost");
  timer.Report(state, 8.0, size);
}

}  // namespace

void RegisterVisibilityBenchmarks() {
  auto* tube = benchmark::RegisterBenchmark("visibility", VisibilityOfTube);
  auto* press = benchmark::RegisterBenchmark("rotate-removed", RotateRemoved);
  for (int size : kBenchSizes) {
    tube->Arg(size);
    press->Arg(size);
  }
  benchmark::RegisterBenchmark("visibility-part", VisibilityOfPart);
}
