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

class ImageDC final : public DeviceContext {
 public:
  ImageDC(std::shared_ptr<QImage> image, std::function<void()> onRelease,
          std::function<void()> beforeDrawing, ViewTransform view)
      : image_(std::move(image)),
        onRelease_(std::move(onRelease)),
        beforeDrawing_(std::move(beforeDrawing)),
        view_(view),
        actualSize_(view.IsActualSize()) {
    TakePen(kDefaultPen);
  }
  ~ImageDC() override {
    if (onRelease_) onRelease_();
  }

  // Pixels only: the exact points of the vector outputs are not worked out for a surface, and
  // the context keeps no more than the pixel it is at.
  bool TakesExactPoints() const override { return false; }

  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }

  void LineTo(int x, int y) override {
    BeforeDrawing();
    const int fromX = x_, fromY = y_;
    x_ = x;
    y_ = y;
    // What the pen and the surface ask for was settled when they were taken: at actual size,
    // at one screen pixel to the window's, the solid thin pens of every window go straight to
    // the line filler.
    if (direct_ && thinSolid_) RasterLine(*image_, fromX, fromY, x, y, pen_.width, color_);
    else DrawMapped(fromX, fromY, x, y);
  }

  Pen SelectObject(const Pen& pen) override {
    const Pen before = pen_;
    TakePen(pen);
    return before;
  }

  void SetPixel(int x, int y, Rgb color) override {
    BeforeDrawing();
    const std::int64_t px = MapX(x), py = MapY(y);
    const qreal ratio = ratio_;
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

  // The offset is added after the mapping, so it counts in pixels: at a scale of 2, with no shift,
  // anchor 10 and dx 3 give 23, not 26.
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
    // drawText takes the baseline while the box starts at its top: with y 10 and an ascent of 12,
    // the baseline is at 22.
    painter.drawText(x, y + metrics.ascent(), string);
  }

 private:
  // Any other line, kept out of LineTo so that the common one costs none of it: mapped
  // through the view, then drawn as the pen and the surface ask.
  [[gnu::noinline]] void DrawMapped(int fromX, int fromY, int toX, int toY) {
    const std::int64_t x0 = MapX(fromX), y0 = MapY(fromY), x1 = MapX(toX), y1 = MapY(toY);
    const qreal ratio = ratio_;
    if (ratio == 1 && thinSolid_) {
      RasterLine(*image_, x0, y0, x1, y1, pen_.width, color_);
    } else if (ratio != 1 && thinSolid_) {
      // A high-density surface: the line's own steps in the screen's pixels, as wide as the
      // pen is in the window's and on the same side of the line.
      RasterWide(Device(x0, ratio), Device(y0, ratio), Device(x1, ratio), Device(y1, ratio),
                 static_cast<int>(std::lround(pen_.width * ratio)), color_);
    } else if (ratio == 1 && pen_.dashed && pen_.width <= 2) {
      RasterDashedLine(*image_, x0, y0, x1, y1, pen_.width, color_);
    } else {
      // Wider pens, and dashed ones on a high-density surface, are stroked by QPainter,
      // which counts in the window's pixels on any surface.
      QPainter painter(image_.get());
      painter.setRenderHint(QPainter::Antialiasing, false);
      QPen qpen(ToQColor(pen_.color), pen_.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      // The dash pattern counts in widths of the pen: 4 and 3 pixels.
      if (pen_.dashed)
        qpen.setDashPattern({double(kDashOn) / pen_.width,
                             double(kDashPeriod - kDashOn) / pen_.width});
      painter.setPen(qpen);
      painter.drawLine(QPointF(static_cast<double>(x0), static_cast<double>(y0)),
                       QPointF(static_cast<double>(x1), static_cast<double>(y1)));
    }
  }

  void TakePen(const Pen& pen) {
    pen_ = pen;
    thinSolid_ = !pen.dashed && pen.width <= 2;
    color_ = qRgb(pen.color.r, pen.color.g, pen.color.b);
  }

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

  // Once, before the context first draws: the surface is made, then its pixel ratio read
  // (a surface is made again, at another ratio, only between one context and the next).
  void BeforeDrawing() {
    if (!ready_) Prepare();
  }
  [[gnu::noinline]] void Prepare() {
    ready_ = true;
    if (beforeDrawing_) std::exchange(beforeDrawing_, nullptr)();
    ratio_ = image_->devicePixelRatio();
    direct_ = actualSize_ && ratio_ == 1;
  }

  std::shared_ptr<QImage> image_;
  std::function<void()> onRelease_;
  std::function<void()> beforeDrawing_;
  ViewTransform view_;
  bool actualSize_;
  bool ready_ = false;
  qreal ratio_ = 1;
  bool direct_ = false;  // at actual size on a surface of one screen pixel to the window's
  Pen pen_;
  bool thinSolid_ = true;  // solid and at most 2 pixels wide: the line filler's own
  QRgb color_ = 0;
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
                                   nullptr, nullptr, ViewTransform{});
}

std::unique_ptr<DeviceContext> CreateImageDC(std::shared_ptr<QImage> image,
                                             std::function<void()> onRelease,
                                             std::function<void()> beforeDrawing,
                                             ViewTransform view) {
  return std::make_unique<ImageDC>(std::move(image), std::move(onRelease),
                                   std::move(beforeDrawing), view);
}
