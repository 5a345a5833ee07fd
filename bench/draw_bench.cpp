// draw: a full repaint of the main window against the least work a repaint can do: fill an
// image of the surface's size with the background, then one QPainter::drawLines of the
// segments, projected beforehand.
// rotate: one press of a rotation view button (turn, immediate draw, red repaint) against the
// least it must put on the screen, in a bare widget of the view's size that shows an image
// under the view's three buttons: the projected segments drawn thin by the image DC's own line
// filler and shown at once, then the fill and the segments 2 pixels wide in red by the same
// filler, shown; Qt paints the buttons again with each showing, as it does in the view.
// rotate-vs-least: the same press against the least drawing it does, none of it shown: the
// segments drawn thin, the fill, the segments drawn 2 pixels wide; with, as often as a press
// shows the view, the three buttons painted by Qt and the picture copied as a showing
// copies it.
// rotate-vs-draw: the same press against a full repaint of the main window and the three
// buttons painted as often as a press paints them.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QEvent>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "bench_windows.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "platform/qt/line_raster.h"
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

// The windows, and the full repaint of the main window.
struct Windows : BenchWindows {
  using BenchWindows::BenchWindows;
  void Repaint() {
    win.InvalidateRect(true);
    ProcessPendingPaints();
  }
};

// One press of each rotation button in turn, with the repaint that follows it.
class Presser {
 public:
  explicit Presser(const RotationViewWindow& view) {
    const int ids[3] = {idRotateX, idRotateY, idRotateZ};
    for (int i = 0; i < 3; ++i)
      buttons_[i] = qobject_cast<QAbstractButton*>(ControlOf(view, ids[i]));
  }
  bool Ready() const { return buttons_[0] && buttons_[1] && buttons_[2]; }
  void Press() {
    buttons_[next_++ % 3]->click();
    ProcessPendingPaints();
  }

 private:
  QAbstractButton* buttons_[3] = {};
  int next_ = 0;
};

void Draw(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Windows windows(size);
  const std::vector<QLine> lines = FaceSegments(CurrentObject);
  QImage image(SurfaceImage(windows.win).size(), QImage::Format_RGB32);

  PairTimer timer;
  for (auto _ : state) {
    timer.Run([&] { windows.Repaint(); },
              [&] {
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.drawLines(lines.data(), static_cast<int>(lines.size()));
              });
  }
  if (DarkPixels(SurfaceImage(windows.win)) == 0) return state.SkipWithError("nothing was drawn");
  timer.Report(state, 1.3, size);
}

// Fills `image` white and draws `lines` 2 pixels wide in red by the image DC's line filler
// (about ten times as fast as QPainter::drawLines with a 2-pixel pen).
void DrawWide(QImage& image, const std::vector<QLine>& lines) {
  image.fill(Qt::white);
  const QRgb red = qRgb(255, 0, 0);
  for (const QLine& l : lines) RasterLine(image, l.x1(), l.y1(), l.x2(), l.y2(), 2, red);
}

// Three push buttons as the rotation view has them, children of `parent`: the same captions,
// places, sizes and default look.
void AddViewButtons(const RotationViewWindow& view, QWidget* parent) {
  for (int id : {idRotateX, idRotateY, idRotateZ}) {
    const auto* original = qobject_cast<const QPushButton*>(ControlOf(view, id));
    if (!original) continue;
    auto* button = new QPushButton(original->text(), parent);
    button->setAutoDefault(false);
    button->setDefault(original->isDefault());
    button->setGeometry(original->geometry());
    button->show();
  }
}

// Counts the paints of the widgets it watches.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// How many times a press paints each of the view's buttons.
int ButtonPaintsPerPress(const RotationViewWindow& view, Presser& presser) {
  PaintCounter counter;
  QWidget* button = ControlOf(view, idRotateX);
  if (!button) return 0;
  button->installEventFilter(&counter);
  constexpr int kPresses = 6;
  for (int i = 0; i < kPresses; ++i) presser.Press();
  button->removeEventFilter(&counter);
  return (counter.paints + kPresses / 2) / kPresses;
}

// The three buttons, painted by Qt into an image that is not shown.
class PaintedButtons {
 public:
  explicit PaintedButtons(const RotationViewWindow& view)
      : holder_(), image_(SurfaceImage(view).size(), QImage::Format_RGB32) {
    holder_.resize(image_.size());
    AddViewButtons(view, &holder_);
    image_.fill(Qt::white);
  }
  // Paints the buttons `times` times over, each time after `picture`, when given, is copied in
  // as a showing copies the surface.
  void Paint(int times, const QImage* picture = nullptr) {
    for (int i = 0; i < times; ++i) {
      if (picture) QPainter(&image_).drawImage(0, 0, *picture);
      for (QPushButton* b : holder_.findChildren<QPushButton*>()) b->render(&image_, b->pos());
    }
  }
  int Count() const { return static_cast<int>(holder_.findChildren<QPushButton*>().size()); }

 private:
  QWidget holder_;
  QImage image_;
};

// A bare window that shows an image, as the program's surfaces are shown, under the rotation
// view's three buttons when it is given the view.
class ShownImage final : public QWidget {
 public:
  explicit ShownImage(QSize size, const RotationViewWindow* view = nullptr)
      : image(size, QImage::Format_RGB32) {
    image.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
    if (view) AddViewButtons(*view, this);
    show();
    ProcessPendingPaints();
  }
  // Puts the image on the screen now.
  void Show() { repaint(); }

  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image); }
};

void Rotate(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Windows windows(size);
  Presser presser(windows.view);
  if (!presser.Ready()) return state.SkipWithError("a rotation button is missing");
  const std::vector<QLine> lines = FaceSegments(windows.view.PrivateCopy);
  ShownImage shown(SurfaceImage(windows.view).size(), &windows.view);
  if (shown.findChildren<QPushButton*>().size() != 3) return state.SkipWithError("no buttons");
  const QRgb black = qRgb(0, 0, 0);

  PairTimer timer;
  for (auto _ : state)
    timer.Run([&] { presser.Press(); },
              [&] {
                for (const QLine& l : lines)
                  RasterLine(shown.image, l.x1(), l.y1(), l.x2(), l.y2(), 1, black);
                shown.Show();
                DrawWide(shown.image, lines);
                shown.Show();
              });
  if (windows.view.PrivateCopy.VertexCount != size) return state.SkipWithError("the copy was lost");
  if (DarkPixels(shown.image) == 0 || DarkPixels(SurfaceImage(windows.view)) == 0)
    return state.SkipWithError("nothing was drawn");
  timer.Report(state, 1.3, size);
}

// The least work of a whole press, by the line filler: the segments drawn thin over the
// picture, then the fill and the segments 2 pixels wide.
void RotateVsLeast(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Windows windows(size);
  Presser presser(windows.view);
  if (!presser.Ready()) return state.SkipWithError("a rotation button is missing");
  const std::vector<QLine> lines = FaceSegments(windows.view.PrivateCopy);
  QImage image(SurfaceImage(windows.view).size(), QImage::Format_RGB32);
  const QRgb black = qRgb(0, 0, 0);
  const int paints = ButtonPaintsPerPress(windows.view, presser);
  PaintedButtons buttons(windows.view);
  if (paints < 1 || buttons.Count() != 3) return state.SkipWithError("no buttons painted");

  PairTimer timer;
  for (auto _ : state)
    timer.Run([&] { presser.Press(); },
              [&] {
                for (const QLine& l : lines)
                  RasterLine(image, l.x1(), l.y1(), l.x2(), l.y2(), 1, black);
                DrawWide(image, lines);
                buttons.Paint(paints, &image);
              });
  timer.Report(state, 1.3, size);
}

void RotateVsDraw(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Windows windows(size);
  Presser presser(windows.view);
  if (!presser.Ready()) return state.SkipWithError("a rotation button is missing");

  const int paints = ButtonPaintsPerPress(windows.view, presser);
  PaintedButtons buttons(windows.view);
  if (paints < 1 || buttons.Count() != 3) return state.SkipWithError("no buttons painted");

  PairTimer timer;
  for (auto _ : state)
    timer.Run([&] { presser.Press(); },
              [&] {
                windows.Repaint();
                buttons.Paint(paints);
              });
  timer.Report(state, 2.0, size);
}

}  // namespace

void RegisterDrawBenchmarks() {
  auto* draw = benchmark::RegisterBenchmark("draw", Draw);
  auto* rotate = benchmark::RegisterBenchmark("rotate", Rotate);
  auto* rotateVsLeast = benchmark::RegisterBenchmark("rotate-vs-least", RotateVsLeast);
  auto* rotateVsDraw = benchmark::RegisterBenchmark("rotate-vs-draw", RotateVsDraw);
  for (int size : kBenchSizes) {
    draw->Arg(size);
    rotate->Arg(size);
    rotateVsLeast->Arg(size);
  }
  rotateVsDraw->Arg(1300);
}
