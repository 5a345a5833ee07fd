// thumbnail: voxtrel-export's 256 x 256 thumbnail of the main view, drawn and encoded as a
// PNG, against one QPainter::drawLines of the same segments, scaled alike, into an image of
// that size encoded the same way.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <vector>

#include "bench_object.h"
#include "bench_registry.h"
#include "model/projection.h"
#include "model/visibility.h"
#include "model/wire_object.h"
#include "pair_timer.h"
#include "output/picture.h"
#include "output/qt/png_export.h"

namespace {

constexpr int kThumbnailSide = 256;

// The segments the thumbnail draws (the seen pieces of its sharp edges), as it lays them.
class SegmentRecorder final : public DeviceContext {
 public:
  void MoveTo(int x, int y) override { at_ = QPointF(x, y); }
  void LineTo(int x, int y) override {
    lines.emplace_back(at_, QPointF(x, y));
    at_ = QPointF(x, y);
  }
  Pen SelectObject(const Pen& pen) override { return pen; }
  void SetPixel(int, int, Rgb) override {}
  void TextOut(int, int, std::string_view) override {}
  std::vector<QLineF> lines;

 private:
  QPointF at_;
};

void Thumbnail(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  WireObject object;
  MakeBenchObject(object, size);
  SegmentRecorder recorder;
  DrawThumbnail(object, PlanThumbnail(object, kThumbnailSide, kThumbnailLines), kThumbnailLines,
                recorder);
  const std::vector<QLineF>& lines = recorder.lines;
  Visibility visibility;  // its workspace kept between runs, as the views keep theirs

  PairTimer timer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    timer.Run(
        [&] {
          const RasterResult result = RenderThumbnail(object, kThumbnailSide, kThumbnailLines);
          bytes = result.ok ? result.bytes.size() : 0;
        },
        [&] {
          // The pieces found, as the thumbnail finds them; their own cost has its own rows.
          visibility.Compute(object, kThumbnailLines.creaseDegrees, true);
          benchmark::DoNotOptimize(visibility.Runs().data());
          QImage image(kThumbnailSide, kThumbnailSide, QImage::Format_RGB32);
          image.fill(Qt::white);
          {
            QPainter painter(&image);
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
          }
          QByteArray png;
          QBuffer buffer(&png);
          buffer.open(QIODevice::WriteOnly);
          image.save(&buffer, "PNG");
          benchmark::DoNotOptimize(png.data());
        });
  }
  if (bytes == 0) return state.SkipWithError("no thumbnail was made");
  timer.Report(state, 1.5, size);
}

}  // namespace

void RegisterThumbnailBenchmarks() {
  auto* thumbnail = benchmark::RegisterBenchmark("thumbnail", Thumbnail);
  for (int size : kBenchSizes) thumbnail->Arg(size);
}
