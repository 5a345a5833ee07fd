// Ten thousand cycles of deleting the first vertex and the first face of a full object and
// adding them back at the end, through the command handlers and their dialogs.
#include <gtest/gtest.h>

#include <string>

#include "gui/cmd_fixture.h"
#include "heap_in_use.h"
#include "soak_object.h"
#include "ui/commands.h"

namespace {

constexpr int kCycles = 10000;

std::string Typed(double coordinate) { return std::to_string(static_cast<int>(coordinate)); }

class EditSoakTest : public CommandTest {};

TEST_F(EditSoakTest, AddingAndDeletingKeepsCountsContentAndHeap) {
  MakeSoakObject(CurrentObject);
  const std::vector<Vertex> vertices = VerticesOf(CurrentObject);
  const std::vector<Face> faces = FacesOf(CurrentObject);
  std::size_t heapAfterWarmUp = 0;

  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    const Vertex v = CurrentObject.Vertices[0];
    const Face f = CurrentObject.Faces[0];
    Answer({{101, "1"}});
    win.SendCommand(cmDeleteVertex);
    Answer({{101, "1"}});
    win.SendCommand(cmDeleteFace);
    Answer({{101, Typed(v.X)}, {102, Typed(v.Y)}, {103, Typed(v.Z)}});
    win.SendCommand(cmAddVertex);
    Answer({{101, std::to_string(f.V1)},
            {102, std::to_string(f.V2)},
            {103, std::to_string(f.V3)},
            {104, std::to_string(f.V4)}});
    win.SendCommand(cmAddFace);

    ASSERT_EQ(CurrentObject.VertexCount, MaxVertices) << "cycle " << cycle;
    ASSERT_EQ(CurrentObject.FaceCount, MaxFaces) << "cycle " << cycle;
    ASSERT_EQ(services.dialogs.size(), 4u) << "cycle " << cycle;
    ASSERT_TRUE(services.dialogAnswers.empty()) << "cycle " << cycle;
    ASSERT_TRUE(services.boxes.empty()) << "cycle " << cycle << ": " << services.boxes[0].text;
    services.dialogs.clear();  // the double's own record, not the program's memory

    if (cycle % 500 == 0) ProcessPendingPaints();
    if (cycle == 1000) heapAfterWarmUp = HeapInUse();
  }

  // Each cycle moved the first vertex and the first face to the end.
  for (int i = 0; i < MaxVertices; ++i)
    ASSERT_EQ(CurrentObject.Vertices[i], vertices[(i + kCycles) % MaxVertices]) << "vertex " << i + 1;
  for (int j = 0; j < MaxFaces; ++j)
    ASSERT_EQ(CurrentObject.Faces[j], faces[(j + kCycles) % MaxFaces]) << "face " << j + 1;
  EXPECT_LE(HeapInUse(), heapAfterWarmUp + kHeapGrowthTolerance)
      << "heap after cycle 1000: " << heapAfterWarmUp;
}

}  // namespace
