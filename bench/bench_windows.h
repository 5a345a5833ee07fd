#pragma once

#include "bench_object.h"
#include "model/wire_object.h"
#include "platform/qt/native.h"
#include "ui/main_window.h"
#include "ui/windows/rotation_view_window.h"

// The main window and its rotation view showing a copy of a `size`-face object, painted.
struct BenchWindows {
  explicit BenchWindows(int size) {
    MakeBenchObject(CurrentObject, size);
    win.Create();
    // Drawn at actual size and at the size they have where the windows tile, whatever the
    // screen: the whole object in view.
    win.SetClientSize(640, 480);
    win.RotationViewWin->SetClientSize(640, 480);
    win.CmActualSize();
    win.RotationViewWin->Create();
    win.CmRotationViewShow();
    ProcessPendingPaints();
  }
  ~BenchWindows() { CurrentObject.Release(); }
  BenchWindows(const BenchWindows&) = delete;
  BenchWindows& operator=(const BenchWindows&) = delete;

  MainWindow win;
  RotationViewWindow& view = *win.RotationViewWin;
};
