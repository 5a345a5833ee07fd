/*
 * Runs the properties and about commands against scripted dialogs and checks both what was shown
 * and that the object, the message boxes and the repaint marks were left alone. The count cases
 * write the two counters directly, so the full case needs no 1300 real vertices and faces.
 */
#include <string>
#include <vector>

#include "cmd_fixture.h"

namespace {

struct CountsCase {
  const char* name;
  bool valid;
  int vertices;
  int faces;
  std::vector<std::string> shown;
};

void PrintTo(const CountsCase& c, std::ostream* os) { *os << c.name; }

class PropertiesTest : public CommandTest, public testing::WithParamInterface<CountsCase> {};

// The counts are shown as plain decimal texts; whatever the dialog hands back is not read.
TEST_P(PropertiesTest, ShowsTheCountsAndChangesNothing) {
  const CountsCase& c = GetParam();
  // The case without an object skips this block and relies on the fixture starting with an object
  // that is not valid and has zero counts.
  if (c.valid) {
    MakeObject({}, {});
    CurrentObject.VertexCount = static_cast<std::uint16_t>(c.vertices);
    CurrentObject.FaceCount = static_cast<std::uint16_t>(c.faces);
  }
  // No case uses 9 as a count, so a command that stored the returned fields would fail below, for
  // instance by turning 12 and 7 into 9 and 9.
  Answer({{101, "9"}, {102, "9"}});
  win.CmProperties();

  EXPECT_EQ(CurrentObject.Valid, c.valid);
  EXPECT_EQ(CurrentObject.VertexCount, c.vertices);
  EXPECT_EQ(CurrentObject.FaceCount, c.faces);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "00000");
  ExpectOneDialog("Options", {101, 102}, 5, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PropertiesTest,
    testing::Values(CountsCase{"NoObject", false, 0, 0, {"0", "0"}},
                    CountsCase{"Empty", true, 0, 0, {"0", "0"}},
                    CountsCase{"Small", true, 12, 7, {"12", "7"}},
                    CountsCase{"Full", true, MaxVertices, MaxFaces, {"1300", "1300"}}),
    [](const testing::TestParamInfo<CountsCase>& info) { return std::string(info.param.name); });

TEST_F(CommandTest, AboutRunsItsDialogWithoutFields) {
  // The one vertex gives the last check something to lose.
  MakeObject({{1, 2, 3}}, {{1, 1, 1, 1}});
  Answer({});
  win.CmAbout();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].owner, &win);
  EXPECT_EQ(services.dialogs[0].templateName, "AAbout");
  EXPECT_TRUE(services.dialogs[0].fieldIds.empty());
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "00000");
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{1, 2, 3}}));
}

}  // namespace
