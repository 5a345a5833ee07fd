#include <gtest/gtest.h>

#include <QImage>

#include "model/wire_object.h"
#include "platform/qt/native.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

bool IsDark(QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; }

class VertexTreeWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    CurrentObject.Release();
    CurrentObject.Create();
    win.SetClientSize(640, 480);
    win.Create();
  }
  void TearDown() override { CurrentObject.Release(); }

  QImage Repainted() {
    win.InvalidateRect(true);
    ProcessPendingPaints();
    return SurfaceImage(win);
  }

  VertexTreeWindow win{nullptr, "Дерево вершин"};
};

// Vertex 1 projects to (320, 240); its label's box starts at (325, 230). A two-row band of
// lines at rows 229 and 230 runs under the box's top edge: the box hides row 230 from
// x = 325 on and leaves row 229 and the pixels left of x = 325 alone.
TEST_F(VertexTreeWindowTest, MarkerAndLabelBoxSitAtTheirPlace) {
  CurrentObject.AddVertex(0, 0, 0);
  CurrentObject.AddVertex(100, -100, 10);  // (146, 230)
  CurrentObject.AddVertex(-100, 100, 10);  // (493, 230)
  CurrentObject.AddVertex(100, -100, 11);  // (146, 229)
  CurrentObject.AddVertex(-100, 100, 11);  // (493, 229)
  CurrentObject.AddFace(2, 3, 5, 4);

  const QImage img = Repainted();
  EXPECT_EQ(img.pixel(320, 240), qRgb(0, 0, 255));
  EXPECT_TRUE(IsDark(img.pixel(324, 230))) << "line left of the box";
  EXPECT_TRUE(IsDark(img.pixel(325, 229))) << "line above the box";
  EXPECT_EQ(img.pixel(325, 230), qRgb(255, 255, 255)) << "box's upper-left corner";

  bool ink = false;
  for (int y = 231; y < 250; ++y)
    for (int x = 325; x < 345; ++x) ink = ink || IsDark(img.pixel(x, y));
  EXPECT_TRUE(ink) << "the number is written in the box";

  bool lineResumes = false;
  for (int x = 330; x < 400; ++x) lineResumes = lineResumes || IsDark(img.pixel(x, 230));
  EXPECT_TRUE(lineResumes) << "the box covers the line only as wide as the label";
}

// Two vertices on one spot: the later label is drawn over the earlier one.
TEST_F(VertexTreeWindowTest, LaterLabelCoversEarlierOne) {
  CurrentObject.AddVertex(0, 0, -200);  // far away, label out of the compared area
  CurrentObject.AddVertex(0, 0, 0);
  const QImage alone = Repainted().copy(320, 225, 40, 30);

  CurrentObject.SetVertex(0, 0, 0, 1);
  const QImage both = Repainted().copy(320, 225, 40, 30);
  EXPECT_EQ(both, alone);
}

}  // namespace
