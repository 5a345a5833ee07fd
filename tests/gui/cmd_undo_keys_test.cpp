// The undo and redo keys from every window of the editor, and never inside a dialog.
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "cmd_fixture.h"
#include "platform/application.h"
#include "platform_test_support.h"
#include "ui/commands/command_support.h"

namespace {

// The five windows with the key table of the editor, and three recorded additions.
class UndoKeysTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    TestApplication().LoadAccelerators("RotAcc", &win);
    MakeObject({}, {});
    for (int i = 1; i <= 3; ++i)
      RecordChange(win, StepRepaint::Redraw, [i] { CurrentObject.AddVertex(i, i, i); });
  }
  void TearDown() override {
    TestApplication().LoadAccelerators("", nullptr);
    CommandTest::TearDown();
  }
  // Where the keyboard focus may be in each window: its client area, or its field.
  std::vector<QWidget*> FocusPlaces() const {
    return {ClientWidgetOf(win), ClientWidgetOf(*win.VertexTreeWin),
            ClientWidgetOf(*win.RotationViewWin), ControlOf(*win.FaceTreeWin, idFaceNumber),
            ClientWidgetOf(*win.PaletteWin)};
  }
};

TEST_F(UndoKeysTest, UndoAndRedoKeysWorkFromEachOfTheFiveWindows) {
  for (QWidget* place : FocusPlaces()) {
    SCOPED_TRACE(place->window()->windowTitle().toStdString());
    QTest::keyClick(place, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentObject.VertexCount, 2);
    EXPECT_EQ(Invalidated(), "11110");
    ProcessPendingPaints();
    QTest::keyClick(place, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CurrentObject.VertexCount, 3);
    QTest::keyClick(place, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(place, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CurrentObject.VertexCount, 3);
    ProcessPendingPaints();
  }
}

// A dialog's field keeps its own Ctrl+Z: it takes back what was typed, and the object
// keeps its last step. The real dialog, with the real modal services.
TEST(UndoKeys, CtrlZInADialogsFieldIsTheFieldsOwn) {
  CurrentObject = WireObject{};
  {
    MainWindow win;
    win.Create();
    TestApplication().LoadAccelerators("RotAcc", &win);
    RecordChange(win, StepRepaint::Redraw, [] { CurrentObject.Create(); });
    QString typed, afterUndo;
    WhenModal([&](QWidget* dialog) {
      if (auto* field = dialog->findChild<QLineEdit*>("id101")) {
        QTest::keyClicks(field, "12");
        typed = field->text();
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        afterUndo = field->text();
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    win.CmAddVertex();
    TestApplication().LoadAccelerators("", nullptr);
    EXPECT_EQ(typed, "12");
    EXPECT_NE(afterUndo, "12");
    EXPECT_TRUE(CurrentObject.Valid) << "the object was undone";
    EXPECT_EQ(win.History.UndoSteps(), 1u);
  }
  CurrentObject = WireObject{};
}

}  // namespace
