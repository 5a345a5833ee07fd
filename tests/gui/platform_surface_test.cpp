// Window surfaces: drawing at any moment, repaint after the command on an erased surface,
// repaint on resize and on showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include "platform/qt/native.h"
#include "platform/window.h"

namespace {

// Paints a black dot at (5, 5) and counts its paints.
class DotWindow : public PlatformWindow {
 public:
  // The size is set before Create, so the first surface already measures 120 by 80.
  DotWindow() : PlatformWindow(nullptr, "Dot", WindowStyle{}) { SetClientSize(120, 80); }
  void Paint() override {
    ++paints;
    auto dc = GetDC();
    // Paint touches this one pixel and never clears the rest. What is found elsewhere after a
    // repaint therefore shows whether the surface was erased first.
    dc->SetPixel(5, 5, kBlack);
  }
  int paints = 0;
};

class SurfaceTest : public testing::Test {
 protected:
  // The first paint is done here, so each test starts with paints at 1 and nothing pending.
  void SetUp() override {
    win.Create();
    ProcessPendingPaints();
  }
  // Reads the window's surface directly and not the widget on the screen, so a drawing can be
  // checked before any event is processed.
  QRgb At(int x, int y) const { return SurfaceImage(win).pixel(x, y); }
  DotWindow win;
};

TEST_F(SurfaceTest, CreatedWindowIsPaintedOnceOnAWhiteSurfaceOfTheClientSize) {
  EXPECT_EQ(win.paints, 1);
  EXPECT_FALSE(IsInvalidated(win));
  EXPECT_EQ(SurfaceImage(win).size(), QSize(120, 80));
  EXPECT_EQ(win.ClientWidth(), 120);
  EXPECT_EQ(win.ClientHeight(), 80);
  EXPECT_EQ(At(5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(At(6, 5), qRgb(255, 255, 255));
}

TEST_F(SurfaceTest, DrawingOutsidePaintShowsAtOnceAndStays) {
  {
    // The inner block releases the context before the checks, which is the moment that must not
    // cause a repaint.
    auto dc = win.GetDC();
    dc->MoveTo(10, 20);
    dc->LineTo(30, 20);
  }
  EXPECT_EQ(At(10, 20), qRgb(0, 0, 0)) << "in the surface before any event is processed";
  ProcessPendingPaints();
  EXPECT_EQ(win.paints, 1) << "releasing a context does not repaint";
  // The line's end at x = 30 is left out, so 29 is its last pixel.
  EXPECT_EQ(At(29, 20), qRgb(0, 0, 0));
  EXPECT_EQ(ClientWidgetOf(win)->grab().toImage().pixel(20, 20), qRgb(0, 0, 0))
      << "the widget shows the surface";
}

TEST_F(SurfaceTest, InvalidateRepaintsAfterTheCommandOnAnErasedSurface) {
  // As a command handler does: invalidate, then draw at once.
  win.InvalidateRect(true);
  // The erase is still pending when this context draws, so the red pixel is visible for now and
  // disappears once the events run. Code that wants its drawing to last after an erasing
  // invalidation has to repeat it in Paint.
  auto dc = win.GetDC();
  dc->SetPixel(50, 50, kRed);
  dc.reset();
  EXPECT_EQ(win.paints, 1) << "Paint waits for the event loop";
  EXPECT_TRUE(IsInvalidated(win));
  EXPECT_EQ(At(50, 50), qRgb(255, 0, 0));

  ProcessPendingPaints();
  EXPECT_EQ(win.paints, 2);
  EXPECT_FALSE(IsInvalidated(win));
  EXPECT_EQ(At(50, 50), qRgb(255, 255, 255)) << "erased before Paint";
  EXPECT_EQ(At(5, 5), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, InvalidateWithoutEraseRepaintsOverWhatIsThere) {
  win.GetDC()->SetPixel(50, 50, kRed);
  win.InvalidateRect(false);
  // IsInvalidated reports a pending erase and not a pending paint: it is false here, although the
  // count below shows that a paint was due.
  EXPECT_FALSE(IsInvalidated(win)) << "no erase pending";
  ProcessPendingPaints();
  EXPECT_EQ(win.paints, 2);
  EXPECT_EQ(At(50, 50), qRgb(255, 0, 0));
  EXPECT_EQ(At(5, 5), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, SeveralInvalidationsGiveOnePaint) {
  win.InvalidateRect(true);
  win.InvalidateRect(true);
  win.InvalidateRect(true);
  ProcessPendingPaints();
  // One paint from SetUp and one for the three requests together.
  EXPECT_EQ(win.paints, 2);
}

TEST_F(SurfaceTest, ResizeGivesANewSurfaceAndARepaint) {
  // Grows both sides, shrinks both, then changes the height by a single pixel, which must be
  // enough for a new surface.
  const QSize sizes[] = {{200, 150}, {60, 40}, {60, 41}};
  int paints = win.paints;
  for (QSize size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    win.SetClientSize(size.width(), size.height());
    ProcessPendingPaints();
    // The expected count goes up by one for each size, so a missing repaint and a double one both
    // fail.
    EXPECT_EQ(win.paints, ++paints);
    EXPECT_EQ(SurfaceImage(win).size(), size);
    EXPECT_EQ(QSize(win.ClientWidth(), win.ClientHeight()), size);
    EXPECT_EQ(At(5, 5), qRgb(0, 0, 0));
  }
}

TEST_F(SurfaceTest, HiddenWindowKeepsItsStateAndRepaintsWhenShownAgain) {
  win.ShowWindow(SW_HIDE);
  EXPECT_FALSE(win.IsVisible());
  // Hiding twice must not add up: a single SW_SHOW below has to bring the window back.
  win.ShowWindow(SW_HIDE);
  EXPECT_FALSE(win.IsVisible());
  win.ShowWindow(SW_SHOW);
  EXPECT_TRUE(win.IsVisible());
  ProcessPendingPaints();
  // Showing the hidden window adds one paint to the one from SetUp. The second SW_SHOW finds it
  // visible and adds none.
  EXPECT_EQ(win.paints, 2);
  win.ShowWindow(SW_SHOW);  // already visible: only brought to the front
  ProcessPendingPaints();
  EXPECT_EQ(win.paints, 2);
}

}  // namespace

namespace {

// A window the window manager minimised comes back through SW_SHOW.
TEST_F(SurfaceTest, ShowBringsAMinimisedWindowBack) {
  QWidget* frame = NativeWidget(win);
  // The minimised flag is added to the current state, so other flags such as maximised are kept.
  frame->setWindowState(frame->windowState() | Qt::WindowMinimized);
  ASSERT_TRUE(frame->isMinimized());
  win.ShowWindow(SW_SHOW);
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_TRUE(win.IsVisible());
}

}  // namespace

namespace {

// The background is the palette's window colour, so a dark theme keeps its windows dark.
TEST(SurfaceBackground, IsThePalettesBaseColour) {
  // The palette belongs to the whole application, so it is saved here and put back at the end for
  // the tests that follow.
  const QPalette previous = QApplication::palette();
  QPalette dark = previous;
  // Base is the one role changed, so a background of (30, 40, 50) must have come from it.
  dark.setColor(QPalette::Base, QColor(30, 40, 50));
  QApplication::setPalette(dark);
  {
    DotWindow win;
    win.Create();
    ProcessPendingPaints();
    // Paint does not touch (50, 50), so this pixel shows the plain background.
    EXPECT_EQ(SurfaceImage(win).pixel(50, 50), qRgb(30, 40, 50));
    EXPECT_EQ(SurfaceImage(win).pixel(5, 5), qRgb(0, 0, 0)) << "the pens stay";
  }
  QApplication::setPalette(previous);
}

}  // namespace
