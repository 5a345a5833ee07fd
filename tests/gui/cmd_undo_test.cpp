// Undo and redo of every command that changes CurrentObject, and the commands that change
// nothing and so record nothing.
#include <QAction>
#include <QMenuBar>
#include <functional>
#include <string>

#include "cmd_fixture.h"
#include "model/history.h"
#include "ui/commands.h"

namespace {

// The macros have to expand to string literals, since each path is joined to its directory at
// compile time.
const std::string kSquareFile = VOXTREL_TEST_DATA "/square.wox";
const std::string kCubeFile = VOXTREL_SOURCE_DIR "/tests/interchange/data/cube-12.stl";

class UndoTest : public CommandTest {
 protected:
  // Three vertices in use, slot 4 still holding (10, 11, 12); two faces in use, slot 3 still
  // holding [4 4 4 4]: what a later addition or undo must bring back exactly.
  static void MakeFixture() {
    MakeObject({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}},
               {{1, 2, 3, 3}, {3, 2, 1, 1}, {4, 4, 4, 4}});
    CurrentObject.DeleteVertex(4);
    CurrentObject.DeleteFace(3);
  }
  // Reads the state from the menu's own actions, found by the command number kept in their data,
  // so the tests see what the user sees and not just what History says. A command without an item
  // fails the test, and the false returned then means nothing.
  bool ItemEnabled(int command) {
    for (QAction* a : NativeWidget(win)->findChild<QMenuBar*>()->findChildren<QAction*>())
      if (a->data().toInt() == command) return a->isEnabled();
    ADD_FAILURE() << "no item " << command;
    return false;
  }
};

// One command as the user gives it: the answers it gets, and how its step repaints.
struct ChangeCase {
  const char* name;
  // Queues the scripted replies; it has to run before the command, which takes them while its
  // dialogs are up.
  std::function<void(ScriptedServices&)> answer;
  std::function<void(MainWindow&)> run;
  std::string repaint;        // the windows invalidated by the command and its undo and redo
  bool commandRepaints = true;  // the redefine commands themselves repaint nothing
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The map is captured by value because the returned function is called long after the argument is
// gone. It queues a single dialog answer, closed with OK.
std::function<void(ScriptedServices&)> Typed(std::map<int, std::string> typed) {
  return [typed](ScriptedServices& s) { s.dialogAnswers.push_back({typed, IDOK}); };
}

// Turns a handler of MainWindow into a function of the window, so plain commands and lambdas such
// as the one calling OpenFile fit the same field.
std::function<void(MainWindow&)> Command(void (MainWindow::*handler)()) {
  return [handler](MainWindow& w) { (w.*handler)(); };
}

class UndoEveryChange : public UndoTest, public testing::WithParamInterface<ChangeCase> {};

// Takes one snapshot before the command and one after it, then expects undo to return to the first
// and redo to the second. The menu items have to follow: one step gives undo only, undoing it
// gives redo only, and redoing it gives undo only again.
TEST_P(UndoEveryChange, UndoGivesTheObjectBeforeAndRedoTheObjectAfter) {
  const ChangeCase& c = GetParam();
  MakeFixture();
  const ObjectSnapshot fixture = ObjectSnapshot::Of(CurrentObject);
  win.CmRotationViewShow();
  // The selected face and the file name get values that can be recognised, so that a later change
  // to them would show.
  win.FaceTreeWin->SelectedFace = 2;
  win.FileName = "kept.wox";
  // Paints what the set-up invalidated, or those marks would be counted as the command's.
  ProcessPendingPaints();

  c.answer(services);
  c.run(win);
  const ObjectSnapshot after = ObjectSnapshot::Of(CurrentObject);
  // Stops here if the command did nothing, because the undo and redo checks would then pass
  // without proving anything.
  ASSERT_FALSE(fixture.Matches(CurrentObject));
  if (c.commandRepaints) {
    EXPECT_EQ(Invalidated(), c.repaint);
  }
  EXPECT_EQ(win.History.UndoSteps(), 1u);
  EXPECT_TRUE(ItemEnabled(cmUndo));
  EXPECT_FALSE(ItemEnabled(cmRedo));
  const ObjectSnapshot copy = ObjectSnapshot::Of(win.RotationViewWin->PrivateCopy);
  // Read after the command because opening a file may set a name of its own; only undo and redo
  // have to leave it alone.
  const std::string fileName = win.FileName;
  ProcessPendingPaints();
  services.boxes.clear();
  // Drops the records of the command's own questions, so the checks for emptiness at the end speak
  // of undo and redo alone.
  services.dialogs.clear();
  services.fileDialogs.clear();

  win.CmUndo();
  EXPECT_TRUE(fixture.Matches(CurrentObject));
  // Checked for the redefine cases too: the command leaves the windows unpainted, but its undo and
  // redo repaint them.
  EXPECT_EQ(Invalidated(), c.repaint);
  EXPECT_FALSE(ItemEnabled(cmUndo));
  EXPECT_TRUE(ItemEnabled(cmRedo));
  ProcessPendingPaints();

  win.CmRedo();
  EXPECT_TRUE(after.Matches(CurrentObject));
  EXPECT_EQ(Invalidated(), c.repaint);
  EXPECT_TRUE(ItemEnabled(cmUndo));
  EXPECT_FALSE(ItemEnabled(cmRedo));

  // Undo and redo ask nothing and leave everything but the object as it was.
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_TRUE(services.fileDialogs.empty());
  EXPECT_TRUE(copy.Matches(win.RotationViewWin->PrivateCopy));
  EXPECT_EQ(win.FaceTreeWin->SelectedFace, 2);
  EXPECT_EQ(win.FileName, fileName);
}

// Some cases reach above the counts on purpose. AddVertexRelative takes base 4, the deleted slot
// still holding (10, 11, 12), and with offset 1 puts (11, 11, 12) in that same slot; AddFace
// likewise writes over the [4 4 4 4] of slot 3.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoEveryChange,
    testing::Values(
        ChangeCase{"AddVertex", Typed({{101, "5"}, {102, "6"}, {103, "7"}}),
                   Command(&MainWindow::CmAddVertex), "11110"},
        ChangeCase{"AddVertexRelative", Typed({{101, "4"}, {102, "1"}}),
                   Command(&MainWindow::CmAddVertexRelative), "11110"},
        ChangeCase{"RedefineVertex", Typed({{101, "2"}, {102, "7"}, {103, "7"}, {104, "7"}}),
                   Command(&MainWindow::CmRedefineVertex), "11110", false},
        ChangeCase{"DeleteVertex", Typed({{101, "1"}}), Command(&MainWindow::CmDeleteVertex),
                   "11110"},
        ChangeCase{"AddFace", Typed({{101, "1"}, {102, "2"}, {103, "3"}, {104, "1"}}),
                   Command(&MainWindow::CmAddFace), "11110"},
        ChangeCase{"RedefineFace", Typed({{101, "1"}, {102, "3"}, {103, "3"}, {104, "3"}}),
                   Command(&MainWindow::CmRedefineFace), "11110", false},
        ChangeCase{"DeleteFace", Typed({{101, "2"}}), Command(&MainWindow::CmDeleteFace),
                   "11110"},
        ChangeCase{"NewObject", [](ScriptedServices& s) { s.boxAnswers = {IDYES, IDOK}; },
                   Command(&MainWindow::CmNewObject), "11100"},
        ChangeCase{"Open",
                   [](ScriptedServices& s) { s.fileAnswers.push_back({IDOK, kSquareFile}); },
                   Command(&MainWindow::CmOpen), "11100"},
        ChangeCase{"OpenFileImported", [](ScriptedServices&) {},
                   [](MainWindow& w) { w.OpenFile(kCubeFile); }, "11100"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// What ends without a change: cancelled, answered No, refused, failed to load.
TEST_F(UndoTest, ACommandThatChangesNothingRecordsNothingAndKeepsTheRedo) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // Face 3 is refused although its slot still holds data, because only two faces are in use.
  const Case cases[] = {
      {"cancelled add", [&] { Answer({{101, "1"}}, IDCANCEL); win.CmAddVertex(); }},
      {"cancelled redefine", [&] { Answer({{101, "1"}}, IDCANCEL); win.CmRedefineFace(); }},
      {"new answered No", [&] { services.boxAnswers.push_back(IDNO); win.CmNewObject(); }},
      {"vertex 0 refused", [&] { Answer({{101, "0"}, {102, "5"}}); win.CmRedefineVertex(); }},
      {"face 3 refused", [&] { Answer({{101, "3"}}); win.CmDeleteFace(); }},
      {"relative to vertex 0 refused", [&] { Answer({{101, "0"}}); win.CmAddVertexRelative(); }},
      {"open cancelled", [&] { services.fileAnswers.push_back({IDCANCEL, ""}); win.CmOpen(); }},
      {"open of a missing file",
       [&] {
         services.fileAnswers.push_back({IDOK, VOXTREL_TEST_DATA "/missing.wox"});
         win.CmOpen();
       }},
      {"import of a missing file", [&] { win.OpenFile(VOXTREL_TEST_DATA "/missing.obj"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFixture();
    // The window is shared by all cases, so each starts with a fresh history.
    win.History = ObjectHistory{};
    // A delete followed by its undo leaves nothing to undo and one step to redo. From there a
    // wrongly recorded step would show in CanUndo, and a dropped redo in CanRedo.
    Answer({{101, "1"}});
    win.CmDeleteVertex();
    win.CmUndo();
    const ObjectSnapshot fixture = ObjectSnapshot::Of(CurrentObject);
    c.run();
    EXPECT_TRUE(fixture.Matches(CurrentObject));
    EXPECT_FALSE(win.History.CanUndo());
    EXPECT_TRUE(win.History.CanRedo());
  }
}

// Unlike the missing file in the cases above, this one meets no earlier object to keep. The object
// goes from not valid to valid and empty, and even that change is not recorded.
TEST_F(UndoTest, AFailedFirstOpenLeavesAnEmptyObjectThatIsNoStep) {
  services.fileAnswers.push_back({IDOK, VOXTREL_TEST_DATA "/missing.wox"});
  win.CmOpen();
  EXPECT_TRUE(CurrentObject.Valid);
  EXPECT_FALSE(win.History.CanUndo());
}

// Three steps are recorded: the new empty object, the square file and the reals file. The undos
// walk back through them to the square file, the empty object and the first square. MakeSquare
// changes the object directly and so is no step, which is why nothing is left to undo at the end.
TEST_F(UndoTest, UndoAfterOpenBringsBackTheObjectOpenBefore) {
  MakeSquare(CurrentObject);
  // Both file answers are queued ahead and taken in order, one by each CmOpen.
  services.fileAnswers.push_back({IDOK, kSquareFile});
  services.fileAnswers.push_back({IDOK, VOXTREL_TEST_DATA "/reals.wox"});
  win.CmNewObject();  // answered No: nothing
  services.boxAnswers = {IDYES, IDOK};
  win.CmNewObject();
  win.CmOpen();
  const ObjectSnapshot square = ObjectSnapshot::Of(CurrentObject);
  win.CmOpen();
  win.CmUndo();
  EXPECT_TRUE(square.Matches(CurrentObject));
  win.CmUndo();
  EXPECT_EQ(CurrentObject.VertexCount, 0);
  win.CmUndo();
  EXPECT_EQ(VerticesOf(CurrentObject), VerticesOf(Square()));
  EXPECT_FALSE(win.History.CanUndo());
}

TEST_F(UndoTest, NothingToUndoOrRedoDoesNothing) {
  // The fixture is built without recording anything, so the history is still empty here.
  MakeFixture();
  const ObjectSnapshot fixture = ObjectSnapshot::Of(CurrentObject);
  ProcessPendingPaints();
  win.CmUndo();
  win.CmRedo();
  EXPECT_TRUE(fixture.Matches(CurrentObject));
  EXPECT_EQ(Invalidated(), "00000");
  EXPECT_FALSE(ItemEnabled(cmUndo));
  EXPECT_FALSE(ItemEnabled(cmRedo));
}

}  // namespace
