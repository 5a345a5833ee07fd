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
#include "model/wire_object.h"
#include "pair_timer.h"
#include "output/picture.h"
#include "output/qt/png_export.h"

namespace {

constexpr int kThumbnailSide = 256;

// The four segments of every face, placed as the thumbnail plan lays them.
std::vector<QLineF> PlannedSegments(const WireObject& object, const ThumbnailPlan& plan) {
  std::vector<QLineF> lines;
  const auto place = [&plan](const Vertex& v) {
    const ScreenPoint p = IsoProject(v.X, v.Y, v.Z);
    return QPointF(p.Sx * plan.scale + plan.dx, p.Sy * plan.scale + plan.dy);
  };
  for (int n = 0; n < object.FaceCount; ++n) {
    const Face& f = object.Faces[n];
    const std::uint16_t corners[5] = {f.V1, f.V2, f.V3, f.V4, f.V1};
    for (int i = 0; i < 4; ++i)
      lines.emplace_back(place(object.Vertices[corners[i] - 1]),
                         place(object.Vertices[corners[i + 1] - 1]));
  }
  return lines;
}

void Thumbnail(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  WireObject object;
  MakeBenchObject(object, size);
  const std::vector<QLineF> lines = PlannedSegments(object, PlanThumbnail(object, kThumbnailSide, kThumbnailLines));

  PairTimer timer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    timer.Run(
        [&] {
          const RasterResult result = RenderThumbnail(object, kThumbnailSide, kThumbnailLines);
          bytes = result.ok ? result.bytes.size() : 0;
        },
        [&] {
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
