// The object's history: whole snapshots, undo and redo, the limits.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "core_test_util.h"
#include "model/history.h"
#include "model/wire_object.h"

namespace {

// Runs `change` on `object` and records it as one step with `tag`.
void Step(ObjectHistory& history, WireObject& object, const std::function<void()>& change,
          int tag = 0) {
  ObjectSnapshot before = ObjectSnapshot::Of(object);
  change();
  history.Record(std::move(before), tag);
}

// Three vertices in use; slot 4 still holds (4, 4, 4) from before a deletion. One face in
// use; slot 2 still holds [4 3 2 1].
WireObject Fixture() {
  WireObject o;
  o.Create();
  for (int i = 1; i <= 4; ++i) o.AddVertex(i, i, i);
  o.DeleteVertex(4);
  o.AddFace(1, 2, 3, 3);
  o.AddFace(4, 3, 2, 1);
  o.DeleteFace(2);
  return o;
}

TEST(ObjectHistory, UndoAndRedoRestoreEverySlotAboveTheCountsToo) {
  ScriptedServices services;
  WireObject object = Fixture();
  const ObjectSnapshot fixture = ObjectSnapshot::Of(object);
  ObjectHistory history;
  // Each addition overwrites the slot above its count.
  Step(history, object, [&] {
    object.AddVertex(9, 9, 9);
    object.AddFace(1, 1, 1, 1);
  }, 7);
  const ObjectSnapshot after = ObjectSnapshot::Of(object);
  ASSERT_FALSE(fixture.Matches(object));

  EXPECT_EQ(history.Undo(object), std::optional<int>(7));
  EXPECT_TRUE(fixture.Matches(object));
  double x = 0, y = 0, z = 0;
  object.GetVertex(4, x, y, z);
  EXPECT_EQ((Vertex{x, y, z}), (Vertex{4, 4, 4}));
  EXPECT_EQ(object.Faces[1], (Face{4, 3, 2, 1}));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.CanRedo());

  EXPECT_EQ(history.Redo(object), std::optional<int>(7));
  EXPECT_TRUE(after.Matches(object));
  EXPECT_TRUE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Redo(object), std::nullopt);
  EXPECT_TRUE(after.Matches(object));
}

TEST(ObjectHistory, AnObjectWithoutTablesComesBackWithoutTables) {
  WireObject object;
  ObjectHistory history;
  Step(history, object, [&] {
    object.Create();
    object.AddVertex(1, 2, 3);
  });
  history.Undo(object);
  EXPECT_FALSE(object.Valid);
  EXPECT_EQ(object.Vertices, nullptr);
  EXPECT_EQ(object.VertexCount, 0);
  EXPECT_EQ(object.Project, nullptr);
  history.Redo(object);
  ASSERT_TRUE(object.Valid);
  EXPECT_EQ(object.Project, &IsoProject);
  EXPECT_EQ(VerticesOf(object), (std::vector<Vertex>{{1, 2, 3}}));
}

TEST(ObjectHistory, ANewStepAfterUndoDropsWhatCouldBeRedone) {
  WireObject object;
  object.Create();
  ObjectHistory history;
  Step(history, object, [&] { object.AddVertex(1, 1, 1); });
  Step(history, object, [&] { object.AddVertex(2, 2, 2); });
  history.Undo(object);
  history.Undo(object);
  Step(history, object, [&] { object.AddVertex(3, 3, 3); });
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoSteps(), 1u);
  history.Undo(object);
  EXPECT_EQ(object.VertexCount, 0);
}

// Step i makes the count i; after undoing all that is kept, the count is that of the
// oldest step kept, less one.
TEST(ObjectHistory, TheLimitsDropTheOldestStepsFirst) {
  WireObject object;
  object.Create();
  const std::size_t snapshot = ObjectSnapshot::Of(object).Bytes();
  struct Case {
    const char* name;
    ObjectHistory history;
    std::uint16_t countAfterAllUndone;
    int cycles = 0;  // first, this many steps recorded and undone: their redo steps dropped
  };
  Case cases[] = {{"three steps", ObjectHistory(3), 2},
                  {"two snapshots and a half", ObjectHistory(100, snapshot * 5 / 2), 3},
                  {"after record and undo, many times", ObjectHistory(100, snapshot * 5 / 2), 3, 50}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    object.Release();
    object.Create();
    for (int k = 0; k < c.cycles; ++k) {
      Step(c.history, object, [&] { object.AddVertex(9, 9, 9); });
      c.history.Undo(object);
    }
    for (int i = 1; i <= 5; ++i) Step(c.history, object, [&] { object.AddVertex(i, i, i); }, i);
    while (c.history.Undo(object)) {
    }
    EXPECT_EQ(object.VertexCount, c.countAfterAllUndone);
    EXPECT_EQ(c.history.RedoSteps(), 5u - c.countAfterAllUndone);
  }
}

TEST(ObjectHistory, KeepsAThousandStepsOfWholeObjects) {
  WireObject object;
  object.Create();
  // The byte limit never comes before the thousandth step.
  EXPECT_LE(ObjectHistory::kMaxSteps * ObjectSnapshot::Of(object).Bytes(),
            ObjectHistory::kMaxBytes);
  WireObject none;
  ObjectHistory history;
  for (int i = 0; i < 1001; ++i) Step(history, none, [] {});
  EXPECT_EQ(history.UndoSteps(), 1000u);
}

TEST(ObjectSnapshot, TellsZeroFromMinusZero) {
  WireObject object;
  object.Create();
  const ObjectSnapshot zero = ObjectSnapshot::Of(object);
  object.SetVertex(-0.0, 0, 0, 1300);
  EXPECT_FALSE(zero.Matches(object));
}

}  // namespace
