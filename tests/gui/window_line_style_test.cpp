#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cmd_fixture.h"
#include "model/projection.h"
#include "platform_test_support.h"
#include "ui/commands.h"
#include "ui/view_style.h"

namespace {

bool Ink(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
         image.pixel(x, y) != qRgb(255, 255, 255);
}

// For each pixel step of the picture of a + t (b - a), t from t0 to t1: whether something is
// drawn within a pixel of it.
std::string InkAlong(const QImage& image, const Vertex& a, const Vertex& b, double t0, double t1) {
  std::string marks;
  const auto at = [&](double t) {
    return IsoProject(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t);
  };
  const ScreenPoint p = at(t0), q = at(t1);
  const int columns = std::max(std::abs(q.Sx - p.Sx), std::abs(q.Sy - p.Sy));
  for (int i = 0; i <= columns; ++i) {
    const ScreenPoint s = at(t0 + (t1 - t0) * i / std::max(columns, 1));
    bool ink = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) ink = ink || Ink(image, s.Sx + dx, s.Sy + dy);
    marks += ink ? '#' : '.';
  }
  return marks;
}

// Drawn all along, in dashes (both ink and gaps), or not at all.
enum class Look { Solid, Dashes, Nothing };
Look LookOf(const std::string& marks) {
  const bool ink = marks.find('#') != std::string::npos;
  const bool gap = marks.find('.') != std::string::npos;
  return ink && !gap ? Look::Solid : ink ? Look::Dashes : gap ? Look::Nothing : Look::Solid;
}
const char* Name(Look l) { return l == Look::Solid ? "solid" : l == Look::Dashes ? "dashes" : "nothing"; }

class LineStyleTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    for (PlatformWindow* w : {static_cast<PlatformWindow*>(&win),
                              static_cast<PlatformWindow*>(win.VertexTreeWin.get()),
                              static_cast<PlatformWindow*>(win.FaceTreeWin.get()),
                              static_cast<PlatformWindow*>(win.RotationViewWin.get())})
      w->SetClientSize(640, 480);
    win.SendCommand(cmActualSize);  // the pictures' pixels where the projection puts them
    // A box 100 by 100 by 50: its far corner (0,0,0) is vertex 1, whose three edges are
    // hidden; edge 1-2 runs as seen from (320, 240) to (233, 290), crossed at its middle by
    // the top's edge 6-7.
    MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
                {0, 0, 50}, {100, 0, 50}, {100, 100, 50}, {0, 100, 50}},
               {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                {4, 1, 5, 8}});
    win.SendCommand(cmRedraw);
    ProcessPendingPaints();
  }
  void TearDown() override {
    SetViewLineStyle(LineStyle{});
    CommandTest::TearDown();
  }

  // Chooses the item as the user does: the action of the main window's menu.
  void Choose(int command) {
    QAction* item = nullptr;
    for (QAction* a : NativeWidget(win)->findChild<QMenuBar*>()->findChildren<QAction*>())
      if (!a->menu() && a->data().toInt() == command) item = a;
    ASSERT_NE(item, nullptr) << command;
    item->trigger();
    ProcessPendingPaints();
  }

  QImage Picture(const PlatformWindow& w) {
    ProcessPendingPaints();
    return SurfaceImage(w);
  }

  // The hidden edges 1-2 (of face 1) and 1-5 (not of face 1), away from the lines that
  // cross them.
  std::string Edge12(const QImage& image) {
    const WireObject& o = CurrentObject;
    return InkAlong(image, o.Vertices[0], o.Vertices[1], 0.15, 0.4) + "|" +
           InkAlong(image, o.Vertices[0], o.Vertices[1], 0.6, 0.85);
  }
  std::string Edge15(const QImage& image) {
    const WireObject& o = CurrentObject;
    return InkAlong(image, o.Vertices[0], o.Vertices[4], 0.1, 0.9);
  }
  void CheckTurned(const RotationViewWindow& view, Look hidden);

  // The visible edge 2-3, at the bottom front of the box.
  std::string Edge23(const QImage& image) {
    const WireObject& o = CurrentObject;
    return InkAlong(image, o.Vertices[1], o.Vertices[2], 0.25, 0.9);  // clear of label 2
  }
};

struct ModeCase {
  int command;
  Look hidden;          // what every drawing window shows of the hidden edge 1-5
  Look selectedHidden;  // the face tree's selected face's hidden edge 1-2
};

const ModeCase kModes[] = {{cmHiddenShown, Look::Solid, Look::Solid},
                           {cmHiddenDashed, Look::Dashes, Look::Dashes},
                           {cmHiddenRemoved, Look::Nothing, Look::Dashes}};

TEST_F(LineStyleTest, EachModeFromTheMenuOnEachDrawingWindow) {
  win.RotationViewWin->ShowWithCopy();
  win.RotationViewWin->InvalidateRect(true);
  win.FaceTreeWin->SelectedFace = 1;
  win.FaceTreeWin->InvalidateRect(true);
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.command);
    Choose(c.command);
    struct Window {
      const char* name;
      const PlatformWindow* window;
    };
    for (const Window& w : {Window{"main", &win}, Window{"vertex tree", win.VertexTreeWin.get()},
                            Window{"rotation view", win.RotationViewWin.get()},
                            Window{"face tree", win.FaceTreeWin.get()}}) {
      SCOPED_TRACE(w.name);
      const QImage image = Picture(*w.window);
      ASSERT_GE(image.width(), 420);
      ASSERT_GE(image.height(), 320);
      const std::string e15 = Edge15(image);
      EXPECT_EQ(Name(LookOf(e15)), Name(c.hidden)) << e15;
      EXPECT_EQ(LookOf(Edge23(image)), Look::Solid) << Edge23(image);
      if (w.window == win.FaceTreeWin.get()) {
        const std::string e12 = Edge12(image);
        EXPECT_EQ(Name(LookOf(e12)), Name(c.selectedHidden)) << e12;
        // The selected face in blue.
        const Vertex& a = CurrentObject.Vertices[1];
        const ScreenPoint m = IsoProject(a.X, a.Y + 50, a.Z);
        bool blue = false;
        for (int dy = -2; dy <= 2; ++dy) blue = blue || image.pixel(m.Sx, m.Sy + dy) == qRgb(0, 0, 255);
        EXPECT_TRUE(blue);
      }
    }
  }
}

TEST_F(LineStyleTest, TheVertexTreeNumbersOnlyTheSeenVerticesWhenHiddenLinesAreRemoved) {
  // Vertex 1 is hidden; its label's box starts at (325, 230), inside the top face's picture.
  const auto labelShown = [&] {
    const QImage image = Picture(*win.VertexTreeWin);
    int ink = 0;
    for (int y = 231; y < 240; ++y)
      for (int x = 326; x < 334; ++x) ink += Ink(image, x, y);
    return ink > 0;
  };
  EXPECT_TRUE(labelShown());
  Choose(cmHiddenDashed);
  EXPECT_TRUE(labelShown());
  Choose(cmHiddenRemoved);
  EXPECT_FALSE(labelShown());
  Choose(cmHiddenShown);
  EXPECT_TRUE(labelShown());
}

TEST_F(LineStyleTest, SharpEdgesOnlyLeavesOutTheSmoothEdgeAndTogglesItsMark) {
  // A flat rectangle of two squares: their shared edge 2-5 is smooth.
  MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {100, 100, 0}, {200, 0, 0},
              {200, 100, 0}},
             {{1, 2, 3, 4}, {2, 6, 7, 3}});
  const auto shared = [&] {
    const Vertex& a = CurrentObject.Vertices[1];
    const Vertex& b = CurrentObject.Vertices[2];
    return LookOf(InkAlong(Picture(win), a, b, 0.2, 0.8));
  };
  win.SendCommand(cmRedraw);
  EXPECT_EQ(shared(), Look::Solid);
  QAction* item = nullptr;
  for (QAction* a : NativeWidget(win)->findChild<QMenuBar*>()->findChildren<QAction*>())
    if (a->data().toInt() == cmSharpEdgesOnly) item = a;
  ASSERT_NE(item, nullptr);
  Choose(cmSharpEdgesOnly);
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(ViewLineStyle().sharpOnly);
  EXPECT_EQ(shared(), Look::Nothing);
  Choose(cmSharpEdgesOnly);
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(shared(), Look::Solid);
}

TEST_F(LineStyleTest, TheModeCommandsMarkTheirItemAndRepaintTheFourDrawingWindows) {
  const auto marked = [&] {
    std::string s;
    for (int command : {cmHiddenShown, cmHiddenDashed, cmHiddenRemoved, cmSharpEdgesOnly})
      for (QAction* a : NativeWidget(win)->findChild<QMenuBar*>()->findChildren<QAction*>())
        if (a->data().toInt() == command) s += a->isChecked() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(marked(), "1000");
  win.SendCommand(cmHiddenRemoved);  // as from anywhere else: the marks follow
  EXPECT_EQ(Invalidated(), "11110");
  EXPECT_EQ(marked(), "0010");
  ProcessPendingPaints();
  win.SendCommand(cmHiddenDashed);
  EXPECT_EQ(marked(), "0100");
  EXPECT_EQ(ViewLineStyle().hidden, HiddenLines::Dashed);
  // Undo records no view mode: with nothing to undo it changes nothing.
  win.SendCommand(cmUndo);
  EXPECT_EQ(ViewLineStyle().hidden, HiddenLines::Dashed);
}

TEST_F(LineStyleTest, ThePressOutlineAndTheRepaintFollowTheModeAfterEveryTurn) {
  RotationViewWindow& view = *win.RotationViewWin;
  view.ShowWithCopy();
  view.InvalidateRect(true);
  ProcessPendingPaints();
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.command);
    Choose(c.command);
    QTest::mouseClick(qobject_cast<QPushButton*>(ControlOf(view, idRotateZ)), Qt::LeftButton);
    ASSERT_TRUE(IsInvalidated(view));
    CheckTurned(view, c.hidden);
    // A step of a drag across the view, as a press.
    ProcessPendingPaints();
    QWidget* client = ClientWidgetOf(view);
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(200, 400));
    QTest::mouseMove(client, QPoint(230, 400));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(230, 400));
    ASSERT_TRUE(IsInvalidated(view)) << "the drag turned the copy";
    CheckTurned(view, c.hidden);
  }
}

// The turned far edge 1-4 as the mode shows it: in the black outline drawn at once and in the
// red repaint after it.
void LineStyleTest::CheckTurned(const RotationViewWindow& view, Look hidden) {
  {
    // The turned far edge 1-4, before and after the red repaint.
    const WireObject& o = view.PrivateCopy;
    const auto edge = [&](const QImage& image) {
      return InkAlong(image, o.Vertices[0], o.Vertices[3], 0.15, 0.4);
    };
    // At once the black outline over the erased picture of before; hidden lines of the
    // picture before were drawn as the mode then said, so only black counts here.
    QImage outline = SurfaceImage(view).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < outline.height(); ++y)
      for (int x = 0; x < outline.width(); ++x)
        if (outline.pixel(x, y) != qRgb(0, 0, 0)) outline.setPixel(x, y, qRgb(255, 255, 255));
    EXPECT_EQ(Name(LookOf(edge(outline))), Name(hidden)) << edge(outline);
    const QImage red = Picture(view);
    EXPECT_EQ(Name(LookOf(edge(red))), Name(hidden)) << edge(red);
  }
}

}  // namespace
