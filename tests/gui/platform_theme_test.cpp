// The drawing windows under any theme: on the system's window colour while it is light, to
// the pixel; on white, like paper, where it is dark, so that every line keeps its contrast.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <cmath>

#include "platform/qt/native.h"
#include "platform/window.h"

namespace {

double Luminance(QRgb c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A black line across at y 10 and a blue one at y 20, as the drawing windows draw.
class LinesWindow : public PlatformWindow {
 public:
  explicit LinesWindow(bool drawing) : PlatformWindow(nullptr, "Lines", WindowStyle{}) {
    SetClientSize(100, 40);
    if (drawing) EnableView();
  }
  void Paint() override {
    auto dc = GetDC();
    dc->MoveTo(10, 10);
    dc->LineTo(90, 10);
    dc->SelectObject(CreatePen(1, kBlue));
    dc->MoveTo(10, 20);
    dc->LineTo(90, 20);
  }
};

struct Theme {
  const char* name;
  QColor base;
  bool drawing;    // a drawing window, or another one
  QRgb expected;   // the background its surface gets
};

TEST(Theme, DrawingWindowsDrawOnPaperUnderADarkThemeAndOnTheSystemColourOtherwise) {
  const QPalette before = QApplication::palette();
  const Theme themes[] = {
      {"white", Qt::white, true, qRgb(255, 255, 255)},
      {"a light tint, kept to the pixel", QColor(250, 246, 232), true, qRgb(250, 246, 232)},
      {"light grey", QColor(200, 200, 200), true, qRgb(200, 200, 200)},
      {"dark", QColor(35, 38, 41), true, qRgb(255, 255, 255)},
      {"mid grey, dark by its luminance", QColor(110, 110, 110), true, qRgb(255, 255, 255)},
      {"dark, in a window that does not draw", QColor(35, 38, 41), false, qRgb(35, 38, 41)},
  };
  for (const Theme& t : themes) {
    SCOPED_TRACE(t.name);
    QPalette palette = before;
    palette.setColor(QPalette::Base, t.base);
    palette.setColor(QPalette::Window, t.base);
    QApplication::setPalette(palette);
    LinesWindow win(t.drawing);
    win.Create();
    ProcessPendingPaints();
    const QImage surface = SurfaceImage(win);
    const QRgb paper = surface.pixel(50, 30);
    EXPECT_EQ(paper, t.expected);
    EXPECT_EQ(surface.pixel(50, 10), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(50, 20), qRgb(0, 0, 255));
    if (t.drawing && t.base != QColor(t.expected)) {
      // Where the paper replaces a dark colour, what is drawn reads: black and blue at
      // least as clear as blue on white.
      EXPECT_GE(Contrast(surface.pixel(50, 10), paper), 8.0);
      EXPECT_GE(Contrast(surface.pixel(50, 20), paper), 8.0);
    }
  }
  QApplication::setPalette(before);
}

// A theme that changes while the window is open repaints it on the new background.
TEST(Theme, AChangeOfThemeRepaintsOnTheNewBackground) {
  const QPalette before = QApplication::palette();
  LinesWindow win(true);
  win.Create();
  ProcessPendingPaints();
  const std::pair<QColor, QRgb> themes[] = {{QColor(250, 246, 232), qRgb(250, 246, 232)},
                                            {QColor(35, 38, 41), qRgb(255, 255, 255)},
                                            {QColor(240, 250, 250), qRgb(240, 250, 250)}};
  for (const auto& [base, paper] : themes) {
    QPalette palette = before;
    palette.setColor(QPalette::Base, base);
    QApplication::setPalette(palette);
    QApplication::processEvents();  // the change reaches the windows
    ProcessPendingPaints();
    EXPECT_EQ(SurfaceImage(win).pixel(50, 30), paper);
    EXPECT_EQ(SurfaceImage(win).pixel(50, 10), qRgb(0, 0, 0));
  }
  QApplication::setPalette(before);
}

}  // namespace
