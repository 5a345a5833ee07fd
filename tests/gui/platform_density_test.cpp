// Surfaces on a screen of any density: the screen's own pixels, with lines and markers as
// wide in the window's pixels as at ratio 1 and labels where they are at ratio 1. The suite
// also runs at QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>

#include "platform/device_context.h"
#include "platform/qt/image_dc.h"
#include "platform/qt/native.h"
#include "platform/window.h"

namespace {

constexpr char kLabel[] = "1234";

// A black line across at y 10, a red marker at (5, 5), a label at (30, 40), a red pen of
// width 2 across at y 60 and one up at x 100.
class MarksWindow : public PlatformWindow {
 public:
  MarksWindow() : PlatformWindow(nullptr, "Marks", WindowStyle{}) {
    SetClientSize(120, 80);
    EnableView();
  }
  void Paint() override {
    auto dc = GetDC();
    dc->MoveTo(10, 10);
    dc->LineTo(90, 10);
    dc->SetPixel(5, 5, kRed);
    dc->TextOut(30, 40, kLabel);
    dc->SelectObject(CreatePen(2, kRed));
    dc->MoveTo(10, 60);
    dc->LineTo(90, 60);
    dc->MoveTo(100, 20);
    dc->LineTo(100, 70);
  }
};

class DensityTest : public testing::Test {
 protected:
  void SetUp() override {
    win.Create();
    ProcessPendingPaints();
    ratio = ClientWidgetOf(win)->devicePixelRatioF();
    r = static_cast<int>(ratio);
  }
  // The pixels of the surface that window pixel (x, y) covers, all of colour `c`.
  bool Covered(int x, int y, QRgb c) const {
    const QImage& s = SurfaceImage(win);
    for (int dy = 0; dy < r; ++dy)
      for (int dx = 0; dx < r; ++dx)
        if (s.pixel(x * r + dx, y * r + dy) != c) return false;
    return true;
  }
  MarksWindow win;
  qreal ratio = 1;
  int r = 1;
};

TEST_F(DensityTest, TheSurfaceHasTheScreensPixelsAndItsMarksTheWindowsWidths) {
  ASSERT_EQ(ratio, r) << "a whole ratio";
  const QImage& surface = SurfaceImage(win);
  EXPECT_EQ(surface.size(), QSize(120 * r, 80 * r));
  EXPECT_EQ(surface.devicePixelRatio(), ratio);
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
  struct Mark {
    const char* what;
    int x, y;
    QRgb colour;
  };
  const Mark marks[] = {
      {"the line's start", 10, 10, black}, {"the line's middle", 50, 10, black},
      {"above the line", 50, 9, white},    {"below the line", 50, 11, white},
      {"the line's end, left out", 90, 10, white},
      {"the marker", 5, 5, red},           {"beside the marker", 6, 5, white},
      {"below the marker", 5, 6, white},
      {"the wide pen", 50, 60, red},       {"its second row, below", 50, 61, red},
      {"above the wide pen", 50, 59, white}, {"two below it", 50, 62, white},
      {"the wide pen up", 100, 40, red},   {"its second column, right", 101, 40, red},
      {"left of it", 99, 40, white},
  };
  for (const Mark& m : marks) EXPECT_TRUE(Covered(m.x, m.y, m.colour)) << m.what;
}

TEST_F(DensityTest, ALabelIsWhereItIsAtRatioOneAndDrawnInTheScreensPixels) {
  const QImage& surface = SurfaceImage(win);
  const QSize box = LabelExtent(kLabel, &surface);
  int left = surface.width(), right = -1, top = surface.height(), bottom = -1;
  bool finer = false;  // a glyph's edge inside a window pixel: not a doubled picture
  for (int y = 30 * r; y < 55 * r; ++y)
    for (int x = 25 * r; x < 90 * r; ++x) {
      if (surface.pixel(x, y) != qRgb(0, 0, 0)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      if (r > 1 && !Covered(x / r, y / r, qRgb(0, 0, 0))) finer = true;
    }
  ASSERT_GE(right, 0) << "no glyph drawn";
  EXPECT_GE(left, 30 * r);
  EXPECT_LT(right, (30 + box.width()) * r);
  EXPECT_GE(top, 40 * r);
  EXPECT_LT(bottom, (40 + box.height()) * r);
  EXPECT_EQ(finer, r > 1);
}

}  // namespace
