// Faces turned one way across a piece and outward when it is closed, also where many edges
// meet at one corner and where faces were typed either way.
#include "interchange/passes/mesh_orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "interchange/passes/imported_mesh.h"

namespace {

// A cone of `sides` triangles about its apex (position 0) on a base of one polygon; every
// third triangle and the base typed the other way from the rest.
ImportedMesh Cone(int sides) {
  ImportedMesh m;
  m.positions.push_back({0, 0, 10});
  for (int k = 0; k < sides; ++k) {
    const double a = 2 * std::numbers::pi * k / sides;
    m.positions.push_back({static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a)), 0});
  }
  const auto base = [&](int k) { return static_cast<std::uint32_t>(1 + k % sides); };
  for (int k = 0; k < sides; ++k) {
    if (k % 3 == 0)
      m.corners.insert(m.corners.end(), {0, base(k + 1), base(k)});
    else
      m.corners.insert(m.corners.end(), {0, base(k), base(k + 1)});
    m.polygonSizes.push_back(3);
  }
  for (int k = 0; k < sides; ++k) m.corners.push_back(base(k));
  m.polygonSizes.push_back(static_cast<std::uint32_t>(sides));
  return m;
}

// Two cones side by side, the second's positions numbered first.
ImportedMesh TwoCones(int sides) {
  const ImportedMesh one = Cone(sides);
  ImportedMesh m;
  const auto count = static_cast<std::uint32_t>(one.positions.size());
  for (const MeshPosition& p : one.positions) m.positions.push_back({p.x + 100, p.y, p.z});
  m.positions.insert(m.positions.end(), one.positions.begin(), one.positions.end());
  for (const std::uint32_t c : one.corners) m.corners.push_back(c + count);
  for (const std::uint32_t c : one.corners) m.corners.push_back(c);
  m.polygonSizes = one.polygonSizes;
  m.polygonSizes.insert(m.polygonSizes.end(), one.polygonSizes.begin(), one.polygonSizes.end());
  return m;
}

// How many times each edge is run along from its smaller end and from its larger.
std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<int, int>> Runs(const ImportedMesh& m) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<int, int>> runs;
  std::size_t next = 0;
  for (const std::uint32_t size : m.polygonSizes) {
    for (std::uint32_t k = 0; k < size; ++k) {
      const std::uint32_t a = m.corners[next + k], b = m.corners[next + (k + 1) % size];
      auto& r = runs[{std::min(a, b), std::max(a, b)}];
      (a < b ? r.first : r.second) += 1;
    }
    next += size;
  }
  return runs;
}

TEST(OrientFaces, TurnsEachClosedPieceOutwardWhereManyEdgesMeetAtACorner) {
  struct Case {
    std::string name;
    ImportedMesh mesh;
    std::size_t pieces;
    double volume;
  };
  // The base's area times the height over three.
  const auto cone = [](int sides) {
    return sides * 25 * std::sin(2 * std::numbers::pi / sides) / 2 * 10 / 3;
  };
  const std::vector<Case> cases = {
      {"a cone of 6 sides", Cone(6), 1, cone(6)},
      {"a cone of 40 sides", Cone(40), 1, cone(40)},
      {"two cones of 40 sides", TwoCones(40), 2, 2 * cone(40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportedMesh mesh = c.mesh;
    const Orientation o = OrientFaces(mesh);
    EXPECT_EQ(o.pieces, c.pieces);
    EXPECT_EQ(o.closed, c.pieces);
    EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-4 * c.volume);
    for (const auto& [edge, runs] : Runs(mesh)) EXPECT_EQ(runs, std::make_pair(1, 1));
    EXPECT_EQ(mesh.polygonSizes, c.mesh.polygonSizes);
  }
}

struct OneWayCase {
  const char* name;
  std::vector<std::uint32_t> corners, sizes;
  bool oneWay;
};

class RunsOneWayTest : public testing::TestWithParam<OneWayCase> {};

TEST_P(RunsOneWayTest, SaysWhetherAnEdgeIsRunOneWayTwice) {
  ImportedMesh mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
  mesh.corners = GetParam().corners;
  mesh.polygonSizes = GetParam().sizes;
  EXPECT_EQ(RunsOneWay(mesh), GetParam().oneWay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunsOneWayTest,
    testing::Values(OneWayCase{"OneTriangle", {0, 1, 2}, {3}, true},
                    OneWayCase{"TwoOppositeWays", {0, 1, 2, 0, 2, 3}, {3, 3}, true},
                    OneWayCase{"TwoTheSameWay", {0, 1, 2, 0, 3, 2}, {3, 3}, false},
                    OneWayCase{"QuadAndTriangleTheSameWay", {0, 1, 2, 3, 2, 4, 1}, {4, 3}, false},
                    OneWayCase{"QuadAndTriangleOpposite", {0, 1, 2, 3, 4, 2, 1}, {4, 3}, true},
                    OneWayCase{"ClosedOneWay", {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2},
                               {3, 3, 3, 3}, true},
                    OneWayCase{"ClosedOneTurned", {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 2, 3},
                               {3, 3, 3, 3}, false}),
    [](const testing::TestParamInfo<OneWayCase>& info) { return std::string(info.param.name); });

}  // namespace
