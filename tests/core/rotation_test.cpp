/*
 * Checks the turns about the single axes, their combination in RotatePoint, and RotateAll, which
 * applies them to a whole object. The functions change the coordinates passed to them in place.
 * The table of cases fixes the direction of each turn, and the later tests fix the order of the
 * axes, the exact result for an angle of zero and which slots RotateAll may touch.
 */
#include "model/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core_test_util.h"
#include "model/wire_object.h"

namespace {

struct TurnCase {
  const char* name;
  RotatePair turn;
  Vertex from;
  Vertex to;
};

class RotatePairTest : public testing::TestWithParam<TurnCase> {};

TEST_P(RotatePairTest, TurnsByATenthOfARadianWithTheTablesSigns) {
  const TurnCase& c = GetParam();
  Vertex v = c.from;
  c.turn(v.X, v.Y, v.Z, RotationStep);
  // The expected values are rounded to eight decimals, so they may be off by up to half a unit in
  // the eighth, which is 5e-9.
  EXPECT_NEAR(v.X, c.to.X, 5e-9) << c.name;
  EXPECT_NEAR(v.Y, c.to.Y, 5e-9) << c.name;
  EXPECT_NEAR(v.Z, c.to.Z, 5e-9) << c.name;
}

// Cosine and sine of 0.1, the angle of one RotationStep.
constexpr double kC = 0.99500417, kS = 0.09983342;

// The signs are not uniform. Z takes +X toward +Y and Y takes +Z toward +X, both by the right-hand
// rule, but X takes +Y toward -Z, the opposite way. A point on the axis of its turn stays put.
INSTANTIATE_TEST_SUITE_P(Cases, RotatePairTest,
                         testing::Values(TurnCase{"Z of +X", RotateZ, {1, 0, 0}, {kC, kS, 0}},
                                         TurnCase{"Z of +Y", RotateZ, {0, 1, 0}, {-kS, kC, 0}},
                                         TurnCase{"Y of +X", RotateY, {1, 0, 0}, {kC, 0, -kS}},
                                         TurnCase{"Y of +Z", RotateY, {0, 0, 1}, {kS, 0, kC}},
                                         TurnCase{"X of +Y", RotateX, {0, 1, 0}, {0, kC, -kS}},
                                         TurnCase{"X of +Z", RotateX, {0, 0, 1}, {0, kS, kC}},
                                         TurnCase{"X of +X", RotateX, {5, 0, 0}, {5, 0, 0}},
                                         TurnCase{"Y of +Y", RotateY, {0, 5, 0}, {0, 5, 0}},
                                         TurnCase{"Z of +Z", RotateZ, {0, 0, 5}, {0, 0, 5}},
                                         TurnCase{"Z of origin", RotateZ, {0, 0, 0}, {0, 0, 0}}));

TEST(RotateTest, AnAngleOfZeroLeavesThePointBitForBit) {
  // Turning by sin 0 and cos 0 would not: infinity times 0 is not a number.
  const double inf = std::numeric_limits<double>::infinity();
  for (RotatePair turn : {RotateX, RotateY, RotateZ}) {
    double x = inf, y = inf, z = inf;
    turn(x, y, z, 0.0);
    EXPECT_TRUE(x == inf && y == inf && z == inf);
  }
}

TEST(RotateTest, RotatePointTurnsAboutXThenYThenZ) {
  // A quarter turn about X takes +Y to -Z; about Y that goes to -X; about Z to -Y.
  const double quarter = std::acos(-1.0) / 2;
  double x = 0, y = 1, z = 0;
  // The order matters: turning about Z, then Y, then X would bring the same point back to +Y
  // instead of -Y.
  RotatePoint(x, y, z, quarter, quarter, quarter);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
  EXPECT_NEAR(z, 0, 1e-12);
}

// Sixteen steps of 0.1 make 1.6 radians, so x is 100 cos 1.6 = -2.92 and y is 100 sin 1.6 = 99.96.
// The tolerance matches the two decimals given.
TEST(RotateTest, SixteenStepsAboutZTurnNinetyOneAndTwoThirdsDegrees) {
  double x = 100, y = 0, z = 0;
  for (int i = 0; i < 16; ++i) RotateZ(x, y, z, RotationStep);
  EXPECT_NEAR(x, -2.92, 0.005);
  EXPECT_NEAR(y, 99.96, 0.005);
  EXPECT_EQ(z, 0);
}

TEST(RotateAllTest, TurnsSlotsOneToTheCountOnlyAndLeavesFaces) {
  WireObject object;
  object.Create();
  object.AddVertex(1, 2, 3);
  object.AddVertex(4, 5, 6);
  // Fills slot 3 while the count stays 2, so a loop that ran past the count would be seen to
  // change it.
  object.SetVertex(0, 1, 0, 3);  // above the count
  object.AddFace(1, 2, 3, 0);
  object.RotateAll(RotationStep, 0, 0);
  Vertex expected[2] = {{1, 2, 3}, {4, 5, 6}};
  for (int i = 0; i < 2; ++i) {
    // RotateX alone gives the expected value: the other two angles are 0 and leave the point bit
    // for bit, which is why the comparison can be exact.
    RotateX(expected[i].X, expected[i].Y, expected[i].Z, RotationStep);
    EXPECT_EQ(object.Vertices[i], expected[i]) << i;
  }
  EXPECT_EQ(object.Vertices[1].X, 4);
  EXPECT_EQ(object.Vertices[2], (Vertex{0, 1, 0}));
  EXPECT_EQ(object.Faces[0], (Face{1, 2, 3, 0}));
}

TEST(RotateAllTest, AnObjectThatIsNotValidIsNotTouched) {
  WireObject object;
  // Without Create there are no tables, so this call must return before it reads a slot.
  object.RotateAll(RotationStep, RotationStep, RotationStep);
  EXPECT_FALSE(object.Valid);
  object.Create();
  object.SetVertex(1, 1, 1, 1);
  object.RotateAll(RotationStep, RotationStep, RotationStep);  // count 0
  EXPECT_EQ(object.Vertices[0], (Vertex{1, 1, 1}));
}

}  // namespace
