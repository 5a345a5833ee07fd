// draw: a full repaint of the main window against one QPainter::drawLines of the same
// segments into an image of the surface's size.
// rotate: one press of a rotation view button against the view's red repaint alone.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "platform/qt/native.h"
#include "ui/windows/rotation_view_window.h"

namespace {

// The four segments of every face, as the projection places them.
std::vector<QLine> FaceSegments(const WireObject& object) {
  std::vector<QLine> lines;
  for (int n = 0; n < object.FaceCount; ++n) {
    const Face& f = object.Faces[n];
    const std::uint16_t corners[5] = {f.V1, f.V2, f.V3, f.V4, f.V1};
    for (int i = 0; i < 4; ++i) {
      const Vertex& a = object.Vertices[corners[i] - 1];
      const Vertex& b = object.Vertices[corners[i + 1] - 1];
      const ScreenPoint p = IsoProject(a.X, a.Y, a.Z), q = IsoProject(b.X, b.Y, b.Z);
      lines.emplace_back(p.Sx, p.Sy, q.Sx, q.Sy);
    }
  }
  return lines;
}

int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

void Draw(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  MakeBenchObject(CurrentObject, size);
  MainWindow win;
  win.Create();
  ProcessPendingPaints();

  const std::vector<QLine> lines = FaceSegments(CurrentObject);
  QImage image(SurfaceImage(win).size(), QImage::Format_RGB32);
  image.fill(Qt::white);

  PairTimer timer;
  for (auto _ : state) {
    timer.Run(
        [&] {
          win.InvalidateRect(true);
          ProcessPendingPaints();
        },
        [&] {
          QPainter painter(&image);
          painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        });
  }
  if (DarkPixels(SurfaceImage(win)) == 0) return state.SkipWithError("nothing was drawn");
  timer.Report(state, 1.5, size);
  CurrentObject.Release();
}

void Rotate(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  MakeBenchObject(CurrentObject, size);
  MainWindow win;
  win.Create();
  RotationViewWindow& view = *win.RotationViewWin;
  view.Create();
  win.CmRotationViewShow();
  ProcessPendingPaints();

  QAbstractButton* buttons[3];
  const int ids[3] = {idRotateX, idRotateY, idRotateZ};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = qobject_cast<QAbstractButton*>(ControlOf(view, ids[i]));
    if (!buttons[i]) return state.SkipWithError("a rotation button is missing");
  }

  PairTimer timer;
  int press = 0;
  for (auto _ : state) {
    timer.Run(
        [&] {
          buttons[press++ % 3]->click();
          ProcessPendingPaints();
        },
        [&] {
          view.InvalidateRect(true);
          ProcessPendingPaints();
        });
  }
  if (view.PrivateCopy.VertexCount != size) return state.SkipWithError("the copy was lost");
  timer.Report(state, 1.2, size);
  CurrentObject.Release();
}

}  // namespace

void RegisterDrawBenchmarks() {
  auto* draw = benchmark::RegisterBenchmark("draw", Draw);
  auto* rotate = benchmark::RegisterBenchmark("rotate", Rotate);
  for (int size : kBenchSizes) {
    draw->Arg(size);
    rotate->Arg(size);
  }
}
