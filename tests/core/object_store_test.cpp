/*
 * Pins down how a WireObject stores its vertices and faces: calls number slots from 1, while the
 * Vertices and Faces arrays count from 0. Adds raise the counts, deletions lower them, and the Set
 * calls leave them alone. Most tests use a fixture that makes a fresh object with Create and a
 * ScriptedServices, whose boxes list collects the message boxes raised on the way. Comparing that
 * list with kParamErrorBox entries tells a refused call, which reports, from an ignored one, which
 * stays silent.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "core_test_util.h"
#include "model/wire_object.h"

namespace {

class ObjectStoreTest : public testing::Test {
 protected:
  void SetUp() override { object.Create(); }
  // Vertices (i, 10 i, 100 i) in slots 1 to n.
  void AddVertices(int n) {
    for (int i = 1; i <= n; ++i) object.AddVertex(i, 10 * i, 100 * i);
  }

  // Declared before object, so it is constructed first and destroyed last and is in place for the
  // object's whole life.
  ScriptedServices services;
  WireObject object;
};

// Looks at the shared object as the program starts with it, so it holds only while nothing earlier
// in the same process has created or filled CurrentObject.
TEST(CurrentObjectTest, IsNotValidAtStart) {
  EXPECT_FALSE(CurrentObject.Valid);
  EXPECT_EQ(CurrentObject.VertexCount, 0);
  EXPECT_EQ(CurrentObject.FaceCount, 0);
  EXPECT_EQ(CurrentObject.Vertices, nullptr);
  EXPECT_EQ(CurrentObject.Faces, nullptr);
  EXPECT_EQ(CurrentObject.Project, nullptr);
}

TEST(ParamErrorTest, ShowsTheOneStopBox) {
  ScriptedServices services;
  ReportParamError();
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{kParamErrorBox});
}

TEST_F(ObjectStoreTest, CreateGivesZeroFilledTablesAndTheIsometricProjection) {
  EXPECT_TRUE(object.Valid);
  EXPECT_EQ(object.Project, &IsoProject);
  // ASSERT stops at the first wrong slot, so a broken table gives one failure with its index
  // instead of one for each slot.
  for (int i = 0; i < MaxVertices; ++i) ASSERT_EQ(object.Vertices[i], Vertex{}) << i;
  for (int i = 0; i < MaxFaces; ++i) ASSERT_EQ(object.Faces[i], Face{}) << i;
}

TEST_F(ObjectStoreTest, CreateAfterReleaseStartsEmptyAgain) {
  AddVertices(3);
  object.AddFace(1, 2, 3, 1);
  object.Release();
  EXPECT_FALSE(object.Valid);
  EXPECT_EQ(object.Vertices, nullptr);
  object.Release();  // a second release does nothing
  EXPECT_FALSE(object.Valid);
  object.Create();
  EXPECT_EQ(object.VertexCount, 0);
  EXPECT_EQ(object.FaceCount, 0);
  // This slot held {1, 10, 100} before the release, so a zero here shows that the new table
  // carries nothing over.
  EXPECT_EQ(object.Vertices[0], Vertex{});
  EXPECT_EQ(object.Faces[0], Face{});
}

// Moving hands the tables on; what is left behind is not valid, so it is inert, not broken.
TEST_F(ObjectStoreTest, AMovedFromObjectIsLeftNotValid) {
  AddVertices(2);
  WireObject taken(std::move(object));
  EXPECT_TRUE(taken.Valid);
  EXPECT_EQ(taken.VertexCount, 2);
  EXPECT_FALSE(object.Valid);
  EXPECT_EQ(object.VertexCount, 0);
  object.AddVertex(1, 1, 1);  // inert, no table to write
  EXPECT_EQ(object.VertexCount, 0);
  // Assigning to an inert object makes it usable again, with the tables and count of the source,
  // which becomes inert in its turn.
  object = std::move(taken);
  EXPECT_TRUE(object.Valid);
  EXPECT_EQ(object.VertexCount, 2);
  EXPECT_FALSE(taken.Valid);
  EXPECT_EQ(taken.Vertices, nullptr);
}

TEST_F(ObjectStoreTest, AnAddWithACoordinateThatIsNotFiniteIsRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  object.AddVertex(inf, 0, 0);
  object.AddVertex(0, -inf, 0);
  object.AddVertex(0, 0, std::numeric_limits<double>::quiet_NaN());
  object.AddVertex(1.7e308, -1.7e308, 0);  // the largest doubles are finite
  // Only the fourth add is stored, and it lands in slot 1: a refused add neither uses up a slot
  // nor raises the count.
  EXPECT_EQ(VerticesOf(object), (std::vector<Vertex>{{1.7e308, -1.7e308, 0}}));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>(3, kParamErrorBox));
}

TEST_F(ObjectStoreTest, AddGetAndSetWorkOnSlotsByNumber) {
  AddVertices(2);
  double x = -1, y = -1, z = -1;
  object.GetVertex(2, x, y, z);
  EXPECT_EQ(Vertex(x, y, z), (Vertex{2, 20, 200}));
  // A slot above the count is stored and read without changing the count.
  object.SetVertex(7, 8, 9, 1300);
  object.GetVertex(1300, x, y, z);
  EXPECT_EQ(Vertex(x, y, z), (Vertex{7, 8, 9}));
  EXPECT_EQ(object.VertexCount, 2);
  // Vertex numbers in a face are not checked against the vertices present: 65535 is stored as
  // given although the object has two vertices.
  object.AddFace(1, 2, 65535, 0);
  // The last argument is the slot number, so 5 writes Faces[4] and leaves FaceCount at 1.
  object.SetFace(4, 3, 2, 1, 5);
  EXPECT_EQ(object.FaceCount, 1);
  EXPECT_EQ(object.Faces[0], (Face{1, 2, 65535, 0}));
  EXPECT_EQ(object.Faces[4], (Face{4, 3, 2, 1}));
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(ObjectStoreTest, NumbersOutsideTheTablesDoNothing) {
  // 0 is below the first slot, 1301 is the first number past the vertex table, and 65535 is the
  // largest 16-bit value. Zero needs its own check, since slot n lives at index n - 1.
  for (std::uint16_t n : {0, 1301, 65535}) {
    // Starting values that no slot holds, so an ignored read must be seen to leave the caller's
    // variables as they were.
    double x = 5, y = 6, z = 7;
    object.GetVertex(n, x, y, z);
    EXPECT_EQ(Vertex(x, y, z), (Vertex{5, 6, 7})) << n;
    object.SetVertex(1, 2, 3, n);
    object.SetFace(1, 2, 3, 4, n);
  }
  for (int i = 0; i < MaxVertices; ++i) ASSERT_EQ(object.Vertices[i], Vertex{}) << i;
  for (int i = 0; i < MaxFaces; ++i) ASSERT_EQ(object.Faces[i], Face{}) << i;
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(ObjectStoreTest, AnAddToAFullTableIsRefusedAndWritesNothing) {
  for (int i = 0; i < MaxVertices; ++i) object.AddVertex(1, 1, 1);
  for (int i = 0; i < MaxFaces; ++i) object.AddFace(1, 1, 1, 1);
  // Filling both tables to the last slot is legal and silent, so the two boxes expected at the end
  // come from the two extra adds.
  ASSERT_TRUE(services.boxes.empty());
  object.AddVertex(9, 9, 9);
  object.AddFace(9, 9, 9, 9);
  EXPECT_EQ(object.VertexCount, MaxVertices);
  EXPECT_EQ(object.FaceCount, MaxFaces);
  EXPECT_EQ(object.Vertices[MaxVertices - 1], (Vertex{1, 1, 1}));
  EXPECT_EQ(object.Faces[MaxFaces - 1], (Face{1, 1, 1, 1}));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>(2, kParamErrorBox));
}

// Deleting slot 3 of 5 copies slots 4 and 5 into 3 and 4. Faces are not renumbered: the face {3,
// 4, 5, 1} keeps its numbers, so its 3 now means the vertex {4, 40, 400} and its 5 lies above the
// count of 4.
TEST_F(ObjectStoreTest, DeletingAVertexMovesLaterSlotsDownAndKeepsFaces) {
  AddVertices(5);
  object.AddFace(3, 4, 5, 1);
  object.DeleteVertex(3);
  EXPECT_EQ(VerticesOf(object),
            (std::vector<Vertex>{{1, 10, 100}, {2, 20, 200}, {4, 40, 400}, {5, 50, 500}}));
  EXPECT_EQ(object.Vertices[4], (Vertex{5, 50, 500}));  // the freed slot keeps what it held
  EXPECT_EQ(FacesOf(object), std::vector<Face>{(Face{3, 4, 5, 1})});
  object.DeleteVertex(4);  // the last one: only the count changes
  EXPECT_EQ(object.VertexCount, 3);
  EXPECT_EQ(object.Vertices[3], (Vertex{5, 50, 500}));
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(ObjectStoreTest, DeletingAFaceMovesLaterSlotsDown) {
  for (std::uint16_t i = 1; i <= 4; ++i) object.AddFace(i, i, i, i);
  object.DeleteFace(1);
  EXPECT_EQ(FacesOf(object), (std::vector<Face>{{2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}}));
  EXPECT_EQ(object.Faces[3], (Face{4, 4, 4, 4}));
  // The count is 3 after the first deletion, so this removes the last face and nothing has to
  // move.
  object.DeleteFace(3);
  EXPECT_EQ(object.FaceCount, 2);
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(ObjectStoreTest, DeletingANumberOutsideOneToTheCountIsReported) {
  AddVertices(2);
  object.AddFace(1, 2, 1, 2);
  for (std::uint16_t n : {0, 3, 1300, 65535}) {
    object.DeleteVertex(n);
    // Each kind is tried with the first number past its own count: 3 for the two vertices, 2 for
    // the single face.
    object.DeleteFace(n == 3 ? 2 : n);
  }
  EXPECT_EQ(object.VertexCount, 2);
  EXPECT_EQ(object.FaceCount, 1);
  // Four numbers with two deletions each give eight boxes, one for each refused call.
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>(8, kParamErrorBox));
}

TEST(InvalidObjectTest, EditsDoNothingAndDeletionsReport) {
  ScriptedServices services;
  WireObject object;
  object.AddVertex(1, 2, 3);
  object.SetVertex(1, 2, 3, 1);
  object.AddFace(1, 2, 3, 4);
  object.SetFace(1, 2, 3, 4, 1);
  double x = 4, y = 5, z = 6;
  object.GetVertex(1, x, y, z);
  EXPECT_EQ(Vertex(x, y, z), (Vertex{4, 5, 6}));
  EXPECT_EQ(object.VertexCount, 0);
  EXPECT_EQ(object.FaceCount, 0);
  EXPECT_TRUE(services.boxes.empty());
  // With both counts at 0 there is no number from 1 to the count, so even 1 is reported here,
  // while the edits above pass silently.
  object.DeleteVertex(1);
  object.DeleteFace(1);
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>(2, kParamErrorBox));
}

}  // namespace
