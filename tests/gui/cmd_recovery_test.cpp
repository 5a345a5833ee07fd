// Unsaved work is kept in the recovery file whenever the editor ends and on its timer, comes
// back as one step of the history, and goes when saved; nothing is ever asked.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "cmd_fixture.h"
#include "file/recovery_file.h"
#include "platform/application.h"
#include "platform_test_support.h"
#include "support/scratch_dir.h"
#include "ui/commands.h"

namespace {

// The recovery file is found without being given a path, so all these tests share the same one. It
// is removed before and after each test, so that none starts from what another kept.
class RecoveryTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    RemoveRecovery();
  }
  void TearDown() override {
    RemoveRecovery();
    CommandTest::TearDown();
  }

  // An object with coordinates that only an exact writer gives back.
  static void MakeWork() {
    // One third has no finite decimal form, so a writer that rounds to a few digits would bring
    // back another number; -2.5e-7 and 1e9 stretch the range. The second face has 0 as its fourth
    // corner, which must come back as 0.
    MakeObject({{0.1, -2.5e-7, 1300.25}, {1.0 / 3.0, 7, -0.0}, {-8.75, 1e9, 2}, {4, 4, 4}},
               {{1, 2, 3, 4}, {2, 3, 4, 0}});
  }

  // Finds the item by its command number, not by its text, and passes over actions that open a
  // submenu. A missing item is reported as a failure, because the plain false would otherwise
  // satisfy a test that expects it disabled.
  bool RecoverEnabled() const {
    for (QAction* a : NativeWidget(win)->window()->findChildren<QAction*>())
      if (!a->menu() && a->data().toInt() == cmRecoverUnsaved) return a->isEnabled();
    ADD_FAILURE() << "no Recover unsaved item";
    return false;
  }

  // Reads into an object of its own, so CurrentObject stays as the test left it. A failed
  // assertion here leaves only this helper; the calling test goes on.
  static void ExpectRecoveryHolds(const std::vector<Vertex>& vertices,
                                  const std::vector<Face>& faces, const std::string& source) {
    WireObject kept;
    kept.Create();
    std::string keptSource;
    ASSERT_TRUE(ReadRecovery(kept, keptSource));
    EXPECT_EQ(VerticesOf(kept), vertices);
    EXPECT_EQ(FacesOf(kept), faces);
    EXPECT_EQ(keptSource, source);
  }
};

struct Ending {
  const char* name;
  std::function<void(MainWindow&)> end;
};

const Ending kEndings[] = {
    {"the Exit command", [](MainWindow& w) { w.SendCommand(cmExit); }},
    {"Ctrl+Q",
     [](MainWindow& w) {
       // The key table must be loaded for this window before the key is pressed, or Ctrl+Q would
       // reach no command.
       TestApplication().LoadAccelerators("RotAcc", &w);
       QTest::keyClick(NativeWidget(w), Qt::Key_Q, Qt::ControlModifier);
     }},
    {"the close box", [](MainWindow& w) { NativeWidget(w)->window()->close(); }},
    {"every window closed, as at the session's end", [](MainWindow&) {
       QApplication::closeAllWindows();
     }},
};

TEST_F(RecoveryTest, EveryWayOfEndingKeepsTheUnsavedObjectAndAsksNothing) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    // Without this, the file kept by the previous ending would pass for the work of this one.
    RemoveRecovery();
    MakeWork();
    win.ObjectSource = "/somewhere/part one.wox";
    // Copied before the ending runs, so the expected values do not depend on what closing does to
    // CurrentObject.
    const std::vector<Vertex> vertices = VerticesOf(CurrentObject);
    const std::vector<Face> faces = FacesOf(CurrentObject);
    ending.end(win);
    EXPECT_FALSE(win.IsVisible());
    ExpectRecoveryHolds(vertices, faces, "/somewhere/part one.wox");
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_TRUE(services.fileDialogs.empty());
    // Ending hides the window but does not destroy it, so the same one is shown again for the next
    // ending.
    win.ShowWindow(SW_SHOW);
  }
}

TEST_F(RecoveryTest, NothingIsKeptWhenNothingIsUnsaved) {
  ScratchDir dir;
  WriteBytes(dir / "square.wox", ReadBytes(VOXTREL_TEST_DATA "/square.wox"));
  // The states build on each other in one window: the second opens a file, and the third replaces
  // that object with a new one, answering yes to the question asked on the way.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"nothing open", [] {}},
      {"an object as opened",
       [&] {
         services.fileAnswers.push_back({IDOK, dir / "square.wox"});
         win.SendCommand(cmOpen);
       }},
      {"a new object", [&] {
         services.boxAnswers.push_back(IDYES);
         win.SendCommand(cmNewObject);
       }},
  };
  for (const auto& [name, state] : cases) {
    SCOPED_TRACE(name);
    state();
    win.SendCommand(cmExit);
    EXPECT_FALSE(HasRecovery());
    win.ShowWindow(SW_SHOW);
  }
}

TEST_F(RecoveryTest, RecoveryGivesTheObjectBackAsOneStepAndNamesItsSource) {
  ScratchDir dir;
  MakeWork();
  const std::vector<Vertex> vertices = VerticesOf(CurrentObject);
  const std::vector<Face> faces = FacesOf(CurrentObject);
  win.ObjectSource = dir / "part.wox";
  EXPECT_FALSE(RecoverEnabled());
  win.SendCommand(cmExit);
  win.ShowWindow(SW_SHOW);
  EXPECT_TRUE(RecoverEnabled());

  // A different object and file name are put in place first, so that the checks below can only
  // pass if the recovery replaced both.
  MakeObject({{1, 2, 3}}, {});
  win.FileName = "*.wox";
  win.SendCommand(cmRecoverUnsaved);
  EXPECT_EQ(VerticesOf(CurrentObject), vertices);
  EXPECT_EQ(FacesOf(CurrentObject), faces);
  EXPECT_EQ(win.FileName, dir / "part.wox");
  EXPECT_EQ(win.ObjectSource, dir / "part.wox");
  EXPECT_TRUE(services.boxes.empty());
  // MakeObject records no step, so the single one is the recovery, and undoing it must bring back
  // the one vertex set above.
  ASSERT_EQ(win.History.UndoSteps(), 1u);
  win.SendCommand(cmUndo);
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{1, 2, 3}}));

  // Still unsaved: ending again keeps it again.
  win.SendCommand(cmRedo);
  // Removes the file from the first exit, so what is read below was written by the second.
  RemoveRecovery();
  win.SendCommand(cmExit);
  ExpectRecoveryHolds(vertices, faces, dir / "part.wox");
}

TEST_F(RecoveryTest, ASaveRemovesTheRecoveryFile) {
  ScratchDir dir;
  MakeWork();
  win.SendCommand(cmExit);
  win.ShowWindow(SW_SHOW);
  ASSERT_TRUE(HasRecovery());
  services.fileAnswers.push_back({IDOK, dir / "saved.wox"});
  win.SendCommand(cmSave);
  EXPECT_FALSE(HasRecovery());
  // The source path is kept in a file of its own, which must go together with the object.
  EXPECT_FALSE(std::filesystem::exists(RecoveryFiles().source));
  EXPECT_FALSE(RecoverEnabled());
  // Saved work is no longer unsaved: ending keeps nothing.
  win.SendCommand(cmExit);
  EXPECT_FALSE(HasRecovery());
}

// Work an earlier run kept stays until it is recovered or this run keeps its own: a save of
// another object never throws it away.
TEST_F(RecoveryTest, ASaveOfAnotherObjectLeavesAnEarlierRunsWork) {
  ScratchDir dir;
  MakeWork();
  const std::vector<Vertex> vertices = VerticesOf(CurrentObject);
  const std::vector<Face> faces = FacesOf(CurrentObject);
  // Written directly and not through the window, so this run has not kept it itself. The result
  // tests false when the write succeeds.
  ASSERT_FALSE(WriteRecovery(CurrentObject, "/earlier/part.wox"));
  MakeObject({{1, 2, 3}}, {});
  services.fileAnswers.push_back({IDOK, dir / "other.wox"});
  win.SendCommand(cmSave);
  ExpectRecoveryHolds(vertices, faces, "/earlier/part.wox");
}

TEST_F(RecoveryTest, TheTimerKeepsUnsavedWorkEveryThirtySeconds) {
  // The window's timer is found by its object name, "timer" followed by its number.
  auto* timer = NativeWidget(win)->window()->findChild<QTimer*>(
      QStringLiteral("timer%1").arg(idKeepTimer));
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), kKeepIntervalMs);
  MakeWork();
  win.ObjectSource = "/a/b.wox";
  const std::vector<Vertex> vertices = VerticesOf(CurrentObject);
  timer->setInterval(1);  // the same timer, run out at once
  ASSERT_TRUE(QTest::qWaitFor([] { return HasRecovery(); }, 60000));
  EXPECT_TRUE(RecoverEnabled());
  ExpectRecoveryHolds(vertices, FacesOf(CurrentObject), "/a/b.wox");
  // A change is kept at the next run.
  CurrentObject.AddVertex(5, 6, 7);
  // Polls until the file holds the change: four vertices from MakeWork and the added one make 5. A
  // read that fails counts as not yet, and the wait goes on.
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        WireObject kept;
        kept.Create();
        std::string source;
        return ReadRecovery(kept, source) && kept.VertexCount == 5;
      },
      60000));
  timer->setInterval(kKeepIntervalMs);
}

}  // namespace
