/*
 * Checks canvas and thumbnail planning against pixel positions worked out by hand. Most tests
 * project one square with known screen points, plan a canvas or thumbnail for it, and compare the
 * size, shift or measured bounds exactly. A fitted plan belongs to the view it was made for,
 * because the view's pen and labels widen the bounds. The last test covers the measuring context
 * that the thumbnail tests rely on.
 */
#include "output/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "model/wire_object.h"
#include "output/label_estimate.h"
#include "output/svg_context.h"

namespace {

class SquarePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    square.Create();
    square.AddVertex(0, 0, 0);      // (320, 240)
    square.AddVertex(100, 0, 0);    // (233, 290)
    square.AddVertex(100, 100, 0);  // (320, 340)
    square.AddVertex(0, 100, 0);    // (406, 290)
    // Faces name vertices by number, counted from 1 in the order they were added; this order walks
    // round the outline.
    square.AddFace(1, 2, 3, 4);
  }
  WireObject square;
};

TEST_F(SquarePicture, FitTakesTheBoundsOfWhatTheViewDrawsAndTheMargin) {
  // A Canvas holds width, height and the shift added to x and y. Fitted, the main view is 406 -
  // 233 + 1 = 174 wide plus a margin of 10 on both sides, which gives 194, and its x shift is 10 -
  // 233 = -223.
  struct Case {
    ViewChoice view;
    bool fit;
    Canvas canvas;
  };
  const std::vector<Case> cases = {
      {{ViewKind::Main, 0}, false, Canvas{640, 480, 0, 0}},
      {{ViewKind::Vertices, 0}, false, Canvas{640, 480, 0, 0}},
      // x 233..406, y 240..340
      {{ViewKind::Main, 0}, true, Canvas{194, 121, -223, -230}},
      // the 2-pixel pen reaches one pixel further on every side
      {{ViewKind::Rotation, 0}, true, Canvas{196, 123, -222, -229}},
      {{ViewKind::Face, 1}, true, Canvas{196, 123, -222, -229}},
      {{ViewKind::Face, 9}, true, Canvas{194, 121, -223, -230}},
      // labels 7 x 13 at (sx + 5, sy - 10): x up to 406 + 5 + 6, y from 240 - 10 to 340 + 2
      {{ViewKind::Vertices, 0}, true, Canvas{205, 133, -223, -220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.view.kind) * 100 + c.view.face + (c.fit ? 10000 : 0));
    EXPECT_EQ(PlanCanvas(square, c.view, c.fit, EstimatedLabelBox), c.canvas);
  }
}

TEST_F(SquarePicture, AVertexNoFaceUsesCountsOnlyWhereItIsDrawn) {
  square.AddVertex(-300, 0, 0);  // (579, 90), in no face
  EXPECT_EQ(PlanCanvas(square, {ViewKind::Main, 0}, true, EstimatedLabelBox),
            (Canvas{194, 121, -223, -230}));
  const Canvas vertices = PlanCanvas(square, {ViewKind::Vertices, 0}, true, EstimatedLabelBox);
  // Here the stray vertex's label sets the right edge at 579 + 5 + 6; the 7 also counts the last
  // pixel itself.
  EXPECT_EQ(vertices.width, 579 + 5 + 7 - 233 + 20);
  EXPECT_EQ(vertices.dy, 10 - (90 - 10));
}

TEST_F(SquarePicture, DrawingOnAFittedCanvasMovesEveryCoordinate) {
  const ViewChoice view{ViewKind::Vertices, 0};
  const Canvas canvas = PlanCanvas(square, view, true, EstimatedLabelBox);
  SvgContext svg;
  // The shift is (-223, -220), since the top of label 1 at y 230 moves to 10. Vertex 2 at (233,
  // 290) therefore lands at (10, 70).
  DrawOnCanvas(square, view, canvas, svg);
  const std::string doc = svg.Document(canvas.width, canvas.height);
  // Vertex 1 at (320, 240) lands at (97, 20); its label box at (102, 10).
  EXPECT_NE(doc.find("<line x1=\"97\" y1=\"20\" x2=\"10\" y2=\"70\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("<rect x=\"97\" y=\"20\" width=\"1\" height=\"1\""), std::string::npos);
  EXPECT_NE(doc.find("<rect x=\"102\" y=\"10\" width=\"7\""), std::string::npos);
  EXPECT_NE(doc.find("width=\"205\" height=\"133\""), std::string::npos);
}

TEST(Picture, NothingDrawnFitsACanvasOfTheMargins) {
  WireObject empty;
  EXPECT_EQ(PlanCanvas(empty, {ViewKind::Vertices, 0}, true, EstimatedLabelBox),
            (Canvas{20, 20, 0, 0}));
  empty.Create();
  empty.AddVertex(1, 2, 3);  // a vertex but no face: the main view draws nothing
  EXPECT_EQ(PlanCanvas(empty, {ViewKind::Main, 0}, true, EstimatedLabelBox),
            (Canvas{20, 20, 0, 0}));
}

// What the thumbnail draws, measured.
GrowingRect ThumbnailBounds(const WireObject& object, int size) {
  BoundsContext bounds([](std::string_view) { return TextBox{}; });
  // Plan and drawing must get the same line style, or the bounds would measure something other
  // than what was planned.
  DrawThumbnail(object, PlanThumbnail(object, size, kThumbnailLines), kThumbnailLines, bounds);
  return bounds.Bounds();
}

TEST_F(SquarePicture, AThumbnailFillsItsSquareButForTheMarginsAndIsCentred) {
  // The square draws 173 x 100 pixels: shrunk for small thumbnails, blown up for large ones.
  for (const int size : {8, 32, 128, 173, 256, 1024}) {
    SCOPED_TRACE(size);
    const int margin = ThumbnailMargin(size);
    const GrowingRect drawn = ThumbnailBounds(square, size);
    ASSERT_TRUE(drawn.any);
    const ViewRect& b = drawn.rect;
    EXPECT_EQ(b.left, margin);
    EXPECT_EQ(b.right, size - 1 - margin);
    // Centred the other way, within the rounding of a pixel.
    EXPECT_LE(std::abs(b.top - (size - 1 - b.bottom)), 1) << b.top << " " << b.bottom;
    EXPECT_LT(b.bottom - b.top, b.right - b.left);  // the aspect is kept
  }
}

TEST(Picture, AThumbnailOfNothingDrawsNothingAndOfAPointDrawsItInTheMiddle) {
  WireObject object;
  EXPECT_FALSE(ThumbnailBounds(object, 64).any);  // no tables
  object.Create();
  object.AddVertex(10, 20, 30);  // a vertex in no face is not drawn
  EXPECT_TRUE(PlanThumbnail(object, 64, kThumbnailLines).empty);
  // All four corners are vertex 1, so the face collapses to a point. In 63 pixels, numbered 0 to
  // 62, the middle one is 31.
  object.AddFace(1, 1, 1, 1);
  const GrowingRect drawn = ThumbnailBounds(object, 63);
  ASSERT_TRUE(drawn.any);
  const ViewRect& b = drawn.rect;
  EXPECT_EQ(b.left, 31);
  EXPECT_EQ(b.right, 31);
  EXPECT_EQ(b.top, 31);
}

TEST(BoundsContext, CountsSegmentsPixelsAndLabelBoxesButNotMoves) {
  BoundsContext bounds([](std::string_view text) {
    return TextBox{static_cast<int>(text.size()) * 10, text.empty() ? 0 : 20};
  });
  bounds.MoveTo(-500, -500);
  bounds.TextOut(-400, -400, "");
  // If the bare move or the label measured as 0 x 0 counted, their far negative coordinates would
  // already show here.
  EXPECT_FALSE(bounds.Bounds().any);
  bounds.MoveTo(10, 10);
  bounds.LineTo(20, 5);
  bounds.SetPixel(0, 30, kBlue);
  bounds.TextOut(40, 40, "abc");
  EXPECT_TRUE(bounds.Bounds().any);
  const ViewRect& b = bounds.Bounds().rect;
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 5);
  // Bounds include the last pixel: "abc" measures 30 x 20 at (40, 40), so it ends at 40 + 30 - 1 =
  // 69 and 40 + 20 - 1 = 59.
  EXPECT_EQ(b.right, 69);
  EXPECT_EQ(b.bottom, 59);
}

}  // namespace
