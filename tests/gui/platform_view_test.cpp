// The view of a drawing window: wheel, pan, keys, fit, resize, and what the transform does
// to pens, pixels and labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "platform/qt/native.h"
#include "platform/window.h"

namespace {

// Draws a black 2-pixel line from (100, 100) to (200, 100), a blue pixel at (150, 150) with
// the label "7" beside it, and gives that box to a fit. An edit field stands at the top left.
class ViewWindow : public PlatformWindow {
 public:
  ViewWindow() : PlatformWindow(nullptr, "View", WindowStyle{}) {
    SetClientSize(400, 300);
    AddEdit(1, "12345", 0, 0, 60, 20, 10);
    EnableView();
  }
  void Paint() override {
    auto dc = GetDC();
    dc->SelectObject(CreatePen(2, kBlack));
    dc->MoveTo(100, 100);
    dc->LineTo(200, 100);
    dc->SetPixel(150, 150, kBlue);
    dc->TextOutBeside(150, 150, 5, -10, "7");
  }
  bool DrawingBounds(ViewRect& bounds) const override {
    bounds = {100, 100, 200, 150};
    return true;
  }
  bool Mouse(MouseMessage m, int, int) override {
    if (m == MouseMessage::LeftDown) ++leftDowns;
    return true;
  }
  int leftDowns = 0;
};

class ViewTest : public testing::Test {
 protected:
  void SetUp() override {
    win.Create();
    ProcessPendingPaints();
  }
  QWidget* Client() { return ClientWidgetOf(win); }
  QImage Picture() {
    ProcessPendingPaints();
    return SurfaceImage(win).copy();
  }
  void Wheel(QPointF at, int delta) {
    QWheelEvent wheel(at, Client()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Client(), &wheel);
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Client(), static_cast<Qt::Key>(key), mods);
  }
  ViewWindow win;
};

TEST_F(ViewTest, WheelZoomsAboutTheCursorInNotchesAndFineSteps) {
  const QImage actual = Picture();
  const QPointF at(180, 100);  // on the line
  Wheel(at, 120);
  EXPECT_DOUBLE_EQ(win.View().scale, 1.25);
  EXPECT_DOUBLE_EQ(win.View().DrawingX(at.x()), 180);
  EXPECT_DOUBLE_EQ(win.View().DrawingY(at.y()), 100);
  const QImage zoomed = Picture();
  EXPECT_NE(zoomed, actual);
  // The line's left end moved away from the cursor, 80 pixels to 100; its row is kept.
  EXPECT_EQ(zoomed.pixel(80, 100), qRgb(0, 0, 0));
  EXPECT_EQ(zoomed.pixel(79, 100), qRgb(255, 255, 255));
  // Four touchpad steps of 30 make one notch; a notch back undoes it.
  for (int i = 0; i < 4; ++i) Wheel(at, 30);
  EXPECT_NEAR(win.View().scale, 1.25 * 1.25, 1e-12);
  Wheel(at, -240);
  EXPECT_NEAR(win.View().scale, 1, 1e-12);
}

TEST_F(ViewTest, KeysZoomAboutTheCentreGiveActualSizeAndFit) {
  const QImage actual = Picture();
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(win.View().scale, 1.25);
  EXPECT_DOUBLE_EQ(win.View().DrawingX(200), 200) << "the centre of 400 x 300 stays";
  Key(Qt::Key_Minus, Qt::ControlModifier);
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(win.View().scale, 1 / 1.25);
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(win.View().IsActualSize());
  EXPECT_EQ(Picture(), actual) << "actual size draws today's pixels";

  Key(Qt::Key_Home);
  EXPECT_TRUE(win.ViewFitted());
  // The box 100 x 50 right of the field (60 wide): 339 x 299 less 10 % each side.
  const ViewRect area = win.ViewArea();
  EXPECT_EQ(area.left, 60);
  EXPECT_NEAR(win.View().scale, 339 * 0.8 / 100, 1e-9);
  EXPECT_NE(Picture(), actual);
}

TEST_F(ViewTest, AFocusedFieldKeepsHomeAndTheTypedKeys) {
  auto* field = qobject_cast<QLineEdit*>(ControlOf(win, 1));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  field->setCursorPosition(3);
  QTest::keyClick(field, Qt::Key_Home);
  EXPECT_EQ(field->cursorPosition(), 0);
  EXPECT_FALSE(win.ViewFitted());
  QTest::keyClick(field, Qt::Key_Plus);
  EXPECT_TRUE(win.View().IsActualSize());
  EXPECT_EQ(field->text().toStdString(), "+12345");
}

TEST_F(ViewTest, MiddleDragAndShiftDragPanWhileALeftDragStaysTheWindows) {
  QTest::mousePress(Client(), Qt::MiddleButton, {}, QPoint(50, 50));
  QTest::mouseMove(Client(), QPoint(70, 40));
  QTest::mouseRelease(Client(), Qt::MiddleButton, {}, QPoint(70, 40));
  EXPECT_EQ(win.View(), (ViewTransform{1, 20, -10}));
  QTest::mousePress(Client(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
  QTest::mouseMove(Client(), QPoint(15, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, Qt::ShiftModifier, QPoint(15, 10));
  EXPECT_EQ(win.View(), (ViewTransform{1, 25, -10}));
  EXPECT_EQ(win.leftDowns, 0);
  QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(win.leftDowns, 1);
  EXPECT_EQ(win.View(), (ViewTransform{1, 25, -10}));
}

TEST_F(ViewTest, PensPixelsAndLabelsKeepTheirSizeWhenZoomed) {
  win.SetView({2, -100, -100});  // (100, 100) -> (100, 100); (150, 150) -> (200, 200)
  const QImage image = Picture();
  // The line runs from 100 to 300 on row 100, two pixels wide: rows 100 and 101.
  EXPECT_EQ(image.pixel(250, 100), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(250, 101), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(250, 102), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(250, 99), qRgb(255, 255, 255));
  // One blue pixel, not a block.
  EXPECT_EQ(image.pixel(200, 200), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(201, 200), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(200, 201), qRgb(255, 255, 255));
  // The label's box starts 5 right of and 10 above the pixel, as at actual size.
  bool dark = false;
  for (int y = 190; y < 205; ++y)
    for (int x = 205; x < 215; ++x) dark |= qRed(image.pixel(x, y)) < 128;
  EXPECT_TRUE(dark) << "the label beside its pixel";
}

TEST_F(ViewTest, AResizeKeepsAFitFittedAndAZoomCentred) {
  win.FitView();
  win.SetClientSize(300, 400);
  ProcessPendingPaints();
  EXPECT_TRUE(win.ViewFitted());
  // Below the field now: 299 across.
  EXPECT_NEAR(win.View().scale, 299 * 0.8 / 100, 1e-9) << "refitted to the new width";

  win.SetView({2, 0, 0});
  const double x = win.View().DrawingX(150), y = win.View().DrawingY(200);
  win.SetClientSize(500, 200);
  EXPECT_EQ(win.View().scale, 2);
  EXPECT_DOUBLE_EQ(win.View().DrawingX(250), x);
  EXPECT_DOUBLE_EQ(win.View().DrawingY(100), y);

  win.ActualSizeView();
  win.SetClientSize(400, 300);
  EXPECT_TRUE(win.View().IsActualSize());
}

}  // namespace
