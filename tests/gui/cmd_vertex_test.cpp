/*
 * Drives the dialogs that add, add relative to a base, redefine and delete a vertex with scripted
 * field texts, then checks the vertex table, the error box and the repaint marks. The suites share
 * one case type, but each builds its own starting object, and a case lists the whole table
 * expected afterwards. Field 101 is a coordinate in the plain add and a vertex number in the other
 * three. Single tests cover the states the tables leave out: no object yet, a full table and the
 * largest doubles.
 */
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "cmd_fixture.h"

namespace {

// One run of a command's dialog: what was typed, the button, and the outcome.
struct VertexCase {
  const char* name;
  // Keyed by field id; a field left out stays untyped, and the cases expect it to count as 0.
  std::map<int, std::string> typed;
  int result;
  std::vector<Vertex> vertices;  // slots 1 to the count afterwards
  // Whether the parameter error box is expected. The plain add suite does not read it, as its
  // cases expect no box at all.
  bool paramError;
};

void PrintTo(const VertexCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const testing::TestParamInfo<VertexCase>& info) { return info.param.name; }

// ---- "AVDlg" ----

class AddVertexTest : public CommandTest, public testing::WithParamInterface<VertexCase> {};

// The vertex (7, 8, 9) is there first, so the cases also show that a new one goes after it. The
// repaint is expected after Cancel as well.
TEST_P(AddVertexTest, ConvertsTheFieldsAndRedraws) {
  const VertexCase& c = GetParam();
  MakeObject({{7, 8, 9}}, {});
  Answer(c.typed, c.result);
  win.CmAddVertex();

  EXPECT_EQ(VerticesOf(CurrentObject), c.vertices);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "11110");
  ExpectOneDialog("AVDlg", {101, 102, 103}, 5);
}

// Text that is not wholly a real number gives 0: "abc", "$10" and even "7 " with its trailing
// blank, while leading blanks are skipped. The field keeps four characters, so "12345" arrives as
// 1234.
INSTANTIATE_TEST_SUITE_P(
    Fields, AddVertexTest,
    testing::Values(
        VertexCase{"Reals", {{101, "1.5"}, {102, "-2"}, {103, ".5"}}, IDOK,
                   {{7, 8, 9}, {1.5, -2, 0.5}}, false},
        VertexCase{"ExponentAndBlanks", {{101, "1e3"}, {102, "  7"}, {103, "7 "}}, IDOK,
                   {{7, 8, 9}, {1000, 7, 0}}, false},
        VertexCase{"LettersAndSign", {{101, "abc"}, {102, "+3"}, {103, "$10"}}, IDOK,
                   {{7, 8, 9}, {0, 3, 0}}, false},
        VertexCase{"Empty", {}, IDOK, {{7, 8, 9}, {0, 0, 0}}, false},
        VertexCase{"FourCharactersKept", {{101, "12345"}}, IDOK, {{7, 8, 9}, {1234, 0, 0}}, false},
        VertexCase{"Cancel", {{101, "1"}, {102, "2"}, {103, "3"}}, IDCANCEL, {{7, 8, 9}}, false}),
    CaseName);

TEST_F(CommandTest, AddVertexBeforeAnyObjectAddsNothingAndRedraws) {
  Answer({{101, "1"}, {102, "2"}, {103, "3"}});
  win.CmAddVertex();
  EXPECT_FALSE(CurrentObject.Valid);
  EXPECT_EQ(CurrentObject.VertexCount, 0);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "11110");
}

TEST_F(CommandTest, AddVertexToAFullTableIsRefused) {
  MakeObject({}, {});
  // Sets the counter instead of adding 1300 vertices; the refusal depends on the count alone.
  CurrentObject.VertexCount = MaxVertices;
  Answer({{101, "1"}});
  win.CmAddVertex();
  EXPECT_EQ(CurrentObject.VertexCount, MaxVertices);
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{kParamErrorBox});
  EXPECT_EQ(Invalidated(), "11110");
}

// ---- "VertRel" ----

class AddVertexRelativeTest : public CommandTest, public testing::WithParamInterface<VertexCase> {};

// Slot 3 holds (5, 5, 5) above the count of 2.
TEST_P(AddVertexRelativeTest, AddsTheOffsetToTheBaseAndRedraws) {
  const VertexCase& c = GetParam();
  MakeObject({{1, 2, 3}, {10, 20, 30}, {5, 5, 5}}, {});
  // Deleting the last vertex only lowers the count, which leaves a base that can be named but is
  // not in use.
  CurrentObject.DeleteVertex(3);
  Answer(c.typed, c.result);
  win.CmAddVertexRelative();

  EXPECT_EQ(VerticesOf(CurrentObject), c.vertices);
  EXPECT_EQ(services.boxes, c.paramError ? std::vector<BoxRecord>{kParamErrorBox}
                                         : std::vector<BoxRecord>{});
  // Expected in every case, so a refused base and a cancelled dialog repaint too.
  EXPECT_EQ(Invalidated(), "11110");
  ExpectOneDialog("VertRel", {101, 102, 103, 104}, 4);
}

// Base 2 with offsets 1, none and -1 turns (10, 20, 30) into (11, 20, 29). Base 3 lies above the
// count yet is accepted: (5, 5, 5) with offset 1 becomes (6, 5, 5), stored in slot 3 itself. Only
// numbers below 1 are refused, an empty field among them.
INSTANTIATE_TEST_SUITE_P(
    Fields, AddVertexRelativeTest,
    testing::Values(
        VertexCase{"Offsets", {{101, "2"}, {102, "1"}, {104, "-1"}}, IDOK,
                   {{1, 2, 3}, {10, 20, 30}, {11, 20, 29}}, false},
        VertexCase{"RealOffsets", {{101, "1"}, {102, ".5"}, {103, "1e2"}, {104, "-.5"}}, IDOK,
                   {{1, 2, 3}, {10, 20, 30}, {1.5, 102, 2.5}}, false},
        VertexCase{"EmptyOffsetsCopyTheBase", {{101, "1"}}, IDOK,
                   {{1, 2, 3}, {10, 20, 30}, {1, 2, 3}}, false},
        VertexCase{"BaseAboveCountUsesItsSlot", {{101, "3"}, {102, "1"}}, IDOK,
                   {{1, 2, 3}, {10, 20, 30}, {6, 5, 5}}, false},
        VertexCase{"BaseZero", {{101, "0"}, {102, "1"}}, IDOK, {{1, 2, 3}, {10, 20, 30}}, true},
        VertexCase{"BaseEmpty", {{102, "1"}}, IDOK, {{1, 2, 3}, {10, 20, 30}}, true},
        VertexCase{"BaseNegative", {{101, "-1"}}, IDOK, {{1, 2, 3}, {10, 20, 30}}, true},
        VertexCase{"Cancel", {{101, "1"}}, IDCANCEL, {{1, 2, 3}, {10, 20, 30}}, false}),
    CaseName);

// Without an object the relative add stays silent, while redefine and delete show the error box
// for the same number.
TEST_F(CommandTest, AddVertexRelativeBeforeAnyObjectAddsNothingAndRedraws) {
  Answer({{101, "1"}, {102, "1"}});
  win.CmAddVertexRelative();
  EXPECT_FALSE(CurrentObject.Valid);
  EXPECT_EQ(CurrentObject.VertexCount, 0);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "11110");
}

// The field holds three characters, so the largest offset is 9e9: added to the largest
// double it rounds back to it, and the relative add never makes a coordinate infinite.
TEST_F(CommandTest, AddVertexRelativeNeverOverflows) {
  // Doubles of this size lie about 2e292 apart, so adding 9e9 changes nothing. The longer "-9e99"
  // would vanish in the same way even if the field kept all of it.
  const double big = std::numeric_limits<double>::max();
  MakeObject({{big, 0, -big}}, {});
  Answer({{101, "1"}, {102, "9e9"}, {104, "-9e99"}});
  win.CmAddVertexRelative();
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{big, 0, -big}, {big, 0, -big}}));
  EXPECT_TRUE(services.boxes.empty());
}

// ---- "RechangeV" ----

class RedefineVertexTest : public CommandTest, public testing::WithParamInterface<VertexCase> {};

// No case repaints, not even a successful change; this sets redefine apart from the other three
// commands.
TEST_P(RedefineVertexTest, SetsWholeCoordinatesWithoutRepaint) {
  const VertexCase& c = GetParam();
  MakeObject({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {});
  Answer(c.typed, c.result);
  win.CmRedefineVertex();

  EXPECT_EQ(VerticesOf(CurrentObject), c.vertices);
  EXPECT_EQ(services.boxes, c.paramError ? std::vector<BoxRecord>{kParamErrorBox}
                                         : std::vector<BoxRecord>{});
  EXPECT_EQ(Invalidated(), "00000");
  ExpectOneDialog("RechangeV", {101, 102, 103, 104}, 4);
}

// Has to equal the object made in the test above, as it is the expected table of the cases that
// change nothing.
const std::vector<Vertex> kThree{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

// These fields are read as whole numbers, so the rules differ from the add dialog: "1.5" gives 0
// and not 1, and "$1F" is hexadecimal and gives 31. The vertex number has to lie from 1 to the
// count, here 3; unlike the relative add, 4 is refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, RedefineVertexTest,
    testing::Values(
        VertexCase{"LastWithFractionGivingZero",
                   {{101, "3"}, {102, "1.5"}, {103, "-99"}, {104, "999"}}, IDOK,
                   {{1, 2, 3}, {4, 5, 6}, {0, -99, 999}}, false},
        VertexCase{"FirstHexAndSign", {{101, "1"}, {102, "$1F"}, {103, "+5"}, {104, " 6"}}, IDOK,
                   {{31, 5, 6}, {4, 5, 6}, {7, 8, 9}}, false},
        VertexCase{"CountPlusOne", {{101, "4"}, {102, "1"}}, IDOK, kThree, true},
        VertexCase{"Zero", {{101, "0"}, {102, "1"}}, IDOK, kThree, true},
        VertexCase{"Empty", {{102, "1"}}, IDOK, kThree, true},
        VertexCase{"Negative", {{101, "-1"}, {102, "1"}}, IDOK, kThree, true},
        VertexCase{"Cancel", {{101, "1"}, {102, "0"}}, IDCANCEL, kThree, false}),
    CaseName);

// With no object the count is 0, so even number 1 is out of range.
TEST_F(CommandTest, RedefineVertexBeforeAnyObjectReportsEveryNumber) {
  Answer({{101, "1"}, {102, "1"}});
  win.CmRedefineVertex();
  EXPECT_FALSE(CurrentObject.Valid);
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{kParamErrorBox});
  EXPECT_EQ(Invalidated(), "00000");
}

// ---- "DVDlg" ----

class DeleteVertexTest : public CommandTest, public testing::WithParamInterface<VertexCase> {};

// Faces keep the numbers they store, whichever vertex goes.
TEST_P(DeleteVertexTest, DeletesAndRedrawsWhateverHappened) {
  const VertexCase& c = GetParam();
  const std::vector<Face> faces{{1, 2, 3, 4}, {2, 3, 4, 5}};
  // The faces are the same as in the list above, which is compared after the delete; the two have
  // to be changed together.
  MakeObject({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {{1, 2, 3, 4}, {2, 3, 4, 5}});
  Answer(c.typed, c.result);
  win.CmDeleteVertex();

  EXPECT_EQ(VerticesOf(CurrentObject), c.vertices);
  // Deleting vertex 3 moves 4 and 5 down one slot, so the 3 stored in the first face now names (4,
  // 0, 0), and the 5 in the second points past the count.
  EXPECT_EQ(FacesOf(CurrentObject), faces);
  // Index 4 is slot 5. Moving the later vertices down copies it to slot 4 without clearing it, and
  // the cases that delete nothing leave it alone anyway.
  EXPECT_EQ(CurrentObject.Vertices[4], (Vertex{5, 0, 0})) << "slot 5 keeps what it held";
  EXPECT_EQ(services.boxes, c.paramError ? std::vector<BoxRecord>{kParamErrorBox}
                                         : std::vector<BoxRecord>{});
  EXPECT_EQ(Invalidated(), "11110");
  ExpectOneDialog("DVDlg", {101}, 4);
}

// Has to match the five vertices made in the test above.
const std::vector<Vertex> kFive{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};

// First, middle and last cover a move of four vertices, of two and of none; 0 and 6 lie just
// outside the range.
INSTANTIATE_TEST_SUITE_P(
    Fields, DeleteVertexTest,
    testing::Values(
        VertexCase{"Middle", {{101, "3"}}, IDOK, {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {5, 0, 0}},
                   false},
        VertexCase{"First", {{101, "1"}}, IDOK, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}},
                   false},
        VertexCase{"Last", {{101, "5"}}, IDOK, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                   false},
        VertexCase{"CountPlusOne", {{101, "6"}}, IDOK, kFive, true},
        VertexCase{"Zero", {{101, "0"}}, IDOK, kFive, true},
        VertexCase{"Empty", {}, IDOK, kFive, true},
        VertexCase{"Negative", {{101, "-1"}}, IDOK, kFive, true},
        VertexCase{"Cancel", {{101, "3"}}, IDCANCEL, kFive, false}),
    CaseName);

// The error box does not hold back the repaint, as it does not for a refused number in the cases
// above.
TEST_F(CommandTest, DeleteVertexBeforeAnyObjectReportsAndRedraws) {
  Answer({{101, "1"}});
  win.CmDeleteVertex();
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{kParamErrorBox});
  EXPECT_EQ(Invalidated(), "11110");
}

}  // namespace
