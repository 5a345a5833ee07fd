// One pass over a triangle list's edges: triangles with the same corners, edges of more than two
// triangles, and the corners on a border.
#include "interchange/passes/edge_census.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct CensusCase {
  std::string name;
  std::vector<unsigned> indices;
  std::optional<bool> sameCorners;  // unset where the pair lies on an edge of more
  bool overfull;
  std::vector<unsigned> border;
};

void PrintTo(const CensusCase& c, std::ostream* out) { *out << c.name; }

class EdgeCensusTest : public testing::TestWithParam<CensusCase> {};

TEST_P(EdgeCensusTest, TellsWhatTheEdgesHold) {
  const CensusCase& c = GetParam();
  const EdgeCensus census = CountEdges(6, c.indices);
  if (c.sameCorners) {
    EXPECT_EQ(census.sameCorners, *c.sameCorners);
  }
  EXPECT_EQ(census.overfull, c.overfull);
  EXPECT_EQ(census.border, c.border);
}

const std::vector<unsigned> kTetrahedron{0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2};

std::vector<unsigned> With(std::vector<unsigned> indices, std::vector<unsigned> more) {
  indices.insert(indices.end(), more.begin(), more.end());
  return indices;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCensusTest,
    testing::Values(
        CensusCase{"closed", kTetrahedron, false, false, {}},
        CensusCase{"one_face_open", {0, 2, 3, 0, 3, 1, 1, 3, 2}, false, false, {0, 1, 2}},
        CensusCase{"strip", {0, 1, 2, 1, 3, 2}, false, false, {0, 1, 2, 3}},
        // Two triangles on the same corners, facing either way, each edge theirs alone.
        CensusCase{"pair_alone", {0, 1, 2, 2, 1, 0}, true, false, {}},
        CensusCase{"pair_same_way", {4, 1, 5, 1, 5, 4}, true, false, {}},
        // A copy on a strip: two of its edges are the pair's alone, one has a third triangle.
        CensusCase{"copy_on_strip", {0, 1, 2, 1, 3, 2, 1, 2, 0}, true, true, {1, 2, 3}},
        // A copy on a closed surface: every edge of the pair has a third triangle.
        CensusCase{"copy_on_closed", With(kTetrahedron, {0, 2, 1}), std::nullopt, true, {}},
        CensusCase{"book_of_three", {0, 1, 2, 1, 0, 3, 0, 1, 4}, false, true, {0, 1, 2, 3, 4}},
        CensusCase{"none", {}, false, false, {}}),
    [](const testing::TestParamInfo<CensusCase>& info) { return info.param.name; });

}  // namespace
