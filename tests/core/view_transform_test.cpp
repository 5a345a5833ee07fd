// The view's arithmetic: drawing coordinates to pixels, zoom about a point, fit, resize.
#include "platform/view_transform.h"

#include <gtest/gtest.h>

#include "model/view_bounds.h"
#include "model/view_detail.h"
#include "model/wire_object.h"
#include "support/model_checks.h"
#include "support/recording_dc.h"

namespace {

TEST(ViewTransformTest, MapsDrawingCoordinatesToPixels) {
  struct Case {
    ViewTransform view;
    double x, y;
    std::int64_t px, py;
  };
  const Case cases[] = {
      {{}, 320, 240, 320, 240},                 // actual size: as drawn
      {{}, -32768, 32767, -32768, 32767},
      {{2, 0, 0}, 10, -3, 20, -6},
      {{2, 5, -7}, 10, 3, 25, -1},
      {{0.5, 0, 0}, 3, 5, 2, 3},                // 1.5 and 2.5 round away from zero
      {{1.25, 0.4, 0}, 1, 0, 2, 0},             // 1.65 rounds to 2
      {{1024, 0, 0}, 32767, -32768, 33553408, -33554432},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view.scale << " " << c.view.offsetX << " " << c.x);
    EXPECT_EQ(c.view.MapX(c.x), c.px);
    EXPECT_EQ(c.view.MapY(c.y), c.py);
  }
  EXPECT_TRUE(ViewTransform{}.IsActualSize());
  EXPECT_FALSE((ViewTransform{1, 1, 0}.IsActualSize()));
}

TEST(ViewTransformTest, ZoomKeepsThePointUnderTheCursor) {
  const ViewTransform start{1.5, -40, 12};
  const double px = 123, py = 77;
  const double x = start.DrawingX(px), y = start.DrawingY(py);
  for (double factor : {1.25, 1 / 1.25, 1.25 * 1.25 * 1.25, 0.001, 5000.0}) {
    SCOPED_TRACE(factor);
    const ViewTransform zoomed = ZoomedAbout(start, factor, px, py);
    EXPECT_GE(zoomed.scale, kMinViewScale);
    EXPECT_LE(zoomed.scale, kMaxViewScale);
    EXPECT_NEAR(zoomed.DrawingX(px), x, 1e-9);
    EXPECT_NEAR(zoomed.DrawingY(py), y, 1e-9);
  }
  EXPECT_DOUBLE_EQ(ZoomedAbout(start, 1.25, px, py).scale, 1.875);
  EXPECT_EQ(ZoomedAbout(start, 0, px, py), start) << "no factor, no change";
}

TEST(ViewTransformTest, FitCentresTheBoundsInTheAreaLessAMargin) {
  struct Case {
    const char* what;
    ViewRect bounds, area;
    double scale;
  };
  const Case cases[] = {
      // The square's picture, 173 x 100, into a 640 x 480 client area: width decides.
      {"wide", {233, 240, 406, 340}, {0, 0, 639, 479}, 639 * 0.8 / 173},
      {"tall", {0, 0, 10, 100}, {0, 0, 639, 479}, 479 * 0.8 / 100},
      {"side 1", {319, 240, 320, 241}, {0, 0, 639, 479}, 479 * 0.8},
      {"side 5000", {-4010, -4760, 4650, 5240}, {0, 0, 639, 479}, 479 * 0.8 / 10000},
      {"right of controls", {0, 0, 100, 100}, {91, 0, 639, 479}, 479 * 0.8 / 100},
      {"a line across", {0, 5, 200, 5}, {0, 0, 400, 300}, 400 * 0.8 / 200},
      {"a line down", {5, 0, 5, 200}, {0, 0, 400, 300}, 300 * 0.8 / 200},
      {"a point", {7, 9, 7, 9}, {0, 0, 400, 300}, 1},
      {"beyond the limit", {0, 0, 0.0001, 0.0001}, {0, 0, 400, 300}, kMaxViewScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ViewTransform v = Fitted(c.bounds, c.area);
    EXPECT_NEAR(v.scale, c.scale, 1e-9);
    const double cx = (c.bounds.left + c.bounds.right) / 2;
    const double cy = (c.bounds.top + c.bounds.bottom) / 2;
    EXPECT_NEAR(cx * v.scale + v.offsetX, (c.area.left + c.area.right) / 2, 1e-6);
    EXPECT_NEAR(cy * v.scale + v.offsetY, (c.area.top + c.area.bottom) / 2, 1e-6);
    if (v.scale < kMaxViewScale) {
      // Inside the area, and filling at least one of its sides less the margins.
      EXPECT_GE(c.bounds.left * v.scale + v.offsetX, c.area.left - 1e-6);
      EXPECT_LE(c.bounds.right * v.scale + v.offsetX, c.area.right + 1e-6);
      EXPECT_GE(c.bounds.top * v.scale + v.offsetY, c.area.top - 1e-6);
      EXPECT_LE(c.bounds.bottom * v.scale + v.offsetY, c.area.bottom + 1e-6);
    }
  }
}

TEST(ViewTransformTest, AResizeKeepsTheCentreUnlessAtActualSize) {
  EXPECT_EQ(KeptCentred({}, 640, 480, 300, 200), ViewTransform{});
  const ViewTransform zoomed{2, 10, 20};
  const ViewTransform resized = KeptCentred(zoomed, 640, 480, 300, 200);
  EXPECT_EQ(resized.scale, 2);
  EXPECT_NEAR(resized.DrawingX(150), zoomed.DrawingX(320), 1e-9);
  EXPECT_NEAR(resized.DrawingY(100), zoomed.DrawingY(240), 1e-9);
}

TEST(ViewBoundsTest, BoxesOfWhatEachWindowDraws) {
  WireObject o;
  ViewRect r;
  EXPECT_FALSE(FacesBounds(o, r)) << "not valid";
  o.Create();
  o.AddVertex(0, 0, 0);
  EXPECT_FALSE(FacesBounds(o, r)) << "no face";
  ASSERT_TRUE(VerticesBounds(o, r));
  EXPECT_EQ(r.left, 320);
  EXPECT_EQ(r.bottom, 240);
  EXPECT_FALSE(TurningBounds(o, r));

  // The box of the true projection, not of its whole pixels: the square's corners lie at
  // 320 -+ 86.6 across.
  MakeSquare(o);
  o.AddVertex(1000, 0, 0);  // named by no face: only the vertex tree draws it
  ASSERT_TRUE(FacesBounds(o, r));
  EXPECT_NEAR(r.left, 233.4, 0.01);
  EXPECT_NEAR(r.top, 240, 0.01);
  EXPECT_NEAR(r.right, 406.6, 0.01);
  EXPECT_NEAR(r.bottom, 340, 0.01);
  ASSERT_TRUE(VerticesBounds(o, r));
  EXPECT_NEAR(r.left, 320 - 866, 0.01);
  EXPECT_NEAR(r.bottom, 740, 0.01);

  // Turned any way about the origin, the corners stay inside the turning box.
  ASSERT_TRUE(TurningBounds(o, r));
  for (int turn = 0; turn < 40; ++turn) {
    o.RotateAll(0.1, 0.07 * turn, 0.03);
    ViewRect box;
    ASSERT_TRUE(FacesBounds(o, box));
    EXPECT_GE(box.left, r.left - 1);
    EXPECT_LE(box.right, r.right + 1);
    EXPECT_GE(box.top, r.top - 1);
    EXPECT_LE(box.bottom, r.bottom + 1);
  }
}

// Home fits the object whatever its picture: a line across, a line down, a single point.
TEST(ViewBoundsTest, AnObjectDrawnAsALineOrAPointIsFitted) {
  struct Case {
    const char* what;
    Vertex a, b;  // one face from a to b and back
    double scale;  // into 640 x 480
  };
  const Case cases[] = {
      {"a line across", {0, 0, 0}, {100, -100, 0}, 639 * 0.8 / (2 * 86.6025)},
      {"a line down", {0, 0, 0}, {0, 0, 100}, 479 * 0.8 / 100},
      {"a point", {30, 30, 30}, {30, 30, 30}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WireObject o;
    o.Create();
    o.AddVertex(c.a.X, c.a.Y, c.a.Z);
    o.AddVertex(c.b.X, c.b.Y, c.b.Z);
    o.AddFace(1, 2, 2, 1);
    ViewRect r;
    ASSERT_TRUE(FacesBounds(o, r));
    EXPECT_NEAR(Fitted(r, {0, 0, 639, 479}).scale, c.scale, 1e-3);
  }
}

// A square of `side` in the plane Z = 0, one face.
WireObject Square(double side) {
  WireObject o;
  o.Create();
  o.AddVertex(0, 0, 0);
  o.AddVertex(side, 0, 0);
  o.AddVertex(side, side, 0);
  o.AddVertex(0, side, 0);
  o.AddFace(1, 2, 3, 4);
  return o;
}

// Fitted into 640 x 480 and drawn through its detail, the corners of the square `o` land
// where the view puts its true corners, (320, 240) and 0.866 side across, side / 2 down.
void ExpectFittedAtTrueCorners(const WireObject& o, double side) {
  ViewRect r;
  ASSERT_TRUE(FacesBounds(o, r));
  EXPECT_NEAR(r.Width(), 2 * 0.866 * side, 1e-4 * side + 1);
  EXPECT_NEAR(r.Height(), side, 1e-4 * side + 1);
  const ViewTransform view = Fitted(r, {0, 0, 639, 479});
  const double k = DetailFactor(o, view.scale);
  WireObject copy;
  CopyScaled(o, k, copy);
  const ViewTransform detail = DetailView(o, view, k);
  RecordingDC dc;
  copy.DrawAll(dc, 0, 0, 0);
  ASSERT_EQ(dc.calls.size(), 5u);
  const double across = 0.866 * side;
  const double trueX[] = {320, 320 - across, 320, 320 + across};
  const double trueY[] = {240, 240 + side / 2, 240 + side, 240 + side / 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(detail.MapX(dc.calls[i].x), view.scale * trueX[i] + view.offsetX, 1.5);
    EXPECT_NEAR(detail.MapY(dc.calls[i].y), view.scale * trueY[i] + view.offsetY, 1.5);
  }
}

// A square of side 1 projects to less than two whole pixels; its box and its drawing
// zoomed in are those of its true shape, 1.732 across and 1 down.
TEST(ViewDetailTest, ASmallObjectZoomedInKeepsItsShape) {
  const WireObject o = Square(1);
  EXPECT_EQ(DetailFactor(o, 1), 1);
  EXPECT_EQ(DetailFactor(o, 0.5), 1);
  EXPECT_EQ(DetailFactor(o, 200), 200);
  EXPECT_EQ(DetailFactor(o, 1e6), 15000) << "the corners stay in 16-bit coordinates";
  ExpectFittedAtTrueCorners(o, 1);
  // At scale 1 nothing is copied and the view is the window's.
  EXPECT_EQ(DetailView(o, ViewTransform{}, 1), ViewTransform{});
}

// A square of side 40000 projects beyond the 16-bit coordinates, where its corners would
// wrap around; zoomed out or in, its box and its drawing are those of its true shape.
TEST(ViewDetailTest, ALargeObjectZoomedOutKeepsItsShape) {
  const WireObject o = Square(40000);
  EXPECT_EQ(DetailFactor(o, 1), 1) << "scale 1 draws the object itself";
  EXPECT_EQ(DetailFactor(o, 2), 0.375);
  EXPECT_EQ(DetailFactor(o, 0.5), 0.375) << "the corners stay in 16-bit coordinates";
  ExpectFittedAtTrueCorners(o, 40000);
}

// Drawn at a view scale through its detail, every corner of every face lands within the
// rounding of the copy's whole pixels of where its true projection is: none wraps around the
// 16-bit coordinates into a streak across the window.
TEST(ViewDetailTest, EveryCornerLandsWhereItsTrueProjectionIs) {
  WireObject farSlot = Square(1);
  farSlot.SetVertex(20000, 0, 0, 7);  // above the count of 4, named by a face
  farSlot.SetFace(1, 2, 7, 4, 2);
  farSlot.FaceCount = 2;
  struct Case {
    const char* what;
    const WireObject* object;
    double scale;
  };
  const WireObject small = Square(1), large = Square(40000);
  const Case cases[] = {
      {"a small square zoomed in", &small, 200},
      {"a large square zoomed out", &large, 0.5},
      {"a far slot above the count, zoomed in", &farSlot, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WireObject& o = *c.object;
    const ViewTransform view{c.scale, 0, 0};
    const double k = DetailFactor(o, c.scale);
    WireObject copy;
    CopyScaled(o, k, copy);
    const ViewTransform detail = DetailView(o, view, k);
    RecordingDC dc;
    copy.DrawAll(dc, 0, 0, 0);
    ASSERT_EQ(dc.calls.size(), 5u * o.FaceCount);
    const double slack = 1.5 * c.scale / k;  // a whole pixel of the copy, in the window
    for (std::size_t i = 0; i < dc.calls.size(); ++i) {
      const Face& f = o.Faces[i / 5];
      const std::uint16_t corners[] = {f.V1, f.V2, f.V3, f.V4, f.V1};
      const Vertex& v = o.Vertices[corners[i % 5] - 1];
      const double trueX = 320 - 0.8660254 * (v.X - v.Y), trueY = 240 + (v.X + v.Y) / 2 - v.Z;
      EXPECT_NEAR(detail.MapX(dc.calls[i].x), view.scale * trueX + view.offsetX, slack) << i;
      EXPECT_NEAR(detail.MapY(dc.calls[i].y), view.scale * trueY + view.offsetY, slack) << i;
    }
  }
}

}  // namespace
