/*
 * Types face numbers into a window's field, presses its button and checks both the number selected
 * and the pixels drawn. The fixture fills the shared CurrentObject with three separate bands
 * before it creates the window, and releases it afterwards. TypeAndPress drives the controls,
 * while Looks delivers pending paints, takes an image and has LookAcross count coloured pixels
 * across each band's lower edge. The tests compare these counts with the constants for a
 * highlighted, a plain and a missing edge.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "platform/qt/native.h"
#include "ui/windows/face_tree_window.h"

namespace {

// Face k (1 to 3) is a band whose lower edge is the horizontal line at row EdgeRow(k),
// x from 146 to 493.
int EdgeRow(int face) { return 240 - 50 * (face - 1); }

// The counts ignore the exact row, so an edge drawn a pixel higher or lower still compares equal.
struct EdgeLook {
  int blue = 0;  // pure blue pixels across the edge
  int dark = 0;  // black pixels across the edge
  friend bool operator==(const EdgeLook&, const EdgeLook&) = default;
};

// Found by GoogleTest through the argument's type, so it must stay in the same namespace as
// EdgeLook.
void PrintTo(const EdgeLook& e, std::ostream* os) {
  *os << "{blue " << e.blue << ", dark " << e.dark << "}";
}

constexpr EdgeLook kHighlighted{2, 0};
constexpr EdgeLook kPlain{0, 1};
constexpr EdgeLook kEmpty{0, 0};

// Samples nine rows in column 320, which lies inside the bands' range of 146 to 493. For face 1
// these are rows 236 to 244. The next band's edge is 50 rows away and the band's own upper edge
// about 20, so neither is counted.
EdgeLook LookAcross(const QImage& img, int face) {
  EdgeLook look;
  for (int y = EdgeRow(face) - 4; y <= EdgeRow(face) + 4; ++y) {
    const QRgb c = img.pixel(320, y);
    if (c == qRgb(0, 0, 255)) ++look.blue;
    else if (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) ++look.dark;
  }
  return look;
}

class FaceTreeWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The object is global and may still hold what an earlier test left.
    CurrentObject.Release();
    CurrentObject.Create();
    for (int k = 0; k < 3; ++k) {
      const double z = 50.0 * k;
      CurrentObject.AddVertex(100, -100, z);
      CurrentObject.AddVertex(-100, 100, z);
      CurrentObject.AddVertex(-100, 100, z + 20);
      CurrentObject.AddVertex(100, -100, z + 20);
      // Vertex numbers start at 1 and each band has four of its own: for k = 2, v is 8 and the
      // face takes vertices 9 to 12.
      const auto v = static_cast<std::uint16_t>(4 * k);
      CurrentObject.AddFace(v + 1, v + 2, v + 3, v + 4);
    }
    // The rows and columns sampled by LookAcross hold for this client size.
    win.SetClientSize(640, 480);
    win.Create();
    field = qobject_cast<QLineEdit*>(ControlOf(win, idFaceNumber));
    button = qobject_cast<QPushButton*>(ControlOf(win, idSelectFace));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
  }
  void TearDown() override { CurrentObject.Release(); }

  // Clearing is done by program, but the text goes in as key presses, so the field's limit applies
  // to it.
  void TypeAndPress(const QString& typed) {
    field->clear();
    QTest::keyClicks(field, typed);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  std::vector<EdgeLook> Looks() {
    ProcessPendingPaints();
    const QImage img = SurfaceImage(win);
    return {LookAcross(img, 1), LookAcross(img, 2), LookAcross(img, 3)};
  }

  FaceTreeWindow win{nullptr, "Дерево граней"};
  QLineEdit* field = nullptr;
  QPushButton* button = nullptr;
};

TEST_F(FaceTreeWindowTest, ControlsStandWhereTheyBelong) {
  EXPECT_EQ(field->geometry(), QRect(20, 20, 100, 20));
  EXPECT_EQ(button->geometry(), QRect(20, 45, 100, 40));
  EXPECT_EQ(button->text(), "Выделить");
  EXPECT_TRUE(button->isDefault());
  // The initial text is longer than what can be typed and is shown whole.
  EXPECT_EQ(win.GetDlgItemText(idFaceNumber, 64), "Номер грани");
}

TEST_F(FaceTreeWindowTest, TypedNumberSelectsFace) {
  struct Case {
    const char* typed;
    const char* shown;  // what the field holds: three characters at most can be typed
    std::int16_t selected;
    std::vector<EdgeLook> looks;
  };
  // A number without a face, such as 4, 125 or -1, is kept as the selection but highlights
  // nothing. "2a" gives 0, not 2, as the whole text must be a number. "0021" is cut to "002" while
  // typing and selects face 2. The cases share one window, so the empty text after "3" also shows
  // that an old selection is dropped.
  const Case cases[] = {
      {"2", "2", 2, {kPlain, kHighlighted, kPlain}},
      {"1", "1", 1, {kHighlighted, kPlain, kPlain}},
      {"3", "3", 3, {kPlain, kPlain, kHighlighted}},
      {"", "", 0, {kPlain, kPlain, kPlain}},
      {"0", "0", 0, {kPlain, kPlain, kPlain}},
      {"-1", "-1", -1, {kPlain, kPlain, kPlain}},
      {"4", "4", 4, {kPlain, kPlain, kPlain}},
      {"2a", "2a", 0, {kPlain, kPlain, kPlain}},
      {"0021", "002", 2, {kPlain, kHighlighted, kPlain}},
      {"125", "125", 125, {kPlain, kPlain, kPlain}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeAndPress(QString::fromUtf8(c.typed));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(win.SelectedFace, c.selected);
    EXPECT_EQ(Looks(), c.looks);
  }
}

// The button reads the first three characters of the field, whatever it holds.
TEST_F(FaceTreeWindowTest, OnlyTheFirstThreeCharactersCount) {
  // Text set by program is not limited, so the field really holds four characters. The button
  // reads "003" and selects 3, not 34.
  win.SetDlgItemText(idFaceNumber, "0034");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(win.SelectedFace, 3);
}

// A number followed by a letter outside ASCII is no number, as with any other letter.
TEST_F(FaceTreeWindowTest, ANumberWithACyrillicLetterSelectsNothing) {
  // Starts from a selection, so that 0 can only come from the press. Were the letter skipped, the
  // result would be 12.
  win.SelectedFace = 2;
  win.SetDlgItemText(idFaceNumber, "12ф");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(win.SelectedFace, 0);
}

TEST_F(FaceTreeWindowTest, InitialTextSelectsNothing) {
  win.SelectedFace = 2;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(win.SelectedFace, 0);
  EXPECT_EQ(Looks(), (std::vector<EdgeLook>{kPlain, kPlain, kPlain}));
}

TEST_F(FaceTreeWindowTest, SelectionSurvivesHidingAndDeletedFaces) {
  TypeAndPress("2");
  win.ShowWindow(SW_HIDE);
  win.ShowWindow(SW_SHOW);
  EXPECT_EQ(win.GetDlgItemText(idFaceNumber, 4), "2");
  win.InvalidateRect(true);
  EXPECT_EQ(Looks(), (std::vector<EdgeLook>{kPlain, kHighlighted, kPlain}));

  // The number stays; after the first face goes it names the band that was third.
  CurrentObject.DeleteFace(1);
  // The remaining faces move up by one number: the second band is now face 1 and the third is face
  // 2.
  win.InvalidateRect(true);
  EXPECT_EQ(win.SelectedFace, 2);
  EXPECT_EQ(Looks(), (std::vector<EdgeLook>{kEmpty, kPlain, kHighlighted}));

  // One face is left, with number 1, so the selected number 2 names none and the last band is
  // drawn plain.
  CurrentObject.DeleteFace(1);
  win.InvalidateRect(true);
  EXPECT_EQ(Looks(), (std::vector<EdgeLook>{kEmpty, kEmpty, kPlain}));
}

TEST_F(FaceTreeWindowTest, NoDialogKeyboardInterface) {
  NativeWidget(win)->activateWindow();
  field->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(field->hasFocus());
  // The initial text is over the limit, so typing would be refused if it were still there.
  field->clear();
  QTest::keyClicks(field, "2");
  QTest::keyClick(field, Qt::Key_Return);
  // Key_Return is the main key and Key_Enter the one on the keypad; both have to be tried.
  QTest::keyClick(field, Qt::Key_Enter);
  EXPECT_EQ(win.SelectedFace, 0) << "Enter does not press the button";
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_TRUE(field->hasFocus()) << "Tab does not move to the button";
  EXPECT_EQ(field->text(), "2");
}

}  // namespace
