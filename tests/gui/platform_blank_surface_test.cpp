// A surface gets its image only when something is drawn into it: until then it is all
// background, shown white, and holds no memory.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/native.h"
#include "platform/qt/window_impl.h"
#include "platform/window.h"

namespace {

// Draws a black dot at (5, 5) when asked to, and otherwise nothing.
class MaybeDotWindow : public PlatformWindow {
 public:
  MaybeDotWindow() : PlatformWindow(nullptr, "Maybe", WindowStyle{}) { SetClientSize(120, 80); }
  void Paint() override {
    auto dc = GetDC();
    dc->MoveTo(0, 0);  // no drawing yet
    if (dot) dc->SetPixel(5, 5, kBlack);
  }
  bool dot = false;
};

bool HasImage(const PlatformWindow& window) { return !window.impl().surface->isNull(); }

// What the client widget shows, painted afresh.
QImage Shown(const PlatformWindow& window) { return ClientWidgetOf(window)->grab().toImage(); }

int NonWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

class BlankSurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    win.Create();
    ProcessPendingPaints();
  }
  MaybeDotWindow win;
};

TEST_F(BlankSurfaceTest, PaintThatDrawsNothingLeavesNoImageAndShowsWhite) {
  EXPECT_FALSE(HasImage(win));
  const QImage shown = Shown(win);
  EXPECT_EQ(shown.size(), QSize(120, 80));
  EXPECT_EQ(NonWhite(shown), 0);
}

TEST_F(BlankSurfaceTest, FirstDrawingMakesAWhiteImageOfTheClientSize) {
  win.GetDC()->SetPixel(7, 9, kRed);
  ASSERT_TRUE(HasImage(win));
  EXPECT_EQ(win.impl().surface->size(), QSize(120, 80));
  EXPECT_EQ(NonWhite(*win.impl().surface), 1);
  EXPECT_EQ(Shown(win).pixel(7, 9), qRgb(255, 0, 0));

  win.dot = true;
  win.InvalidateRect(true);
  ProcessPendingPaints();
  EXPECT_EQ(NonWhite(Shown(win)), 1) << "erased, then the dot of Paint";
  EXPECT_EQ(Shown(win).pixel(5, 5), qRgb(0, 0, 0));
}

TEST_F(BlankSurfaceTest, ResizeDropsTheImageUntilTheNextDrawing) {
  win.GetDC()->SetPixel(7, 9, kRed);
  win.SetClientSize(60, 40);
  ProcessPendingPaints();
  EXPECT_FALSE(HasImage(win));
  EXPECT_EQ(Shown(win).size(), QSize(60, 40));
  EXPECT_EQ(NonWhite(Shown(win)), 0);

  win.dot = true;
  win.SetClientSize(90, 50);
  ProcessPendingPaints();
  ASSERT_TRUE(HasImage(win));
  EXPECT_EQ(win.impl().surface->size(), QSize(90, 50));
  EXPECT_EQ(Shown(win).pixel(5, 5), qRgb(0, 0, 0));
}

}  // namespace
