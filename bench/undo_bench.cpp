// undo: one undo or redo of a vertex command (the object restored from its snapshot, then the
// command's own repaint, cmRedraw, run to the end) against that repaint alone: what keeping
// the history adds to the repaint that undo must do anyway.
#include <benchmark/benchmark.h>

#include "bench_object.h"
#include "bench_registry.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "platform/qt/native.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

void Undo(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  MakeBenchObject(CurrentObject, size);
  {
    MainWindow win;
    win.Create();
    win.VertexTreeWin->Create();
    win.RotationViewWin->Create();
    win.FaceTreeWin->Create();
    win.CmRotationViewShow();
    RecordChange(win, StepRepaint::Redraw, [] { CurrentObject.DeleteVertex(1); });
    ProcessPendingPaints();

    PairTimer timer;
    for (auto _ : state) {
      timer.Run(
          [&] {
            if (win.History.CanUndo()) win.CmUndo();
            else win.CmRedo();
            ProcessPendingPaints();
          },
          [&] {
            win.CmRedraw();
            ProcessPendingPaints();
          });
    }
    if (win.History.UndoSteps() + win.History.RedoSteps() != 1)
      state.SkipWithError("the step was lost");
    else
      timer.Report(state, 1.3, size);
  }
  CurrentObject.Release();
}

}  // namespace

void RegisterUndoBenchmarks() {
  auto* undo = benchmark::RegisterBenchmark("undo", Undo);
  for (int size : kBenchSizes) undo->Arg(size);
}
