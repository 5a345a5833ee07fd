// The editor as it starts: one EditorApp for the whole binary, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/projection.h"
#include "model/wire_object.h"
#include "support/import_fixtures.h"
#include "support/model_checks.h"
#include "support/scratch_dir.h"
#include "support/scratch_home.h"
#include "ui/command_table.h"
#include "ui/commands.h"
#include "ui/editor_app.h"
#include "platform/qt/message_loop.h"
#include "platform/qt/native.h"
#include "platform/resource.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

// Set in main before the tests run. The tests share this editor, its windows and CurrentObject, so
// what one leaves behind is what the next one finds.
EditorApp* app = nullptr;

// The order matters to callers: the caption test pairs the windows with its captions by index, and
// the fit test drops the last entry to leave the drawing windows.
std::vector<PlatformWindow*> FiveWindows() {
  MainWindow& m = app->Main();
  return {&m, m.VertexTreeWin.get(), m.RotationViewWin.get(), m.FaceTreeWin.get(),
          m.PaletteWin.get()};
}

// The menu tree written as rows of the menu table, for comparison with the resource. Every
// item is enabled, but undo and redo, with nothing to undo or redo at start, and recovery,
// with nothing kept; the recent files' entries are hidden, with no file opened yet.
void Flatten(const QList<QAction*>& actions, std::vector<ResourceRow>& rows) {
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      rows.push_back({"separator"});
    } else if (QMenu* sub = a->menu()) {
      // A submenu becomes a popup row, its own items by recursion, then an end row, so nesting
      // survives in the flat list.
      rows.push_back({"popup", "-", sub->title().toStdString()});
      Flatten(sub->actions(), rows);
      rows.push_back({"end"});
    } else {
      const int command = a->data().toInt();
      // A checkable action counts as a radio item when it belongs to a group and as a check item
      // when it stands alone.
      const char* kind = !a->isCheckable() ? "item" : a->actionGroup() ? "radio" : "check";
      ResourceRow row = {kind, std::to_string(command)};
      // A key shown in the menu's key column follows a tab.
      for (const QString& part : a->text().split(QLatin1Char('\t')))
        row.push_back(part.toStdString());
      // An item whose text is "Выход", a tab and "Ctrl+Q" ends up as four cells: kind, command
      // number, text and key.
      rows.push_back(row);
      // The key is text in the menu and nothing more; the action must carry no Qt shortcut of its
      // own.
      EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
      // A hidden item is disabled too: the recent files' entries with no file yet.
      EXPECT_EQ(a->isEnabled(), a->isVisible() && command != cmUndo && command != cmRedo &&
                                    command != cmRecoverUnsaved)
          << command;
      EXPECT_EQ(a->isVisible(), command < cmRecentFirst || command > cmRecentLast) << command;
      // At start the one mark is on hidden lines shown.
      EXPECT_EQ(a->isChecked(), command == cmHiddenShown) << command;
      if (a->actionGroup()) {
        EXPECT_TRUE(a->actionGroup()->isExclusive());
      }
    }
  }
}

// qRgb gives an opaque colour, so a grey pixel or a transparent black one does not count.
bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

// Looks at the 3 x 3 block around the point, which absorbs a pixel of rounding. The point must lie
// at least one pixel inside the image.
bool BlackNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (IsBlack(image, x + dx, y + dy)) return true;
  return false;
}

int CountBlack(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += IsBlack(image, x, y);
  return n;
}

TEST(EditorStart, FiveWindowsAreShownWithTheirCaptions) {
  ProcessPendingPaints();
  const std::vector<std::string> captions = {"Voxtrel", "Дерево вершин", "Просмотр объекта",
                                             "Дерево граней", "Менюшка"};
  std::vector<PlatformWindow*> windows = FiveWindows();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(captions[i]);
    EXPECT_TRUE(windows[i]->IsVisible());
    EXPECT_EQ(NativeWidget(*windows[i])->windowTitle().toStdString(), captions[i]);
    if (i > 0) {
      EXPECT_EQ(windows[i]->Owner(), &app->Main());
    }
  }
  EXPECT_EQ(app->Main().Owner(), nullptr);
}

// The paint tests below read fixed pixels such as (320, 240) and (406, 290), which need a client
// area of this size.
TEST(EditorStart, DrawingWindowsHoldThePictureAroundTheOrigin) {
  // The casts give the list one element type; without them the braces mix different window classes
  // and the loop does not compile.
  for (PlatformWindow* w : {static_cast<PlatformWindow*>(&app->Main()),
                            static_cast<PlatformWindow*>(app->Main().VertexTreeWin.get()),
                            static_cast<PlatformWindow*>(app->Main().FaceTreeWin.get()),
                            static_cast<PlatformWindow*>(app->Main().RotationViewWin.get())}) {
    EXPECT_GE(w->ClientWidth(), 640) << w->Caption();
    EXPECT_GE(w->ClientHeight(), 480) << w->Caption();
  }
}

TEST(EditorStart, PaletteHasItsFixedSize) {
  ToolPalette& palette = *app->Main().PaletteWin;
  EXPECT_EQ(palette.ClientWidth(), 121);
  EXPECT_EQ(palette.ClientHeight(), 204);
  QWidget* frame = NativeWidget(palette);
  // Equal minimum and maximum sizes are how a Qt widget is held to one size.
  EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(EditorStart, NothingIsDrawnBeforeAnObjectExists) {
  // Holds because this runs before a test that makes an object. A new test placed above it must
  // release what it creates.
  ASSERT_FALSE(CurrentObject.Valid);
  app->Main().CmRedraw();
  ProcessPendingPaints();
  EXPECT_EQ(CountBlack(SurfaceImage(app->Main())), 0);
}

// GoogleTest keeps the tests of a suite together, so the refused imports in EditorStart, though
// written further down, have already run here. The recent files' entries must still be hidden
// after them.
TEST(EditorMenu, MenuBarIsExactlyTheMenuTable) {
  QMenuBar* bar = NativeWidget(app->Main())->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<ResourceRow> rows;
  Flatten(bar->actions(), rows);
  // Checks the menu against the table; the literal rows that follow pin down the table's own
  // contents, so a change to the file menu or view menu has to be made in both places.
  EXPECT_EQ(rows, LoadTable("menus/AMenu.tsv"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), (ResourceRow{"item", "103", "О программе..."}));
  // The file menu: the specified items with their keys, import, export, recovery and the
  // recent files after saving, then the exit.
  const std::vector<ResourceRow> file = {
      {"popup", "-", "Файл"},
      {"item", "104", "Новый объект", "Ctrl+N"},
      {"item", "101", "Открыть...", "Ctrl+O"},
      {"item", "102", "Сохранить...", "Ctrl+S"},
      {"item", "210", "Импорт..."},
      {"item", "211", "Экспорт..."},
      {"item", "212", "Восстановить несохранённое"},
      {"popup", "-", "Последние файлы"},
      {"item", "240", "1"}, {"item", "241", "2"}, {"item", "242", "3"}, {"item", "243", "4"},
      {"item", "244", "5"}, {"item", "245", "6"}, {"item", "246", "7"}, {"item", "247", "8"},
      {"item", "248", "9"}, {"item", "249", "10"},
      {"end"},
      {"separator"},
      {"item", "24340", "Выход", "Ctrl+Q"},
      {"end"}};
  // Guards the iterator arithmetic on the next line, which would run past the end of a shorter
  // table.
  ASSERT_GE(rows.size(), file.size());
  EXPECT_EQ(std::vector<ResourceRow>(rows.begin(), rows.begin() + file.size()), file);
  // The view menu: the line styles after actual size.
  const std::vector<ResourceRow> view = {
      {"popup", "-", "Просмотр"},
      {"item", "109", "Общий вид с возможностью 3D вращения"},
      {"item", "110", "Перерисовать"},
      {"separator"},
      {"item", "200", "Вписать в окно"},
      {"item", "201", "Масштаб 1:1"},
      {"separator"},
      {"popup", "-", "Невидимые линии"},
      {"radio", "202", "Показывать"},
      {"radio", "203", "Штрихом"},
      {"radio", "204", "Убрать"},
      {"end"},
      {"check", "205", "Только острые рёбра"},
      {"end"}};
  const auto at = std::find(rows.begin(), rows.end(), view.front());
  // Also covers a heading that was not found: at is then the end, the distance is 0, and the test
  // stops before the range is built.
  ASSERT_GE(rows.end() - at, static_cast<std::ptrdiff_t>(view.size()));
  EXPECT_EQ(std::vector<ResourceRow>(at, at + static_cast<std::ptrdiff_t>(view.size())), view);
}

TEST(EditorMenu, EveryCommandOfTheTableHasAHandler) {
  std::set<int> numbers;
  for (const ResourceRow& row : LoadTable("commands.tsv")) {
    ASSERT_EQ(row.size(), 2u);
    EXPECT_NE(HandlerByName(row[1]), nullptr) << row[1];
    numbers.insert(std::stoi(row[0]));
  }
  // The comparison is exact in both directions: a new row in the table needs its number here, and
  // a removed one must go. The recent files' commands are not listed, so they may have no row in
  // the table.
  const std::set<int> expected = {cmOpen, cmSave, cmAbout, cmNewObject, cmAddVertex, cmAddFace,
                                  cmVertexTreeShow, cmVertexTreeHide, cmRotationViewShow,
                                  cmRedraw, cmDeleteVertex, cmDeleteFace, cmProperties,
                                  cmAddVertexRelative, cmRedefineVertex, cmRedefineFace,
                                  cmFaceTreeShow, cmFaceTreeHide, cmPaletteShow, cmPaletteHide,
                                  cmExit, idRotateX, idRotateY, idRotateZ, cmUndo, cmRedo,
                                  cmFitToWindow, cmActualSize, cmImport, cmExport,
                                  cmHiddenShown, cmHiddenDashed, cmHiddenRemoved,
                                  cmSharpEdgesOnly, cmRecoverUnsaved};
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(FindCommandHandler(cmRedraw), &MainWindow::CmRedraw);
  EXPECT_EQ(FindCommandHandler(4242), nullptr);
}

TEST(EditorCommands, ShowAndHideCommandsFromAnyFocus) {
  MainWindow& m = app->Main();
  struct Case {
    int hide, show;
    PlatformWindow* window;
  };
  for (const Case& c : {Case{cmVertexTreeHide, cmVertexTreeShow, m.VertexTreeWin.get()},
                        Case{cmFaceTreeHide, cmFaceTreeShow, m.FaceTreeWin.get()},
                        Case{cmPaletteHide, cmPaletteShow, m.PaletteWin.get()}}) {
    SCOPED_TRACE(c.window->Caption());
    // Makes the command start from an auxiliary window and pass on to its owner. In the second
    // case the focused window is the very one being hidden.
    NativeWidget(*m.FaceTreeWin)->activateWindow();
    m.SendCommand(c.hide);
    EXPECT_FALSE(c.window->IsVisible());
    // Hiding a window already hidden must leave it hidden, which a toggle would not.
    m.SendCommand(c.hide);
    EXPECT_FALSE(c.window->IsVisible());
    m.SendCommand(c.show);
    EXPECT_TRUE(c.window->IsVisible());
  }
}

TEST(EditorCommands, CloseOfAnAuxiliaryWindowOnlyHidesIt) {
  MainWindow& m = app->Main();
  // The window object has to outlive its closing, since the lines below go on using the same
  // pointer.
  m.VertexTreeWin->Close();
  EXPECT_FALSE(m.VertexTreeWin->IsVisible());
  m.CmVertexTreeShow();
  EXPECT_TRUE(m.VertexTreeWin->IsVisible());
}

TEST(EditorPaint, RedrawDrawsTheObjectAtOnceWithTheDefaultPen) {
  MakeSquare(CurrentObject);
  MainWindow& m = app->Main();
  // Clears requests left by earlier tests, so that the invalidation checked below can come from
  // CmRedraw alone.
  ProcessPendingPaints();
  m.CmRedraw();
  // Drawn at once, before any repaint has run.
  for (PlatformWindow* w : {static_cast<PlatformWindow*>(&m),
                            static_cast<PlatformWindow*>(m.VertexTreeWin.get()),
                            static_cast<PlatformWindow*>(m.RotationViewWin.get()),
                            static_cast<PlatformWindow*>(m.FaceTreeWin.get())})
    EXPECT_TRUE(IsInvalidated(*w)) << w->Caption();
  // The palette shows no part of the object, so a redraw has no reason to repaint it.
  EXPECT_FALSE(IsInvalidated(*m.PaletteWin));
  const QImage& now = SurfaceImage(m);
  EXPECT_TRUE(IsBlack(now, 320, 240));
  // The square is 173.2 wide and 100 high with its top corner at (320, 240), so the side corners
  // fall at 320 - 86.6 = 233.4 and 320 + 86.6 = 406.6, both 50 lower. BlackNear takes up the
  // rounding.
  EXPECT_TRUE(BlackNear(now, 233, 290));
  EXPECT_TRUE(BlackNear(now, 320, 340));
  EXPECT_TRUE(BlackNear(now, 406, 290));
  // The repaint shows the same outline and nothing else: every black pixel lies in the
  // square's band, none outside it.
  ProcessPendingPaints();
  const QImage& after = SurfaceImage(m);
  EXPECT_TRUE(IsBlack(after, 320, 240));
  EXPECT_TRUE(BlackNear(after, 276, 265));  // halfway along the first edge
  EXPECT_FALSE(BlackNear(after, 320, 290));  // the square's middle stays clear
  EXPECT_FALSE(IsBlack(after, 100, 100));
  // An edge runs 86.6 pixels across and 50 down, so a line one pixel thick has about 87 pixels.
  // Four make roughly 346, between the limits of 320 and 400; a doubled or missing edge falls
  // outside them.
  const int black = CountBlack(after);
  EXPECT_GT(black, 4 * 80);
  EXPECT_LT(black, 4 * 100);
}

TEST(EditorPaint, MouseInTheMainWindowChangesNothing) {
  MainWindow& m = app->Main();
  ProcessPendingPaints();
  // Held by value: a reference would compare the surface with itself at the end.
  const QImage before = SurfaceImage(m);
  EXPECT_TRUE(m.Mouse(MouseMessage::LeftDown, 10, 10));
  EXPECT_TRUE(m.Mouse(MouseMessage::Move, 20, 20));
  EXPECT_TRUE(m.Mouse(MouseMessage::LeftUp, 20, 20));
  ProcessPendingPaints();
  EXPECT_EQ(SurfaceImage(m), before);
}

TEST(EditorPaint, ResizeRepaintsTheWholeClientArea) {
  MakeSquare(CurrentObject);
  MainWindow& m = app->Main();
  ProcessPendingPaints();
  // The view is at actual size, which KeptCentred leaves alone, so the corner stays at (320, 240)
  // instead of moving with the new centre.
  m.SetClientSize(700, 520);
  ProcessPendingPaints();
  EXPECT_EQ(SurfaceImage(m).width(), 700);
  EXPECT_TRUE(IsBlack(SurfaceImage(m), 320, 240));
  // Puts back the size that the fit test below counts on for its expected scale.
  m.SetClientSize(640, 480);
  ProcessPendingPaints();
}

// The View menu's view items act on all four drawing windows; actual size gives back the
// picture as it was.
TEST(EditorPaint, FitToWindowAndActualSizeActOnEveryDrawingWindow) {
  MakeSquare(CurrentObject);
  MainWindow& m = app->Main();
  m.SendCommand(cmRedraw);
  ProcessPendingPaints();
  const QImage actual = SurfaceImage(m).copy();
  std::vector<PlatformWindow*> drawing = FiveWindows();
  drawing.pop_back();  // the palette
  // The width of 640 measures 639 between inclusive edges, and a margin of 0.1 on both sides
  // leaves 511.2, giving 511.2 / 173.2, about 2.95. The height would allow 479 * 0.8 / 100, about
  // 3.83, so the width decides.
  m.SendCommand(cmFitToWindow);
  ProcessPendingPaints();
  for (PlatformWindow* w : drawing) {
    EXPECT_TRUE(w->ViewFitted()) << w->Caption();
  }
  EXPECT_FALSE(m.PaletteWin->HasView());
  // The square, 173.2 x 100, fills 80 % of the main window's 640 across.
  EXPECT_NEAR(m.View().scale, 639 * 0.8 / 173.2, 1e-6);
  EXPECT_NE(SurfaceImage(m), actual);
  m.SendCommand(cmActualSize);
  ProcessPendingPaints();
  for (PlatformWindow* w : drawing) {
    EXPECT_TRUE(w->View().IsActualSize()) << w->Caption();
    EXPECT_FALSE(w->ViewFitted()) << w->Caption();
  }
  EXPECT_EQ(SurfaceImage(m), actual);
}

TEST(EditorPaint, KeyRTypedInTheFaceTreeFieldRedraws) {
  MainWindow& m = app->Main();
  // As in the redraw test, nothing may be pending, or the check after the key press would prove
  // nothing.
  ProcessPendingPaints();
  auto* field = qobject_cast<QLineEdit*>(ControlOf(*m.FaceTreeWin, idFaceNumber));
  ASSERT_NE(field, nullptr);
  const QString text = field->text();
  NativeWidget(*m.FaceTreeWin)->activateWindow();
  field->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r");
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack and
  // its effect can be checked on the next line.
  QApplication::sendEvent(field, &press);
  EXPECT_TRUE(IsInvalidated(m));
  // The key acts as a command and is swallowed; no letter reaches the field.
  EXPECT_EQ(field->text(), text);
  ProcessPendingPaints();
}

// `voxtrel FILE` with a file that the import refuses: the editor runs, one box says why, and
// the editor goes on with a valid, empty object.
TEST(EditorStart, AFileTheImportRefusesShowsOneBoxAndTheEditorGoesOn) {
  ScratchDir dir;
  for (const BadImport& f : BadImports()) {
    SCOPED_TRACE(f.name);
    // Without this the object left by the previous round could satisfy the checks on Valid and the
    // counts.
    CurrentObject.Release();  // as at start
    const std::string path = dir / f.name;
    WriteBytes(path, f.bytes);
    std::vector<std::string> boxes;
    QTimer watch;
    // The box runs a modal loop inside Run, so the test can reach it only from a timer. Ticks with
    // no box open return at once. The captured list is declared before the timer and so outlives
    // it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      EXPECT_TRUE(app->Main().IsVisible());
      box->done(QMessageBox::Ok);
      // Queued, not called directly, so that this handler returns and the box can close before the
      // loop is told to end.
      QTimer::singleShot(0, [] { EndMessageLoop(0); });
    });
    watch.start(5);
    QTimer guard;  // a box that never comes ends the loop with 1
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { EndMessageLoop(1); });
    guard.start(120000);
    app->OpenWhenRunning(path);
    EXPECT_EQ(app->Run(), 0);
    // Comparing the whole list catches a second box as well as a wrong title or text.
    EXPECT_EQ(boxes, std::vector<std::string>{"Error loading file: Не удаётся импортировать «" +
                                              path + "»: " + f.reason});
    EXPECT_TRUE(CurrentObject.Valid);
    EXPECT_EQ(CurrentObject.VertexCount, 0);
    EXPECT_EQ(CurrentObject.FaceCount, 0);
  }
  // Later tests start with no object, as they would have without this one.
  CurrentObject.Release();
}

// Last: closing the main window ends the message loop with 0.
TEST(EditorStop, ExitEndsTheLoopWithZero) {
  MainWindow& m = app->Main();
  // Queued beforehand because Run does not return until the loop ends. The window object is still
  // there afterwards, as it belongs to the editor in main.
  QTimer::singleShot(0, [&m] { m.SendCommand(cmExit); });
  EXPECT_EQ(app->Run(), 0);
  EXPECT_FALSE(m.IsVisible());
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 lets a platform already set in the environment win. Qt reads the variable
  // when its application object starts, so this comes before the editor is built.
  setenv("QT_QPA_PLATFORM", VOXTREL_TEST_QPA, 0);
  testing::InitGoogleTest(&argc, argv);
  // Set after InitGoogleTest so that it overrides a shuffle flag from the command line: the tests
  // rely on their order, with the exit last.
  testing::GTEST_FLAG(shuffle) = false;
  // The editor as started under the C locale: the program's own texts.
  setenv("LC_ALL", "C.UTF-8", 1);
  // C.UTF-8 is not exactly C, so LANGUAGE would still be read first, and an entry such as "en"
  // would turn the expected Russian texts into English.
  unsetenv("LANGUAGE");
  setenv("VOXTREL_IMPORT_MEMORY_MIB", std::to_string(kFixtureMemoryMiB).c_str(), 1);
  // Declared before the editor, so the folders are in place when it starts and are destroyed after
  // it.
  const ScratchUserFolders folders;
  EditorApp editor(argc, argv);
  app = &editor;
  return RUN_ALL_TESTS();
}
