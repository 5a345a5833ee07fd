/*
 * Runs the commands that add, redefine and delete a face through scripted dialogs and checks the
 * face table, the message boxes and the windows left waiting for a repaint. The typed text and the
 * dialog result are queued with Answer before the command, because the dialog runs inside it.
 * FaceCase carries both, with the expected outcome, for all three parameterized suites. Adding and
 * deleting leave 11110 even when cancelled or refused, while redefining leaves 00000. The last
 * test runs dialogs in sequence to show that no typed text survives into a later one.
 */
#include <string>
#include <vector>

#include "cmd_fixture.h"

namespace {

struct FaceCase {
  const char* name;
  // Text by dialog field id. A field left out stays empty and is read as 0: a redefinition without
  // 103 stores 0 as the second corner.
  std::map<int, std::string> typed;
  int result;
  std::vector<Face> faces;  // slots 1 to the count afterwards
  // True expects exactly one parameter error box, false expects no box at all.
  bool paramError;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaceCase.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

// The result becomes part of the test's name, so a case name must be unique in its suite and hold
// no spaces or punctuation.
std::string CaseName(const testing::TestParamInfo<FaceCase>& info) { return info.param.name; }

std::vector<BoxRecord> Boxes(bool paramError) {
  return paramError ? std::vector<BoxRecord>{kParamErrorBox} : std::vector<BoxRecord>{};
}

// ---- "AFDlg" ----

class AddFaceTest : public CommandTest, public testing::WithParamInterface<FaceCase> {};

// Corners are stored as typed, also those naming no vertex, and the repaint draws them.
TEST_P(AddFaceTest, StoresTheCornersAndRedraws) {
  const FaceCase& c = GetParam();
  MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {{1, 2, 3, 4}});
  Answer(c.typed, c.result);
  win.CmAddFace();

  EXPECT_EQ(FacesOf(CurrentObject), c.faces);
  EXPECT_EQ(services.boxes, Boxes(c.paramError));
  // Read before the pending paints run, since painting clears these marks.
  EXPECT_EQ(Invalidated(), "11110");
  ProcessPendingPaints();
  ExpectOneDialog("AFDlg", {101, 102, 103, 104}, 4);
}

// Corners are not checked against the four vertices, so 999, 5 and 7 are stored. "$A" is read as
// hexadecimal 10, and "-1" wraps in sixteen bits to 65536 - 1 = 65535.
INSTANTIATE_TEST_SUITE_P(
    Fields, AddFaceTest,
    testing::Values(
        FaceCase{"InOrder", {{101, "1"}, {102, "2"}, {103, "3"}, {104, "4"}}, IDOK,
                 {{1, 2, 3, 4}, {1, 2, 3, 4}}, false},
        FaceCase{"Reversed", {{101, "4"}, {102, "3"}, {103, "2"}, {104, "1"}}, IDOK,
                 {{1, 2, 3, 4}, {4, 3, 2, 1}}, false},
        FaceCase{"AboveCount", {{101, "999"}, {102, "5"}, {103, "$A"}, {104, "7"}}, IDOK,
                 {{1, 2, 3, 4}, {999, 5, 10, 7}}, false},
        FaceCase{"EmptyGivesZeros", {}, IDOK, {{1, 2, 3, 4}, {0, 0, 0, 0}}, false},
        FaceCase{"NegativeAsSixteenBits", {{101, "-1"}, {102, "1"}, {103, "2"}, {104, "3"}}, IDOK,
                 {{1, 2, 3, 4}, {65535, 1, 2, 3}}, false},
        FaceCase{"Cancel", {{101, "1"}, {102, "2"}}, IDCANCEL, {{1, 2, 3, 4}}, false}),
    CaseName);

TEST_F(CommandTest, AddFaceBeforeAnyObjectAddsNothingAndRedraws) {
  Answer({{101, "1"}, {102, "2"}, {103, "3"}, {104, "4"}});
  win.CmAddFace();
  // The command does not create an object on demand, and it shows no box here, unlike with a full
  // table.
  EXPECT_FALSE(CurrentObject.Valid);
  EXPECT_EQ(CurrentObject.FaceCount, 0);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "11110");
}

TEST_F(CommandTest, AddFaceToAFullTableIsRefused) {
  MakeObject({}, {});
  // Setting the count directly reaches the limit without adding the faces one by one; only the
  // count is compared afterwards.
  CurrentObject.FaceCount = MaxFaces;
  Answer({{101, "1"}});
  win.CmAddFace();
  EXPECT_EQ(CurrentObject.FaceCount, MaxFaces);
  EXPECT_EQ(services.boxes, Boxes(true));
  EXPECT_EQ(Invalidated(), "11110");
}

// ---- "RechangeF" ----

class RedefineFaceTest : public CommandTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(RedefineFaceTest, SetsTheCornersWithoutRepaint) {
  const FaceCase& c = GetParam();
  // The two faces hold the same corners in different rotations, so the comparison shows which slot
  // was changed.
  MakeObject({{0, 0, 0}}, {{1, 2, 3, 4}, {2, 3, 4, 1}});
  Answer(c.typed, c.result);
  win.CmRedefineFace();

  EXPECT_EQ(FacesOf(CurrentObject), c.faces);
  EXPECT_EQ(services.boxes, Boxes(c.paramError));
  EXPECT_EQ(Invalidated(), "00000");
  ExpectOneDialog("RechangeF", {101, 102, 103, 104, 105}, 4);
}

// The faces the test starts with, expected back when the dialog is cancelled or the number
// refused.
const std::vector<Face> kTwo{{1, 2, 3, 4}, {2, 3, 4, 1}};

// Field 101 picks the face and 102 to 105 give its corners. With two faces, 1 and 2 are accepted,
// while 3, 0, an empty field and -1 are refused. Only the face number is checked: corner 999 is
// stored.
INSTANTIATE_TEST_SUITE_P(
    Fields, RedefineFaceTest,
    testing::Values(
        FaceCase{"Last", {{101, "2"}, {102, "4"}, {103, "3"}, {104, "2"}, {105, "1"}}, IDOK,
                 {{1, 2, 3, 4}, {4, 3, 2, 1}}, false},
        FaceCase{"CornersAboveCount", {{101, "1"}, {102, "999"}, {104, "5"}, {105, "6"}}, IDOK,
                 {{999, 0, 5, 6}, {2, 3, 4, 1}}, false},
        FaceCase{"CountPlusOne", {{101, "3"}, {102, "1"}}, IDOK, kTwo, true},
        FaceCase{"Zero", {{101, "0"}, {102, "1"}}, IDOK, kTwo, true},
        FaceCase{"Empty", {{102, "1"}}, IDOK, kTwo, true},
        FaceCase{"Negative", {{101, "-1"}, {102, "1"}}, IDOK, kTwo, true},
        FaceCase{"Cancel", {{101, "1"}, {102, "9"}}, IDCANCEL, kTwo, false}),
    CaseName);

// The face count is 0 without an object, so even number 1 is out of range.
TEST_F(CommandTest, RedefineFaceBeforeAnyObjectReportsEveryNumber) {
  Answer({{101, "1"}});
  win.CmRedefineFace();
  EXPECT_EQ(services.boxes, Boxes(true));
  EXPECT_EQ(Invalidated(), "00000");
}

// ---- "DFDlg" ----

class DeleteFaceTest : public CommandTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(DeleteFaceTest, DeletesAndRedrawsWhateverHappened) {
  const FaceCase& c = GetParam();
  // Each face repeats its own number, so the remaining list shows which one went and that the
  // order held: deleting 2 moves face 3 into slot 2.
  MakeObject({{0, 0, 0}}, {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}});
  Answer(c.typed, c.result);
  win.CmDeleteFace();

  EXPECT_EQ(FacesOf(CurrentObject), c.faces);
  EXPECT_EQ(services.boxes, Boxes(c.paramError));
  EXPECT_EQ(Invalidated(), "11110");
  ExpectOneDialog("DFDlg", {101}, 4);
}

const std::vector<Face> kThreeFaces{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};

INSTANTIATE_TEST_SUITE_P(
    Fields, DeleteFaceTest,
    testing::Values(
        FaceCase{"Middle", {{101, "2"}}, IDOK, {{1, 1, 1, 1}, {3, 3, 3, 3}}, false},
        FaceCase{"Last", {{101, "3"}}, IDOK, {{1, 1, 1, 1}, {2, 2, 2, 2}}, false},
        FaceCase{"CountPlusOne", {{101, "4"}}, IDOK, kThreeFaces, true},
        FaceCase{"Zero", {{101, "0"}}, IDOK, kThreeFaces, true},
        FaceCase{"Empty", {}, IDOK, kThreeFaces, true},
        FaceCase{"Negative", {{101, "-1"}}, IDOK, kThreeFaces, true},
        FaceCase{"Cancel", {{101, "2"}}, IDCANCEL, kThreeFaces, false}),
    CaseName);

// The refusal still repaints, unlike the same refusal when redefining a face.
TEST_F(CommandTest, DeleteFaceBeforeAnyObjectReportsAndRedraws) {
  Answer({{101, "1"}});
  win.CmDeleteFace();
  EXPECT_EQ(services.boxes, Boxes(true));
  EXPECT_EQ(Invalidated(), "11110");
}

// The module-level buffers and the one shared by the two delete dialogs are cleared before
// every run, so nothing typed in an earlier run comes back.
TEST_F(CommandTest, EveryDialogOpensEmptyAfterAnEarlierRun) {
  MakeObject({{0, 0, 0}, {1, 1, 1}}, {{1, 2, 1, 2}, {1, 2, 1, 2}});
  Answer({{101, "1"}, {102, "2"}, {103, "3"}});
  win.CmAddVertex();
  Answer({}, IDCANCEL);
  win.CmAddVertex();
  Answer({{101, "1"}, {102, "2"}, {103, "3"}, {104, "4"}});
  win.CmAddFace();
  Answer({}, IDCANCEL);
  win.CmAddFace();
  // The delete dialogs are crossed on purpose: text typed for a vertex is looked for in the face
  // dialog, then the other way round, because a leftover in their shared buffer would show in the
  // other one.
  Answer({{101, "1"}});
  win.CmDeleteVertex();
  Answer({}, IDCANCEL);
  win.CmDeleteFace();
  Answer({{101, "1"}});
  win.CmDeleteFace();
  Answer({}, IDCANCEL);
  win.CmDeleteVertex();

  // Four filled runs and four cancelled ones. Without this count the loop below would pass even if
  // no dialog had been recorded.
  ASSERT_EQ(services.dialogs.size(), 8u);
  for (const DialogRecord& d : services.dialogs)
    for (const std::string& shown : d.shown) EXPECT_EQ(shown, "") << d.templateName;
}

}  // namespace
