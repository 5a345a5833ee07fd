/*
 * Runs two tables of small hand-made inputs through the mesh checks: one asks whether coordinates
 * are finite, the other whether polygon sizes, corners and positions agree. Each row carries its
 * expected answer and names its own test, so names must be unique and hold only letters, digits or
 * underscores.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "interchange/passes/imported_mesh.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

struct FiniteCase {
  const char* name;
  MeshPosition p;
  bool finite;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type.
void PrintTo(const FiniteCase& c, std::ostream* out) { *out << c.name; }

class FiniteTest : public testing::TestWithParam<FiniteCase> {};

TEST_P(FiniteTest, TellsFiniteCoordinatesFromInfiniteOnesAndNaNs) {
  const MeshPosition p = GetParam().p;
  EXPECT_EQ(Finite(p.x, p.y, p.z), GetParam().finite);
  // The point sits between two finite ones, so looking only at the first or last position would
  // miss it.
  const std::vector<MeshPosition> positions = {{0, 0, 0}, p, {1, 2, 3}};
  EXPECT_EQ(AllFinite(positions), GetParam().finite);
}

// Infinity plus minus infinity is NaN, which compares false with everything: a check that sums and
// compares with the largest float could let that row pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiniteTest,
    testing::Values(FiniteCase{"Zero", {0, -0.0f, 0}, true},
                    FiniteCase{"Largest", {kMax, -kMax, kMax}, true},
                    FiniteCase{"Subnormal", {kTiny, -kTiny, 1}, true},
                    FiniteCase{"InfiniteX", {kInf, 0, 0}, false},
                    FiniteCase{"MinusInfiniteY", {0, -kInf, 0}, false},
                    FiniteCase{"NaNZ", {0, 0, kNaN}, false},
                    FiniteCase{"InfinitiesThatWouldCancel", {kInf, -kInf, 0}, false}),
    [](const testing::TestParamInfo<FiniteCase>& info) { return std::string(info.param.name); });

struct FormCase {
  const char* name;
  std::vector<std::uint32_t> corners, sizes;
  bool wellFormed;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class WellFormedTest : public testing::TestWithParam<FormCase> {};

TEST_P(WellFormedTest, SaysWhetherThePolygonsAddUpAndNameTheirPositions) {
  ImportedMesh mesh;
  // Four positions make 3 the last valid corner and 4 the first invalid one.
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  mesh.corners = GetParam().corners;
  mesh.polygonSizes = GetParam().sizes;
  EXPECT_EQ(WellFormed(mesh), GetParam().wellFormed);
}

// In 32 bits 0xFFFFFFFF + 4 wraps to 3, exactly the corner count, so the sum must be wider. The
// sizes 2 + 3 and 3 + 0 do match their corners; only the minimum of three per polygon refuses
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormedTest,
    testing::Values(FormCase{"Empty", {}, {}, true},
                    FormCase{"TriangleAndQuad", {0, 1, 2, 0, 1, 2, 3}, {3, 4}, true},
                    FormCase{"LastPositionNamed", {1, 2, 3}, {3}, true},
                    FormCase{"CornerBeyondThePositions", {0, 1, 4}, {3}, false},
                    FormCase{"CornersWithoutPolygon", {0, 1, 2}, {}, false},
                    FormCase{"PolygonOfTwo", {0, 1, 0, 1, 2}, {2, 3}, false},
                    FormCase{"PolygonOfNone", {0, 1, 2}, {3, 0}, false},
                    FormCase{"SizesShortOfTheCorners", {0, 1, 2, 3}, {3}, false},
                    FormCase{"SizesBeyondTheCorners", {0, 1, 2}, {4}, false},
                    FormCase{"SizesThatWrapThirtyTwoBits", {0, 1, 2}, {0xFFFFFFFFu, 4}, false}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace
