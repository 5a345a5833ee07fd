#include "platform/qt/image_dc.h"

#include <QApplication>
#include <QPainter>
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
    if (pen.width <= 2) {
      const QRgb color = qRgb(pen.color.r, pen.color.g, pen.color.b);
      if (pen.dashed) RasterDashedLine(*image_, x0, y0, x1, y1, pen.width, color);
      else RasterLine(*image_, x0, y0, x1, y1, pen.width, color);
    } else {
      // Wider pens, which the program does not use, are stroked by QPainter.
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
    if (px >= 0 && py >= 0 && px < image_->width() && py < image_->height())
      image_->setPixel(static_cast<int>(px), static_cast<int>(py), qRgb(color.r, color.g, color.b));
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
