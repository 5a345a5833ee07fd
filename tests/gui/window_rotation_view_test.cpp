/*
 * Checks that the rotation view draws and turns a private copy of CurrentObject, by button, drag
 * or key, while the object itself stays put. The fixture fills the global CurrentObject with a
 * square and creates the windows; a show command or ShowWithCopy then takes the copy, and the
 * turns act on that. Painting has two stages that the tests keep apart: a turn draws a black
 * outline straight onto the surface and marks the view invalid, and the red picture follows once
 * pending paints run. Reading the surface before or after ProcessPendingPaints therefore gives
 * different pictures.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "platform_test_support.h"
#include "support/scripted_services.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "platform/application.h"
#include "platform/qt/native.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

struct Counts {
  int red = 0;
  int dark = 0;
};

// Only pure red counts as red, so blended edge pixels drop out. Its red channel of 255 keeps such
// a pixel from ever counting as dark.
Counts CountPixels(const QImage& img) {
  Counts n;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (c == qRgb(255, 0, 0)) ++n.red;
      else if (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) ++n.dark;
    }
  return n;
}

class RotationViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // CurrentObject is global and outlives each test, so whatever an earlier one left goes first.
    CurrentObject.Release();
    CurrentObject.Create();
    // A square around the Z axis: x from 233 to 406, y from 190 to 290 on screen.
    CurrentObject.AddVertex(100, 0, 0);
    CurrentObject.AddVertex(0, 100, 0);
    CurrentObject.AddVertex(-100, 0, 0);
    CurrentObject.AddVertex(0, -100, 0);
    CurrentObject.AddFace(1, 2, 3, 4);
    main.Create();
    main.VertexTreeWin->Create();
    main.RotationViewWin->Create();
    main.FaceTreeWin->Create();
    main.PaletteWin->Create();
    // Settles the paints that creating the windows asked for, so that a view found invalid later
    // was made so by the test.
    ProcessPendingPaints();
  }
  void TearDown() override { CurrentObject.Release(); }

  QPushButton* Button(int id) { return qobject_cast<QPushButton*>(ControlOf(view, id)); }
  // Runs pending paints before reading the surface. Tests that want the outline of a fresh turn
  // call SurfaceImage directly instead.
  QImage Painted() {
    ProcessPendingPaints();
    return SurfaceImage(view);
  }
  // Vertex numbers count from 1, so n = 1 is Vertices[0]. A tolerance of 0 demands the exact
  // value.
  static void ExpectVertex(const WireObject& o, int n, double x, double y, double z,
                           double tolerance) {
    double X = 0, Y = 0, Z = 0;
    o.GetVertex(static_cast<std::uint16_t>(n), X, Y, Z);
    EXPECT_NEAR(X, x, tolerance);
    EXPECT_NEAR(Y, y, tolerance);
    EXPECT_NEAR(Z, z, tolerance);
  }

  ScriptedServices services;
  MainWindow main;
  // Refers to a window owned by main, so it must stay declared after main: members are initialised
  // in declaration order.
  RotationViewWindow& view = *main.RotationViewWin;
};

TEST_F(RotationViewTest, ButtonsStandInAColumn) {
  struct Case {
    int id;
    const char* caption;
    QRect geometry;
  };
  // Each button is 40 pixels high and starts 47 below the one before, which leaves a gap of 7.
  const Case cases[] = {
      {idRotateX, "X-вращение", {0, 0, 90, 40}},
      {idRotateY, "Y-вращение", {0, 47, 90, 40}},
      {idRotateZ, "Z-вращение", {0, 94, 90, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QPushButton* b = Button(c.id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(b->geometry(), c.geometry);
    EXPECT_TRUE(b->isDefault());
  }
}

TEST_F(RotationViewTest, ShowsItsOwnCopyInRed) {
  EXPECT_EQ(CountPixels(Painted()).red, 0) << "no copy before the show command";

  main.SendCommand(cmRotationViewShow);
  EXPECT_TRUE(view.IsVisible());
  // The view is already visible from SetUp, and showing a visible view requests no repaint, so the
  // test asks for one.
  view.InvalidateRect(true);
  const QImage shown = Painted();
  const Counts n = CountPixels(shown);
  EXPECT_GT(n.red, 0);
  EXPECT_EQ(n.dark, 0);
  bool lowerEdge = false;
  // Column 300 lies between 233 and 406, so the lower edge must cross it; two rows of slack on
  // either side of 290 allow for line width and rounding.
  for (int y = 288; y <= 292; ++y) lowerEdge = lowerEdge || shown.pixel(300, y) == qRgb(255, 0, 0);
  EXPECT_TRUE(lowerEdge) << "lower edge of the square at row 290";

  // Edits of CurrentObject do not reach the copy, not even through a redraw.
  CurrentObject.SetVertex(0, 0, 0, 1);
  CurrentObject.AddVertex(50, 50, 50);
  CurrentObject.AddFace(5, 1, 5, 1);
  main.SendCommand(cmRedraw);
  EXPECT_EQ(Painted(), shown);
  EXPECT_EQ(view.PrivateCopy.VertexCount, 4);
  EXPECT_EQ(view.PrivateCopy.FaceCount, 1);
}

TEST_F(RotationViewTest, ShowingAVisibleViewKeepsItsPicture) {
  main.SendCommand(cmRotationViewShow);
  view.InvalidateRect(true);
  const QImage before = Painted();

  // Moves vertex 1 to the origin, so the new copy would look different if it were drawn.
  CurrentObject.SetVertex(0, 0, 0, 1);
  main.SendCommand(cmRotationViewShow);
  ExpectVertex(view.PrivateCopy, 1, 0, 0, 0, 0);  // the new copy is taken
  EXPECT_FALSE(IsInvalidated(view)) << "no repaint requested";
  EXPECT_EQ(Painted(), before) << "the old picture stays until the next repaint";
}

TEST_F(RotationViewTest, CopyTakesEverySlot) {
  // Slots above the counts are copied too, so the copy draws as the original does.
  CurrentObject.SetVertex(7, 8, 9, 1300);
  // Slot 1300 is the last one, index MaxFaces - 1, far above the single face that is counted.
  CurrentObject.SetFace(1, 2, 3, 1300, 1300);
  view.ShowWithCopy();
  ExpectVertex(view.PrivateCopy, 1300, 7, 8, 9, 0);
  EXPECT_EQ(view.PrivateCopy.Faces[MaxFaces - 1].V4, 1300);
  EXPECT_EQ(view.PrivateCopy.Project, CurrentObject.Project);
}

TEST_F(RotationViewTest, SixteenZPressesTurnOnlyTheCopy) {
  view.ShowWithCopy();
  QPushButton* z = Button(idRotateZ);
  ASSERT_NE(z, nullptr);
  // One press turns by 0.1 radian, so 16 make 1.6: vertex 1 ends at 100 cos 1.6 = -2.92 and 100
  // sin 1.6 = 99.96.
  for (int i = 0; i < 16; ++i) QTest::mouseClick(z, Qt::LeftButton);
  ExpectVertex(view.PrivateCopy, 1, -2.92, 99.96, 0, 0.005);
  ExpectVertex(CurrentObject, 1, 100, 0, 0, 0);
}

TEST_F(RotationViewTest, EachButtonTurnsAboutItsAxis) {
  struct Case {
    int id;
    Vertex first, second;  // vertices 1, (100, 0, 0), and 2, (0, 100, 0), after one press
  };
  // With a turn of 0.1 radian, 100 cos 0.1 = 99.500417 and 100 sin 0.1 = 9.983342. X carries +Y
  // towards -Z, Y carries +X towards -Z, and Z carries +X towards +Y; a vertex on the axis stays
  // where it is.
  const Case cases[] = {
      {idRotateX, {100, 0, 0}, {0, 99.500417, -9.983342}},
      {idRotateY, {99.500417, 0, -9.983342}, {0, 100, 0}},
      {idRotateZ, {99.500417, 9.983342, 0}, {-9.983342, 99.500417, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Starts each case from an unturned copy, or the turns would add up.
    view.ShowWithCopy();
    QTest::mouseClick(Button(c.id), Qt::LeftButton);
    ExpectVertex(view.PrivateCopy, 1, c.first.X, c.first.Y, c.first.Z, 1e-6);
    ExpectVertex(view.PrivateCopy, 2, c.second.X, c.second.Y, c.second.Z, 1e-6);
  }
}

// A drag turns by whole steps of 20 pixels in a 640-pixel view (about half a turn across
// it): right as the Z button, down as the X button, left and up the other way.
TEST_F(RotationViewTest, ADragTurnsAsManyStepsAsTheButtonsDo) {
  // The pixel distances below make whole steps of 20 only at this width.
  ASSERT_EQ(view.ClientWidth(), 640);
  view.ShowWithCopy();
  for (int i = 0; i < 3; ++i) QTest::mouseClick(Button(idRotateZ), Qt::LeftButton);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(Button(idRotateX), Qt::LeftButton);
  // Keeps the button result by value, because the next ShowWithCopy replaces the vertices.
  const std::vector<Vertex> pressed(view.PrivateCopy.Vertices.get(),
                                    view.PrivateCopy.Vertices.get() + 4);

  view.ShowWithCopy();
  QWidget* client = ClientWidgetOf(view);
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseMove(client, QPoint(215, 200));  // less than a step: no turn
  EXPECT_EQ(view.PrivateCopy.Vertices[0].X, 100);
  // From x = 200 to 265 is 65 pixels: three Z steps with 5 left over. The 3 pixels down are too
  // few for an X step.
  QTest::mouseMove(client, QPoint(265, 203));  // three steps in one fast move
  ASSERT_TRUE(IsInvalidated(view));
  EXPECT_GT(CountPixels(SurfaceImage(view)).dark, 0) << "drawn at once, as a press is";
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(265, 203));
  // The second drag goes down 25 pixels, one X step, then 45 in all, the second step. Its 5 pixels
  // to the right turn nothing.
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(300, 100));
  QTest::mouseMove(client, QPoint(300, 125));
  QTest::mouseMove(client, QPoint(305, 145));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(305, 145));
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n + 1);
    // Compared exactly: the drag must make the same turns in the same order, three about Z and
    // then two about X, since turns about different axes do not commute.
    EXPECT_EQ(view.PrivateCopy.Vertices[n].X, pressed[n].X);
    EXPECT_EQ(view.PrivateCopy.Vertices[n].Y, pressed[n].Y);
    EXPECT_EQ(view.PrivateCopy.Vertices[n].Z, pressed[n].Z);
  }

  // Back the other way: the copy returns to where it was.
  view.ShowWithCopy();
  // 60 pixels right is three steps, and the way back undoes them. The small tolerance covers the
  // rounding of six turns.
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseMove(client, QPoint(360, 300));
  QTest::mouseMove(client, QPoint(300, 300));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(300, 300));
  ExpectVertex(view.PrivateCopy, 1, 100, 0, 0, 1e-9);
  ExpectVertex(view.PrivateCopy, 2, 0, 100, 0, 1e-9);
  ExpectVertex(CurrentObject, 1, 100, 0, 0, 0);
}

TEST_F(RotationViewTest, PressDrawsBlackAtOnceThenRepaintsRed) {
  view.ShowWithCopy();
  view.InvalidateRect(true);
  // Run only for its effect: the red picture is finished first, so dark pixels and an invalid view
  // can only come from the click.
  Painted();
  QTest::mouseClick(Button(idRotateZ), Qt::LeftButton);
  EXPECT_TRUE(IsInvalidated(view));
  EXPECT_GT(CountPixels(SurfaceImage(view)).dark, 0) << "thin black outline at once";

  const Counts after = CountPixels(Painted());
  EXPECT_GT(after.red, 0);
  EXPECT_EQ(after.dark, 0);
}

// The black outline reaches the screen before the red repaint replaces it: right after
// the press the screen (the platform's copy of the window) shows it.
TEST_F(RotationViewTest, PressShowsTheBlackOutlineBeforeTheRepaint) {
  view.ShowWithCopy();
  view.InvalidateRect(true);
  Painted();
  QTest::mouseClick(Button(idRotateZ), Qt::LeftButton);
  ASSERT_TRUE(IsInvalidated(view)) << "the red repaint is still to come";
  // Right of the buttons, whose captions are dark too.
  QWidget* client = ClientWidgetOf(view);
  // The button column is 90 pixels wide, so starting at 100 clears it. The grab counts from the
  // top-level window's corner, hence the mapping.
  const QPoint at = client->mapTo(client->window(), QPoint(100, 0));
  const QImage screen = client->screen()
                            ->grabWindow(client->window()->winId(), at.x(), at.y(),
                                         client->width() - 100, client->height())
                            .toImage();
  EXPECT_GT(CountPixels(screen).dark, 0);
}

TEST_F(RotationViewTest, CloseHidesAndDropsTheCopy) {
  main.SendCommand(cmRotationViewShow);
  // Turns the copy so that a stale one could be told from a fresh one after reopening.
  view.Rotate(idRotateZ);
  view.Close();
  EXPECT_FALSE(view.IsVisible());
  EXPECT_FALSE(view.PrivateCopy.Valid);

  main.SendCommand(cmRotationViewShow);
  EXPECT_TRUE(view.IsVisible());
  ExpectVertex(view.PrivateCopy, 1, 100, 0, 0, 0);  // fresh, unrotated
}

TEST_F(RotationViewTest, NewObjectEmptiesTheView) {
  main.SendCommand(cmRotationViewShow);
  // The answer has to be queued before the command, which asks its question while it runs.
  services.boxAnswers.push_back(IDYES);
  main.SendCommand(cmNewObject);
  EXPECT_FALSE(view.PrivateCopy.Valid);
  EXPECT_TRUE(view.IsVisible());
  const Counts n = CountPixels(Painted());
  EXPECT_EQ(n.red + n.dark, 0);

  view.Rotate(idRotateX);  // nothing to turn
  EXPECT_FALSE(view.PrivateCopy.Valid);
  EXPECT_EQ(CountPixels(Painted()).red, 0);
}

TEST_F(RotationViewTest, OpenLeavesTheCopyAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("one.wox").toStdString();
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is opened. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << "KWDR\r\n1 0\r\n5 5 5\r\n";

  main.SendCommand(cmRotationViewShow);
  view.InvalidateRect(true);
  const QImage shown = Painted();
  services.fileAnswers.push_back({IDOK, path});
  main.SendCommand(cmOpen);
  // Without this check a failed open would also leave the view unchanged and the test would pass
  // for nothing.
  ASSERT_EQ(CurrentObject.VertexCount, 1) << "the file was opened";
  EXPECT_EQ(view.PrivateCopy.VertexCount, 4);
  EXPECT_EQ(Painted(), shown);
}

TEST_F(RotationViewTest, ShowWithoutObjectGivesEmptyValidCopy) {
  CurrentObject.Release();
  view.ShowWithCopy();
  // An empty copy is still valid, unlike the state after Close or a new object, where Valid is
  // false.
  EXPECT_TRUE(view.PrivateCopy.Valid);
  EXPECT_EQ(view.PrivateCopy.VertexCount, 0);
  EXPECT_EQ(view.PrivateCopy.FaceCount, 0);
}

// The keys x, y and z act as the three buttons wherever the focus is, and type nothing.
TEST_F(RotationViewTest, KeysInTheFaceTreeFieldTurnTheCopy) {
  TestApplication().LoadAccelerators("RotAcc", &main);
  auto* field = qobject_cast<QLineEdit*>(ControlOf(*main.FaceTreeWin, idFaceNumber));
  ASSERT_NE(field, nullptr);
  struct Case {
    char key;
    Vertex second;  // vertex 2, (0, 100, 0), after the key
  };
  const Case cases[] = {
      {'x', {0, 99.500417, -9.983342}},
      {'y', {0, 100, 0}},
      {'z', {-9.983342, 99.500417, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Takes a fresh copy for each key, so the turns do not accumulate.
    main.SendCommand(cmRotationViewShow);
    field->clear();
    QTest::keyClick(field, c.key);
    EXPECT_EQ(field->text(), "");
    ExpectVertex(view.PrivateCopy, 2, c.second.X, c.second.Y, c.second.Z, 1e-6);
  }
}

}  // namespace
