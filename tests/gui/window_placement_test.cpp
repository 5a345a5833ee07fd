#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window_placement.h"

namespace {

struct Frame {
  std::string name;
  int x, y, width, height;  // the whole frame
  int viewLeft, viewTop;    // where the drawing (client below any menu) begins
};

constexpr FrameMargins kMargins{5, 25, 5, 5};
constexpr int kMenu = 20;

std::vector<Frame> FramesOf(const WindowLayout& l) {
  const auto frame = [](std::string name, const WindowPlace& p, int menu) {
    return Frame{name,
                 p.x,
                 p.y,
                 p.clientWidth + kMargins.left + kMargins.right,
                 p.clientHeight + menu + kMargins.top + kMargins.bottom,
                 p.x + kMargins.left,
                 p.y + kMargins.top + menu};
  };
  return {frame("main", l.main, kMenu), frame("vertex tree", l.vertexTree, 0),
          frame("rotation view", l.rotationView, 0), frame("face tree", l.faceTree, 0),
          frame("palette", l.palette, 0)};
}

bool Overlap(const Frame& a, const Frame& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

struct ScreenCase {
  ScreenArea area;
  bool tiled;  // at actual size, 640 x 480; else side by side and fitted
};

// With these margins the tiling needs 5 + 650 + 5 + 650 + 5 + 131 = 1446 pixels across and
// 5 + 530 + 5 + 510 = 1050 down; the table crosses both edges.
TEST(WindowPlacementTest, TiledWhereTheyFitElseSideBySideNoneOverAnother) {
  const ScreenCase cases[] = {
      {{0, 0, 1920, 1080}, true},
      {{0, 0, 1600, 1200}, true},
      {{0, 24, 1920, 1056}, true},     // a panel at the top
      {{0, 0, 1446, 1050}, true},      // just wide and high enough
      {{0, 0, 1445, 1050}, false},     // one pixel too narrow
      {{0, 0, 1446, 1049}, false},     // one pixel too low
      {{0, 0, 1400, 1050}, false},     // the drawing windows fit, the palette beside them not
      {{0, 0, 1366, 768}, false},
      {{0, 0, 1280, 1024}, false},
      {{0, 0, 1280, 720}, false},
      {{0, 0, 1280, 800}, false},      // 2560 x 1600 at scale 2
      {{100, 30, 800, 600}, false},
      {{0, 0, 600, 400}, false},
  };
  for (const ScreenCase& c : cases) {
    const ScreenArea& a = c.area;
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " " << a.width << "x" << a.height);
    const WindowLayout layout = PlaceWindows(a, kMargins, kMenu, 121, 204);
    EXPECT_EQ(layout.fitted, !c.tiled);
    const std::vector<Frame> frames = FramesOf(layout);
    const WindowPlace* views[] = {&layout.main, &layout.vertexTree, &layout.rotationView,
                                  &layout.faceTree};
    for (const WindowPlace* view : views) {
      if (c.tiled) {
        EXPECT_EQ(view->clientWidth, 640);
        EXPECT_EQ(view->clientHeight, 480);
      } else {
        EXPECT_GE(view->clientWidth, 100);
        EXPECT_GE(view->clientHeight, 100);
      }
    }
    if (!c.tiled) {
      // The main window has the largest drawing.
      const auto area = [](const WindowPlace* p) { return p->clientWidth * p->clientHeight; };
      for (int i = 1; i < 4; ++i) EXPECT_GT(area(views[0]), area(views[i]));
    }
    EXPECT_EQ(layout.palette.clientWidth, 121);
    EXPECT_EQ(layout.palette.clientHeight, 204);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      SCOPED_TRACE(f.name);
      EXPECT_GE(f.x, a.x);
      EXPECT_GE(f.y, a.y);
      EXPECT_LE(f.x + f.width, a.x + a.width);
      EXPECT_LE(f.y + f.height, a.y + a.height);
      for (std::size_t j = i + 1; j < frames.size(); ++j)
        EXPECT_FALSE(Overlap(f, frames[j])) << frames[j].name;
    }
  }
}

}  // namespace
