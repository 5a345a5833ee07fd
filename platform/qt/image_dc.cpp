#include "platform/qt/image_dc.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/qt/line_raster.h"
#include "platform/qt/text_util.h"

namespace {

// Farther than any label reaches from its anchor.
constexpr std::int64_t kTextReach = 1 << 20;

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

class ImageDC final : public SegmentContext {
 public:
  ImageDC(std::shared_ptr<QImage> image, std::function<void()> onRelease,
          std::function<void()> beforeDrawing, ViewTransform view)
      : image_(std::move(image)),
        onRelease_(std::move(onRelease)),
        beforeDrawing_(std::move(beforeDrawing)),
        view_(view),
        actualSize_(view.IsActualSize()) {}
  ~ImageDC() override {
    if (onRelease_) onRelease_();
  }

  // Pixels only: the exact points of the vector outputs are not worked out for a surface.
  bool TakesExactPoints() const override { return false; }

  void DrawSegment(const Segment& segment) override {
    BeforeDrawing();
    const Pen& pen = SelectedPen();
    const std::int64_t x0 = MapX(segment.from.x), y0 = MapY(segment.from.y);
    const std::int64_t x1 = MapX(segment.to.x), y1 = MapY(segment.to.y);
    const qreal ratio = image_->devicePixelRatio();
    if (ratio != 1 && !pen.dashed && pen.width <= 2) {
      // A high-density surface: the line's own steps in the screen's pixels, as wide as the
      // pen is in the window's and on the same side of the line.
      const QRgb color = qRgb(pen.color.r, pen.color.g, pen.color.b);
      RasterWide(Device(x0, ratio), Device(y0, ratio), Device(x1, ratio), Device(y1, ratio),
                 static_cast<int>(std::lround(pen.width * ratio)), color);
    } else if (ratio == 1 && pen.width <= 2) {
      const QRgb color = qRgb(pen.color.r, pen.color.g, pen.color.b);
      if (pen.dashed) RasterDashedLine(*image_, x0, y0, x1, y1, pen.width, color);
      else RasterLine(*image_, x0, y0, x1, y1, pen.width, color);
    } else {
      // Wider pens, and dashed ones on a high-density surface, are stroked by QPainter,
      // which counts in the window's pixels on any surface.
      QPainter painter(image_.get());
      painter.setRenderHint(QPainter::Antialiasing, false);
      QPen qpen(ToQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      // The dash pattern counts in widths of the pen: 4 and 3 pixels.
      if (pen.dashed)
        qpen.setDashPattern({double(kDashOn) / pen.width,
                             double(kDashPeriod - kDashOn) / pen.width});
      painter.setPen(qpen);
      painter.drawLine(QPointF(static_cast<double>(x0), static_cast<double>(y0)),
                       QPointF(static_cast<double>(x1), static_cast<double>(y1)));
    }
  }

  void SetPixel(int x, int y, Rgb color) override {
    BeforeDrawing();
    const std::int64_t px = MapX(x), py = MapY(y);
    const qreal ratio = image_->devicePixelRatio();
    const QRgb rgb = qRgb(color.r, color.g, color.b);
    if (ratio == 1) {
      if (px >= 0 && py >= 0 && px < image_->width() && py < image_->height())
        image_->setPixel(static_cast<int>(px), static_cast<int>(py), rgb);
      return;
    }
    // The window's pixel is a block of the screen's.
    for (std::int64_t dy = Device(py, ratio); dy < Device(py + 1, ratio); ++dy)
      for (std::int64_t dx = Device(px, ratio); dx < Device(px + 1, ratio); ++dx)
        if (dx >= 0 && dy >= 0 && dx < image_->width() && dy < image_->height())
          image_->setPixel(static_cast<int>(dx), static_cast<int>(dy), rgb);
  }

  void TextOut(int x, int y, std::string_view text) override {
    TextOutBeside(x, y, 0, 0, text);
  }

  void TextOutBeside(int anchorX, int anchorY, int dx, int dy, std::string_view text) override {
    if (text.empty()) return;
    const std::int64_t ax = MapX(anchorX), ay = MapY(anchorY);
    // A label wholly off the surface draws nothing, however far off it lies.
    if (ax < -kTextReach || ay < -kTextReach || ax > image_->width() + kTextReach ||
        ay > image_->height() + kTextReach)
      return;
    const int x = static_cast<int>(ax) + dx, y = static_cast<int>(ay) + dy;
    BeforeDrawing();
    const QString string = ToQString(text);
    QPainter painter(image_.get());
    painter.setFont(LabelFont());
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(QPoint(x, y), LabelExtent(text, image_.get())), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(x, y + metrics.ascent(), string);
  }

 private:
  // At actual size a coordinate is its pixel, without the arithmetic of a scale.
  std::int64_t MapX(int x) const { return actualSize_ ? x : view_.MapX(x); }
  std::int64_t MapY(int y) const { return actualSize_ ? y : view_.MapY(y); }

  // A line `width` pixels wide, as RasterLine widens one: below a line that runs mostly
  // across, to the right of one that runs mostly up or down.
  void RasterWide(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width,
                  QRgb color) {
    const bool across = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    for (int done = 0; done < width; done += 2) {
      const std::int64_t ox = across ? 0 : done, oy = across ? done : 0;
      RasterLine(*image_, x0 + ox, y0 + oy, x1 + ox, y1 + oy, std::min(2, width - done), color);
    }
  }

  // A window pixel's first pixel on a surface of `ratio` screen pixels to each.
  static std::int64_t Device(std::int64_t v, qreal ratio) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * ratio));
  }

  void BeforeDrawing() {
    if (beforeDrawing_) std::exchange(beforeDrawing_, nullptr)();
  }

  std::shared_ptr<QImage> image_;
  std::function<void()> onRelease_;
  std::function<void()> beforeDrawing_;
  ViewTransform view_;
  bool actualSize_;
};

}  // namespace

QFont LabelFont() {
  QFont font = QApplication::font();
  // Plain black glyphs, no grey edges: the text reads the same on every surface.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QSize LabelExtent(std::string_view text, const QPaintDevice* device) {
  const QFontMetrics metrics(LabelFont(), device);
  return QSize(metrics.horizontalAdvance(ToQString(text)), metrics.height());
}

std::unique_ptr<DeviceContext> CreateImageDC(QImage& image) {
  // Not owned: the caller keeps the image alive.
  return std::make_unique<ImageDC>(std::shared_ptr<QImage>(std::shared_ptr<QImage>{}, &image),
                                   nullptr, nullptr, ViewTransform{});
}

std::unique_ptr<DeviceContext> CreateImageDC(std::shared_ptr<QImage> image,
                                             std::function<void()> onRelease,
                                             std::function<void()> beforeDrawing,
                                             ViewTransform view) {
  return std::make_unique<ImageDC>(std::move(image), std::move(onRelease),
                                   std::move(beforeDrawing), view);
}
