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
  bool tiled;
  int viewWidth, viewHeight;
};

TEST(WindowPlacementTest, EveryWindowInsideTheScreenTiledWhenTheyFit) {
  const ScreenCase cases[] = {
      {{0, 0, 1920, 1080}, true, 640, 480},
      {{0, 24, 1920, 1056}, true, 640, 480},  // a panel at the top
      {{0, 0, 1366, 768}, false, 640, 480},
      {{0, 0, 1280, 1024}, false, 640, 480},
      {{0, 0, 1280, 800}, false, 640, 480},   // 2560 x 1600 at scale 2
      {{100, 0, 800, 600}, false, 640, 480},
      {{0, 0, 600, 400}, false, 590, 350},   // no 640 x 480 fits: as large as it can be
  };
  for (const ScreenCase& c : cases) {
    const ScreenArea& a = c.area;
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " " << a.width << "x" << a.height);
    const WindowLayout layout = PlaceWindows(a, kMargins, kMenu, 121, 204);
    const std::vector<Frame> frames = FramesOf(layout);
    for (const WindowPlace* view :
         {&layout.main, &layout.vertexTree, &layout.rotationView, &layout.faceTree}) {
      EXPECT_EQ(view->clientWidth, c.viewWidth);
      EXPECT_EQ(view->clientHeight, c.viewHeight);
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
      if (i < 4 && c.viewWidth == 640) {
        EXPECT_LT(f.viewLeft + 320, a.x + a.width);
        EXPECT_LT(f.viewTop + 240, a.y + a.height);
      }
      // Title bars: tiled, no window overlaps another; cascaded, each drawing window
      // starts a title bar below the one created before it.
      for (std::size_t j = i + 1; j < frames.size(); ++j) {
        if (c.tiled) {
          EXPECT_FALSE(Overlap(f, frames[j])) << frames[j].name;
        }
      }
      if (!c.tiled && i > 0 && i < 4 && c.viewWidth == 640) {
        EXPECT_GE(f.y - frames[i - 1].y, kMargins.top);
      }
    }
  }
}

}  // namespace
