/*
 * Checks the conversions between polygons of any length and faces of exactly four corners, where a
 * triangle repeats its last corner, and the test that a face's vertex numbers exist.
 */
#include "interchange/passes/face_corners.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/model_checks.h"

namespace {

// Each face takes the first corner and the next three, starting again from the last one used, so n
// corners give (n - 1) / 2 faces rounded down. Seven give 3, the last a triangle, and two give
// none.
TEST(AppendFacesOfPolygon, FansFromTheFirstCornerIntoQuadsAndAtMostOneTriangle) {
  struct Case {
    std::vector<std::uint16_t> corners;
    std::vector<Face> faces;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{1, 2}, {}},
      {{1, 2, 3}, {{1, 2, 3, 3}}},
      {{4, 3, 2, 1}, {{4, 3, 2, 1}}},
      {{1, 2, 3, 4, 5}, {{1, 2, 3, 4}, {1, 4, 5, 5}}},
      {{1, 2, 3, 4, 5, 6}, {{1, 2, 3, 4}, {1, 4, 5, 6}}},
      {{9, 8, 7, 6, 5, 4, 3}, {{9, 8, 7, 6}, {9, 6, 5, 4}, {9, 4, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corners.size());
    std::vector<Face> faces{{7, 7, 7, 7}};  // appended after what is there
    AppendFacesOfPolygon(c.corners, faces);
    std::vector<Face> expected{{7, 7, 7, 7}};
    expected.insert(expected.end(), c.faces.begin(), c.faces.end());
    EXPECT_EQ(faces, expected);
  }
}

// The first appearances keep their order, and a repeat need not be adjacent: 1 2 1 2 leaves 1 2.
TEST(CornersOf, DropsEveryRepeatOfAnEarlierCorner) {
  struct Case {
    Face face;
    std::vector<std::uint16_t> corners;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}}, {{1, 2, 3, 3}, {1, 2, 3}}, {{1, 1, 2, 3}, {1, 2, 3}},
      {{1, 2, 3, 1}, {1, 2, 3}},    {{1, 2, 1, 2}, {1, 2}},    {{5, 5, 5, 5}, {5}},
  };
  for (const Case& c : cases) {
    const DistinctCorners d = CornersOf(c.face);
    // Only the first count entries of corner are meaningful.
    EXPECT_EQ(std::vector<std::uint16_t>(d.corner, d.corner + d.count), c.corners);
  }
}

// Numbers start at 1, so with no vertices every face fails.
TEST(NamesExistingVertices, NeedsEveryCornerFromOneToTheCount) {
  EXPECT_TRUE(NamesExistingVertices({1, 2, 3, 4}, 4));
  EXPECT_FALSE(NamesExistingVertices({1, 2, 3, 5}, 4));
  EXPECT_FALSE(NamesExistingVertices({0, 2, 3, 4}, 4));
  EXPECT_FALSE(NamesExistingVertices({1, 1, 1, 1}, 0));
}

}  // namespace
