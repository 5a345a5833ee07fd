#include "model/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ProjectCase {
  double x, y, z;
  int sx, sy;
};

class IsoProjectTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(IsoProjectTest, GivesTheTruncatedLow16Bits) {
  const ProjectCase& c = GetParam();
  EXPECT_EQ(IsoProject(c.x, c.y, c.z),
            (ScreenPoint{static_cast<std::int16_t>(c.sx), static_cast<std::int16_t>(c.sy)}))
      << c.x << ", " << c.y << ", " << c.z;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, IsoProjectTest,
    testing::Values(
        ProjectCase{0, 0, 0, 320, 240}, ProjectCase{1, 0, 0, 319, 240},
        ProjectCase{0, 1, 0, 320, 240}, ProjectCase{0, 0, 1, 320, 239},
        ProjectCase{-1, 0, 0, 320, 239}, ProjectCase{100, 100, 100, 320, 240},
        ProjectCase{-250, -250, -250, 320, 240},
        // Toward zero for negative results too.
        ProjectCase{400, 0, 0, -26, 440}, ProjectCase{10, -10, 5, 302, 235},
        ProjectCase{0, 0, 1000, 320, -760}, ProjectCase{-2000, 0, 0, 2052, -760},
        // The factor is 0.866, not the square root of 3 over 2: 866 across for 1000 units.
        ProjectCase{0, 1000, 0, 1186, 740},
        // Where the factor 0.866 and the exact root fall on either side of a whole pixel.
        ProjectCase{306, 0, 0, 55, 393}, ProjectCase{-306, 0, 0, 584, 87},
        // Beyond 16 bits the low 16 bits of the 32-bit value, read as signed.
        ProjectCase{0, 0, -32528, 320, -32768}, ProjectCase{0, 0, -32527, 320, 32767},
        ProjectCase{0, 0, -65296, 320, 0}, ProjectCase{0, 0, 65776, 320, 0},
        ProjectCase{0, 0, -100000, 320, -30832},
        // Beyond 32 bits, infinite or not a number: 0.
        ProjectCase{0, 0, -2147483407.0, 320, -1}, ProjectCase{0, 0, -2147483408.0, 320, 0},
        ProjectCase{0, 0, 2147483887.0, 320, 1}, ProjectCase{0, 0, 2147483889.0, 320, 0},
        ProjectCase{0, 0, 1e300, 320, 0}, ProjectCase{1e12, 0, 0, 0, 0},
        ProjectCase{kInf, 0, 0, 0, 0}, ProjectCase{0, 0, -kInf, 320, 0},
        ProjectCase{kNaN, 0, 0, 0, 0}, ProjectCase{0, 0, kNaN, 320, 0}));

}  // namespace
