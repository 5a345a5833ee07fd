#include "platform/qt/image_dc.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/qt/text_util.h"

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Lines of the 1-pixel pen follow Bresenham's steps from the start point and leave out the
// end point, so the joints of a polyline drawn with successive LineTo calls are lit once.
void PlotSteps(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
               std::int64_t y1, QRgb color) {
  const std::int64_t dx = std::llabs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const std::int64_t dy = -std::llabs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  std::int64_t err = dx + dy;
  const std::int64_t steps = std::max(dx, -dy);
  for (std::int64_t i = 0; i < steps; ++i) {
    if (image.valid(static_cast<int>(x0), static_cast<int>(y0)))
      image.setPixel(static_cast<int>(x0), static_cast<int>(y0), color);
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// Lines longer than this are first cut to the image (give or take a margin), so that far
// away coordinates cost no time; shorter ones are stepped exactly from their start point.
constexpr std::int64_t kExactSteps = 1 << 15;

void PlotThinLine(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                  std::int64_t y1, QRgb color) {
  const std::int64_t w = image.width(), h = image.height();
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= w && x1 >= w) || (y0 >= h && y1 >= h))
    return;
  if (std::max(std::llabs(x1 - x0), std::llabs(y1 - y0)) <= kExactSteps) {
    PlotSteps(image, x0, y0, x1, y1, color);
    return;
  }
  // Liang-Barsky against the image rectangle widened by a margin.
  const double margin = 2;
  const double fx = static_cast<double>(x0), fy = static_cast<double>(y0);
  const double ddx = static_cast<double>(x1 - x0), ddy = static_cast<double>(y1 - y0);
  double t0 = 0, t1 = 1;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {fx + margin, static_cast<double>(w) + margin - fx, fy + margin,
                       static_cast<double>(h) + margin - fy};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return;
  }
  const auto at = [](double start, double delta, double t) {
    return static_cast<std::int64_t>(std::llround(start + delta * t));
  };
  PlotSteps(image, at(fx, ddx, t0), at(fy, ddy, t0), at(fx, ddx, t1), at(fy, ddy, t1), color);
}

class ImageDC final : public DeviceContext {
 public:
  ImageDC(std::shared_ptr<QImage> image, std::function<void()> onRelease,
          std::function<void()> beforeDrawing)
      : image_(std::move(image)),
        onRelease_(std::move(onRelease)),
        beforeDrawing_(std::move(beforeDrawing)) {}
  ~ImageDC() override {
    if (onRelease_) onRelease_();
  }

  void MoveTo(int x, int y) override { x_ = x; y_ = y; }

  void LineTo(int x, int y) override {
    BeforeDrawing();
    if (pen_.width <= 1) {
      PlotThinLine(*image_, x_, y_, x, y, qRgb(pen_.color.r, pen_.color.g, pen_.color.b));
    } else {
      QPainter painter(image_.get());
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(QPen(ToQColor(pen_.color), pen_.width, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
      painter.drawLine(QPointF(x_, y_), QPointF(x, y));
    }
    x_ = x;
    y_ = y;
  }

  Pen SelectObject(const Pen& pen) override { return std::exchange(pen_, pen); }

  void SetPixel(int x, int y, Rgb color) override {
    BeforeDrawing();
    if (image_->valid(x, y)) image_->setPixel(x, y, qRgb(color.r, color.g, color.b));
  }

  void TextOut(int x, int y, std::string_view text) override {
    if (text.empty()) return;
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
  void BeforeDrawing() {
    if (beforeDrawing_) std::exchange(beforeDrawing_, nullptr)();
  }

  std::shared_ptr<QImage> image_;
  std::function<void()> onRelease_;
  std::function<void()> beforeDrawing_;
  Pen pen_ = kDefaultPen;
  int x_ = 0, y_ = 0;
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
                                   nullptr, nullptr);
}

std::unique_ptr<DeviceContext> CreateImageDC(std::shared_ptr<QImage> image,
                                             std::function<void()> onRelease,
                                             std::function<void()> beforeDrawing) {
  return std::make_unique<ImageDC>(std::move(image), std::move(onRelease),
                                   std::move(beforeDrawing));
}
