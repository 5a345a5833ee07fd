/*
 * Checks that placing an object scales its vertices in place and, if asked, brings the middle of
 * their bounding box to the origin, while faces and deleted slots stay as they were.
 */
#include "interchange/passes/placement.h"

#include <gtest/gtest.h>

#include "support/model_checks.h"

namespace {

WireObject Box() {
  WireObject o;
  o.Create();
  o.AddVertex(10, 20, 30);
  o.AddVertex(14, 40, 31);
  o.AddVertex(12, 30, 29);
  o.AddFace(1, 2, 3, 3);
  return o;
}

TEST(PlaceObject, ScalesThenCentresTheBoundingBox) {
  struct Case {
    Placement placement;
    std::vector<Vertex> vertices;
  };
  // The box runs 10 to 14, 20 to 40 and 29 to 31, so its middle is (12, 30, 30): centred at scale
  // 0.5, x = 14 gives (14 - 12) * 0.5 = 1.
  const std::vector<Case> cases = {
      {{1, false}, {{10, 20, 30}, {14, 40, 31}, {12, 30, 29}}},
      {{2, false}, {{20, 40, 60}, {28, 80, 62}, {24, 60, 58}}},
      {{1, true}, {{-2, -10, 0}, {2, 10, 1}, {0, 0, -1}}},
      {{0.5, true}, {{-1, -5, 0}, {1, 5, 0.5}, {0, 0, -0.5}}},
  };
  for (const Case& c : cases) {
    WireObject o = Box();
    PlaceObject(o, c.placement);
    EXPECT_EQ(VerticesOf(o), c.vertices);
    EXPECT_EQ(FacesOf(o), (std::vector<Face>{{1, 2, 3, 3}}));
  }
}

TEST(PlaceObject, LeavesSlotsAboveTheCountAlone) {
  WireObject o = Box();
  o.DeleteVertex(3);
  PlaceObject(o, {3, true});
  // Vertex 3 is slot 2, as slots count from 0; its old numbers must remain, neither tripled nor
  // moved.
  EXPECT_EQ(o.Vertices[2], (Vertex{12, 30, 29}));
}

}  // namespace
