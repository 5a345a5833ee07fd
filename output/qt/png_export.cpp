#include "output/qt/png_export.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <memory>

#include "model/views.h"
#include "output/picture.h"
#include "platform/qt/image_dc.h"
#include "platform/qt/text_util.h"

namespace {

// The application the drawing needs for its fonts, started once, without a display.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "voxtrel-export";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

// The box that the image context's TextOut fills, on the device it draws on.
TextBox LabelBox(std::string_view text, const QPaintDevice* device) {
  const QSize extent = LabelExtent(text, device);
  return TextBox{extent.width(), extent.height()};
}

RasterResult EncodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return RasterResult{false, {}, "the PNG could not be encoded"};
  return RasterResult{true, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      {}};
}

}  // namespace

RasterResult RenderPng(const WireObject& object, const ViewChoice& view, bool fit) {
  EnsureApplication();
  QImage probe(1, 1, QImage::Format_RGB32);
  const RecordedDrawing drawing = RecordChosenView(object, view);
  const Canvas canvas = PlanCanvas(drawing, fit, [&probe](std::string_view text) {
    return LabelBox(text, &probe);
  });
  if (canvas.width > kMaxPngSide || canvas.height > kMaxPngSide) {
    return RasterResult{false, {},
                        "the picture is " + std::to_string(canvas.width) + " x " +
                            std::to_string(canvas.height) + " pixels, more than " +
                            std::to_string(kMaxPngSide) + " on a side"};
  }
  QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
  if (image.isNull()) return RasterResult{false, {}, "not enough memory for the picture"};
  image.fill(Qt::white);
  {
    std::unique_ptr<DeviceContext> dc = CreateImageDC(image);
    DrawOnCanvas(drawing, canvas, *dc);
  }
  return EncodePng(image);
}

// The main view draws no text, so no application and no platform plugin is started: a file
// manager waits for the drawing only.
RasterResult RenderThumbnail(const WireObject& object, int size, const LineStyle& lines) {
  QImage image(size, size, QImage::Format_RGB32);
  if (image.isNull()) return RasterResult{false, {}, "not enough memory for the picture"};
  image.fill(Qt::white);
  {
    std::unique_ptr<DeviceContext> dc = CreateImageDC(image);
    // The main view is drawn once, for its bounds and for the thumbnail.
    RecordedDrawing mainView;
    PaintMainView(object, mainView, lines);
    DrawThumbnail(mainView, PlanThumbnail(mainView, size), *dc);
  }
  return EncodePng(image);
}
