/*
 * Checks the palette's button grid, the command behind each button, and how the auxiliary windows
 * hide and come back. A click passes from the palette to the main window, where the recording
 * subclass notes the command before the base class runs it; scripted services note any dialog that
 * this opens. One table of entries drives both the layout and the click tests, and its row order
 * must match the order of the buttons as child widgets.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "support/scripted_services.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "platform/qt/native.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

// The main window, noting every command that reaches it.
class RecordingMainWindow : public MainWindow {
 public:
  // Notes the id first and then passes it on, so commands still have their full effect.
  bool Command(int id) override {
    received.push_back(id);
    return MainWindow::Command(id);
  }
  std::vector<int> received;
};

class ToolPaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    CurrentObject.Release();
    CurrentObject.Create();
    main.Create();
    main.VertexTreeWin->Create();
    main.RotationViewWin->Create();
    main.FaceTreeWin->Create();
    main.PaletteWin->Create();
  }
  void TearDown() override { CurrentObject.Release(); }

  QPushButton* Button(int id) { return qobject_cast<QPushButton*>(ControlOf(palette, id)); }

  ScriptedServices services;
  // The recording subclass stands in for MainWindow, so the windows it owns send their commands
  // through the override.
  RecordingMainWindow main;
  ToolPalette& palette = *main.PaletteWin;
};

struct Entry {
  const char* caption;
  int command;
  int x, y;
  const char* dialog;  // the dialog the command runs, or none
};

// Two columns of five; the "О" of "О3D" is Cyrillic.
const Entry kEntries[] = {
    {"ДВ", cmAddVertex, 0, 0, "AVDlg"},
    {"ДВОУ", cmAddVertexRelative, 0, 41, "VertRel"},
    {"ПВ", cmRedefineVertex, 0, 82, "RechangeV"},
    {"УВ", cmDeleteVertex, 0, 123, "DVDlg"},
    {"ДГ", cmAddFace, 0, 164, "AFDlg"},
    {"ПГ", cmRedefineFace, 61, 0, "RechangeF"},
    {"УГ", cmDeleteFace, 61, 41, "DFDlg"},
    {"\u041E3D", cmRotationViewShow, 61, 82, nullptr},
    {"ДерВ", cmVertexTreeShow, 61, 123, nullptr},
    {"ДерГ", cmFaceTreeShow, 61, 164, nullptr},
};

TEST_F(ToolPaletteTest, FixedFrameAroundTheButtonGrid) {
  // The last column starts at 61 and is 60 wide, giving 121; the last row starts at 164 and is 40
  // high, giving 204. Steps of 61 and 41 leave one pixel between buttons.
  EXPECT_EQ(palette.ClientWidth(), 121);
  EXPECT_EQ(palette.ClientHeight(), 204);
  QWidget* frame = NativeWidget(palette);
  EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << "not resizable";
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);

  const QList<QPushButton*> buttons = ClientWidgetOf(palette)->findChildren<QPushButton*>();
  // An exact count, so a button without a table row fails too.
  ASSERT_EQ(static_cast<std::size_t>(buttons.size()), std::size(kEntries));
  for (std::size_t k = 0; k < std::size(kEntries); ++k) {
    const Entry& e = kEntries[k];
    SCOPED_TRACE(e.caption);
    QPushButton* b = Button(e.command);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(buttons[k], b) << "entry order";
    EXPECT_EQ(b->text(), QString::fromUtf8(e.caption));
    EXPECT_EQ(b->geometry(), QRect(e.x, e.y, 60, 40));
    EXPECT_TRUE(b->isDefault());
  }
}

TEST_F(ToolPaletteTest, EachButtonRunsItsCommandInsideTheClick) {
  const std::vector<PlatformWindow*> shown = {main.RotationViewWin.get(),
                                              main.VertexTreeWin.get(), main.FaceTreeWin.get()};
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.caption);
    // Hides the windows and drops the copy, so whatever is visible or valid after the click was
    // brought about by this command alone.
    for (PlatformWindow* w : shown) w->ShowWindow(SW_HIDE);
    main.RotationViewWin->PrivateCopy.Release();
    main.received.clear();
    services.dialogs.clear();

    QPushButton* b = Button(e.command);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);

    // Exactly one command, already received when the click returns: no events are processed in
    // between.
    EXPECT_EQ(main.received, std::vector<int>{e.command});
    if (e.dialog) {
      ASSERT_EQ(services.dialogs.size(), 1u);
      EXPECT_EQ(services.dialogs[0].templateName, e.dialog);
    } else {
      EXPECT_TRUE(services.dialogs.empty());
    }
    // For the seven dialog entries all these comparisons expect false, so such a command must not
    // show a window as a side effect.
    EXPECT_EQ(main.RotationViewWin->IsVisible(), e.command == cmRotationViewShow);
    EXPECT_EQ(main.RotationViewWin->PrivateCopy.Valid, e.command == cmRotationViewShow);
    EXPECT_EQ(main.VertexTreeWin->IsVisible(), e.command == cmVertexTreeShow);
    EXPECT_EQ(main.FaceTreeWin->IsVisible(), e.command == cmFaceTreeShow);
  }
}

// Every auxiliary window hides on close and comes back through its show command.
TEST_F(ToolPaletteTest, ClosingHidesEachWindowUntilItsShowCommand) {
  struct Case {
    PlatformWindow* window;
    int show;
  };
  const Case cases[] = {
      {main.VertexTreeWin.get(), cmVertexTreeShow},
      {main.FaceTreeWin.get(), cmFaceTreeShow},
      {main.RotationViewWin.get(), cmRotationViewShow},
      {main.PaletteWin.get(), cmPaletteShow},
  };
  // Each window goes through two rounds, once hidden by Close and once by CanClose, and is visible
  // again before the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->Caption());
    ASSERT_TRUE(c.window->IsVisible());
    c.window->Close();
    EXPECT_FALSE(c.window->IsVisible());
    main.SendCommand(c.show);
    EXPECT_TRUE(c.window->IsVisible());
    // The close query itself hides the window and refuses.
    EXPECT_FALSE(c.window->CanClose());
    EXPECT_FALSE(c.window->IsVisible());
    main.SendCommand(c.show);
    EXPECT_TRUE(c.window->IsVisible());
  }
  // Closing the auxiliary windows must leave the main window open.
  EXPECT_TRUE(main.IsVisible());
}

}  // namespace
