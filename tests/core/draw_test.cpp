/*
 * Draws a small wire object into a recording device context and compares the recorded moves and
 * lines with an expected list. The fixture builds one square and selects a pen; a test adds faces,
 * calls DrawFace or DrawAll and checks what was recorded. The expected points are the square's
 * projected corners, so a change in projection, offset, corner checks or drawing order shows up as
 * a different list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core_test_util.h"
#include "model/wire_object.h"
#include "support/recording_dc.h"

namespace {

using Calls = std::vector<DcCall>;

constexpr Pen kRed2 = CreatePen(2, kRed);

// Where corners 1 to 4 of the square below land, and the calls that reach them.
constexpr ScreenPoint kP[5] = {{0, 0}, {320, 240}, {233, 290}, {320, 340}, {406, 290}};
// Entry 0 of kP is filler, so vertex numbers, which start at 1, index the table directly.
DcCall M(int corner) { return DcCall::Move(kP[corner].Sx, kP[corner].Sy, kRed2); }
DcCall L(int corner) { return DcCall::Line(kP[corner].Sx, kP[corner].Sy, kRed2); }

// The square (0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0), drawn with a red pen.
class DrawTest : public testing::Test {
 protected:
  // Vertices get the numbers 1 to 4 in this order, and faces refer to them by those numbers. No
  // face is added, so a test's first AddFace makes face 1.
  void SetUp() override {
    object.Create();
    object.AddVertex(0, 0, 0);
    object.AddVertex(100, 0, 0);
    object.AddVertex(100, 100, 0);
    object.AddVertex(0, 100, 0);
    dc.SelectObject(kRed2);
  }
  WireObject object;
  RecordingDC dc;
};

TEST_F(DrawTest, AFaceIsItsClosedOutlineWithTheSelectedPen) {
  object.AddFace(1, 2, 3, 4);
  object.DrawFace(dc, 0, 0, 0, 1);
  EXPECT_EQ(dc.calls, (Calls{M(1), L(2), L(3), L(4), L(1)}));
  EXPECT_EQ(dc.selected, std::vector<Pen>{kRed2});  // drawing selects no pen of its own
}

TEST_F(DrawTest, TheOffsetIsAddedBeforeProjecting) {
  object.AddFace(1, 2, 3, 4);
  object.DrawFace(dc, 0, 0, 10, 1);
  // A Z offset of 10 lifts each point by 10 on the screen: corner 1 goes from (320, 240) to (320,
  // 230), while Sx stays the same.
  EXPECT_EQ(dc.calls, (Calls{DcCall::Move(320, 230, kRed2), DcCall::Line(233, 280, kRed2),
                             DcCall::Line(320, 330, kRed2), DcCall::Line(406, 280, kRed2),
                             DcCall::Line(320, 230, kRed2)}));
}

TEST_F(DrawTest, ARepeatedCornerDrawsTheSegmentBackAndForth) {
  object.AddFace(1, 3, 1, 3);
  object.DrawFace(dc, 0, 0, 0, 1);
  EXPECT_EQ(dc.calls, (Calls{M(1), L(3), L(1), L(3), L(1)}));
}

TEST_F(DrawTest, ACornerAboveTheCountDrawsWhatItsSlotLastHeld) {
  object.AddFace(1, 2, 3, 4);
  // Deleting lowers the count to 3 but leaves the coordinates in slot 4, so the face still reaches
  // its fourth corner. Corners are checked against the table's size, not against the vertex count.
  object.DeleteVertex(4);
  object.DrawFace(dc, 0, 0, 0, 1);
  EXPECT_EQ(dc.calls, (Calls{M(1), L(2), L(3), L(4), L(1)}));
}

TEST_F(DrawTest, NothingIsDrawnForFaceNumbersOutsideOneToTheCount) {
  object.AddFace(1, 2, 3, 4);
  object.SetFace(1, 2, 3, 4, 2);  // a slot above the count is not a face
  // Slot 2 is filled but lies above the count of 1; 1300 is the last slot and 65535 the largest
  // number the type holds.
  for (std::uint16_t n : {0, 2, 1300, 65535}) object.DrawFace(dc, 0, 0, 0, n);
  EXPECT_EQ(dc.calls, Calls{});
}

TEST_F(DrawTest, AnObjectThatIsNotValidDrawsNothing) {
  object.AddFace(1, 2, 3, 4);
  object.Release();
  object.DrawFace(dc, 0, 0, 0, 1);
  object.DrawAll(dc, 0, 0, 0);
  WireObject never;
  never.DrawAll(dc, 0, 0, 0);
  EXPECT_EQ(dc.calls, Calls{});
}

TEST_F(DrawTest, DrawAllDrawsEveryFaceInAscendingOrder) {
  object.DrawAll(dc, 0, 0, 0);
  EXPECT_EQ(dc.calls, Calls{});
  object.AddFace(1, 2, 3, 4);
  object.AddFace(4, 3, 2, 1);
  object.DrawAll(dc, 0, 0, 0);
  EXPECT_EQ(dc.calls, (Calls{M(1), L(2), L(3), L(4), L(1), M(4), L(3), L(2), L(1), L(4)}));
}

// A corner outside 1 to 1300 is never read: the segments into and out of it are left out and
// the outline goes on from the next good corner.
struct BadCornerCase {
  Face face;
  Calls expected;
};

class BadCornerTest : public DrawTest, public testing::WithParamInterface<BadCornerCase> {};

// For {1, 0, 3, 4} the outline moves to 1, skips 1-0 and 0-3, moves to 3, then draws to 4 and back
// to 1. A good corner between two bad ones still gets its move, so {1301, 2, 0, 4} gives two moves
// and no line.
TEST_P(BadCornerTest, SkipsOnlyTheSegmentsTouchingIt) {
  const Face& f = GetParam().face;
  object.AddFace(f.V1, f.V2, f.V3, f.V4);
  object.DrawFace(dc, 0, 0, 0, 1);
  EXPECT_EQ(dc.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCornerTest,
                         testing::Values(BadCornerCase{{0, 2, 3, 4}, {M(2), L(3), L(4)}},
                                         BadCornerCase{{1, 0, 3, 4}, {M(1), M(3), L(4), L(1)}},
                                         BadCornerCase{{1, 2, 1301, 4}, {M(1), L(2), M(4), L(1)}},
                                         BadCornerCase{{1, 2, 3, 65535}, {M(1), L(2), L(3), M(1)}},
                                         BadCornerCase{{1301, 2, 0, 4}, {M(2), M(4)}},
                                         BadCornerCase{{0, 0, 0, 0}, {}}));

// Counts the calls of the object's projection.
int projections = 0;
ScreenPoint CountingProject(double X, double Y, double Z) {
  ++projections;
  return IsoProject(X, Y, Z);
}

TEST_F(DrawTest, EveryCornerIsProjectedAfreshThroughTheObjectsProjection) {
  object.AddFace(1, 2, 3, 4);
  object.AddFace(1, 2, 3, 4);
  object.Project = CountingProject;
  projections = 0;
  object.DrawAll(dc, 0, 0, 0);
  // Two faces of four corners give 8, not 10, because the closing line reuses the first corner's
  // point. The faces are identical, yet the second is projected again.
  EXPECT_EQ(projections, 8);
  EXPECT_EQ(dc.calls.size(), 10u);
}

// Counts the exact points it is told, and takes them or not.
class ExactCountingDC final : public RecordingDC {
 public:
  explicit ExactCountingDC(bool takes) : takes_(takes) {}
  void NextPointExact(double, double) override { ++told; }
  bool TakesExactPoints() const override { return takes_; }
  int told = 0;

 private:
  bool takes_;
};

TEST_F(DrawTest, ExactPointsGoOnlyToAContextThatTakesThem) {
  object.AddFace(1, 2, 3, 4);
  for (bool takes : {true, false}) {
    ExactCountingDC counting(takes);
    object.DrawAll(counting, 0, 0, 0);
    // One exact point goes with each recorded call, the closing line included: 1 move and 4 lines
    // make 5.
    EXPECT_EQ(counting.told, takes ? 5 : 0);
    EXPECT_EQ(counting.calls.size(), 5u);  // the same outline either way
  }
}

}  // namespace
