/*
 * Builds the editor's dialogs from their templates and checks the resulting widgets: captions,
 * controls, fonts, place, tab order, what the fields accept and what they give back. Text travels
 * through the char arrays of a Buffer: they fill the controls when a dialog is built and receive
 * the contents when it is confirmed. A control is found by the name "id" and its number, the same
 * number that binds it to its entry. Tests of a dialog's look and keys use BuildDialog directly,
 * while the DialogRun tests block in RunDialog and so act from timers started beforehand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/dialog_builder.h"
#include "platform/services.h"

namespace {

// Transfer entries for up to five fields; each field gets the capacity its command gives.
struct Buffer {
  // Zeroing makes each entry an empty string. The fields point into this object's own array, so a
  // Buffer must outlive the dialog built on it, and a copy would still point at the original's
  // entries. There may be at most five ids, with a capacity of at most 8.
  Buffer(std::vector<int> ids, std::size_t capacity) {
    std::memset(entries, 0, sizeof entries);
    for (std::size_t i = 0; i < ids.size(); ++i) fields.push_back({ids[i], entries[i], capacity});
  }
  std::string Text(std::size_t i) const { return entries[i]; }
  // The capacity counts the closing zero: a field of capacity 5 takes four characters.
  char entries[5][8];
  std::vector<TransferField> fields;
};

// One line per control: its kind, its objectName and what it shows.
std::string Describe(QWidget* w) {
  const std::string name = w->objectName().toStdString();
  // The text comes last, after a space, so an empty edit field is described as "edit id101 " with
  // the space at its end; the expected lists carry that space too.
  if (auto* b = qobject_cast<QPushButton*>(w)) return "button " + name + " " + b->text().toStdString();
  if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
    // Both kinds derive from QAbstractButton, so one cast serves for the state and the text of
    // either.
    const auto* b = static_cast<QAbstractButton*>(w);
    return std::string(qobject_cast<QRadioButton*>(w) ? "radio " : "check ") + name +
           (b->isChecked() ? " checked " : " ") + b->text().toStdString();
  }
  if (auto* e = qobject_cast<QLineEdit*>(w))
    return "edit " + name + (e->isReadOnly() ? " readonly" : "") + " " + e->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return "group " + g->title().toStdString();
  // Labels must be handled before frames: QLabel is itself a QFrame, so the test further down
  // would take each label for a frame.
  if (auto* l = qobject_cast<QLabel*>(w)) {
    // A label that carries a picture counts as the icon, and its text is not looked at.
    if (!l->pixmap().isNull()) return "icon " + name;
    const std::string align = (l->alignment() & Qt::AlignHCenter) ? "centred "
                              : (l->alignment() & Qt::AlignRight) ? "right "
                                                                   : "";
    return "label " + align + l->text().toStdString();
  }
  // Lines are plain frames with a line shape; any other shape is reported as "frame".
  if (auto* f = qobject_cast<QFrame*>(w))
    return f->frameShape() == QFrame::VLine ? "vline" : f->frameShape() == QFrame::HLine ? "hline" : "frame";
  return "?";
}

// Only direct children are taken, so widgets that a control creates inside itself stay out.
// Sorting makes the result independent of the order in which the dialog created its controls.
std::vector<std::string> Controls(QDialog& d) {
  std::vector<std::string> out;
  for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) out.push_back(Describe(w));
  std::sort(out.begin(), out.end());
  return out;
}

// One row of the table: what to bind and fill in before the dialog is built, and what it must show
// afterwards.
struct TemplateCase {
  const char* name;
  std::vector<int> ids;  // bound fields, capacity 4 unless `capacity` says otherwise
  std::size_t capacity;
  std::vector<std::string> prefill;
  std::string caption;
  std::vector<std::string> controls;
};

// Shared by VertRel and RechangeV, which label their three coordinate fields alike.
const std::vector<std::string> kRelativeLabels{"label По оси X", "label По оси Y", "label По оси Z"};

// Takes the first list by value, so it can be extended without touching the caller's.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The controls may be listed in any order, since both sides are sorted before they are compared. A
// prefilled entry shows in its line: "12" in the read-only field 101 gives "edit id101 readonly
// 12".
const TemplateCase kTemplates[] = {
    {"AVDlg", {101, 102, 103}, 5, {}, "Создание новой вершины",
     {"button id1 Добавить", "button id2 Отменить", "edit id101 ", "edit id102 ", "edit id103 ",
      "frame", "label X-координата", "label Z-координата", "label Y-координата", "vline"}},
    {"VertRel", {101, 102, 103, 104}, 4, {}, "Добавление вершины",
     Join({"label Номер исходной вершины", "edit id101 ", "frame",
           "group Относительное удаление от исходной точки", "edit id102 ", "edit id103 ",
           "edit id104 ", "button id1 Добавить", "button id2 Отменить"},
          kRelativeLabels)},
    {"RechangeV", {101, 102, 103, 104}, 4, {}, "Переопределение  вершины",
     Join({"label Номер исходной вершины", "edit id101 ", "frame", "group Новые координаты вершины",
           "edit id102 ", "edit id103 ", "edit id104 ", "button id1 OK", "button id2 Отменить"},
          kRelativeLabels)},
    {"DVDlg", {101}, 4, {}, "Удаление вершины",
     {"button id1 Удалить", "button id2 Отменить", "edit id101 ",
      "label centred Введите номер вершины для удаления"}},
    {"AFDlg", {101, 102, 103, 104}, 4, {}, "Добавление новой грани объекта",
     {"label centred Введите номера 4-х точек, из которых будет состоять грань", "group Точки",
      "button id1 Добавить", "button id2 Отменить", "edit id102 ", "edit id103 ", "edit id104 ",
      "edit id101 "}},
    {"RechangeF", {101, 102, 103, 104, 105}, 4, {}, "Переопределение грани",
     {"label Номер исходной грани", "edit id101 ", "frame", "group Новые номера вершин",
      "label Первая", "label Вторая", "label Третья", "edit id102 ", "edit id103 ", "edit id104 ",
      "button id1 OK", "button id2 Отменить", "label Четвёртая", "edit id105 "}},
    {"DFDlg", {101}, 4, {}, "Удаление грани",
     {"label centred Введите номер грани для удаления ", "edit id101 ", "button id1 Удалить",
      "button id2 Отменить"}},
    {"Options", {101, 102}, 5, {"12", "1300"}, "Свойства объекта",
     {"group Характеристики", "button id1 Продолжить", "label Количество вершин",
      "edit id101 readonly 12", "label Количество граней", "edit id102 readonly 1300"}},
    // The radio buttons are one choice, and the entries check them.
    {"ExportDlg", {101, 102, 103, 104}, 2, {"0", "1", "0", "1"}, "Экспорт модели",
     {"group Невидимые линии", "radio id101 Показывать", "radio id102 checked Штрихом",
      "radio id103 Убрать", "check id104 checked Только острые рёбра",
      "button id1 Экспортировать", "button id2 Отменить"}},
    {"AAbout", {}, 4, {}, "О программе Voxtrel 1.0",
     {"icon id101", "button id1 Ruleze!", "frame",
      "label centred Программа написана для упрощения и ускорения построения изометрического "
      "вида деталей и геометрических фигур",
      "label right Voxtrel 1.0"}},
};

// Lets GoogleTest print a failing case by its template name. It has to be in the same namespace as
// TemplateCase to be found.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class TemplateTest : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTest, OpensWithItsCaptionAndControls) {
  const TemplateCase& c = GetParam();
  Buffer buffer(c.ids, c.capacity);
  // The entries must be filled before BuildDialog, which puts them into the controls. The longest,
  // "1300", needs five bytes with its closing zero, just the capacity of 5 in that row.
  for (std::size_t i = 0; i < c.prefill.size(); ++i) std::strcpy(buffer.entries[i], c.prefill[i].c_str());
  std::unique_ptr<QDialog> d = BuildDialog(c.name, buffer.fields, nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->objectName().toStdString(), c.name);
  EXPECT_EQ(d->windowTitle().toStdString(), c.caption);
  std::vector<std::string> expected = c.controls;
  // Controls() returns its list sorted, so the expected one has to be sorted the same way.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Controls(*d), expected);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TemplateTest, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<TemplateCase>& info) {
                           // Test names must be unique and made of letters and digits, so template
                           // names used here have to stay that way.
                           return std::string(info.param.name);
                         });

TEST(DialogFonts, DeleteFaceAndAboutUseArialTheRestTheSystemFont) {
  struct Case {
    const char* name;
    const char* family;  // nullptr: the application's font
    int points;
  } cases[] = {{"DFDlg", "Arial", 10}, {"AAbout", "Arial", 8}, {"AVDlg", nullptr, 0},
               {"VertRel", nullptr, 0}, {"RechangeV", nullptr, 0}, {"DVDlg", nullptr, 0},
               {"AFDlg", nullptr, 0}, {"RechangeF", nullptr, 0}, {"Options", nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No fields are bound: the font does not depend on them, and a dialog can be built without
    // any.
    std::unique_ptr<QDialog> d = BuildDialog(c.name, {}, nullptr);
    ASSERT_TRUE(d);
    if (c.family) {
      // Qt's family() gives the family that was asked for, not the one found for it, so this also
      // holds where Arial is not installed.
      EXPECT_EQ(d->font().family().toStdString(), c.family);
      EXPECT_EQ(d->font().pointSize(), c.points);
    } else {
      EXPECT_EQ(d->font(), QApplication::font());
    }
  }
}

TEST(DialogPlace, AboutIsCentredOnTheScreen) {
  std::unique_ptr<QDialog> d = BuildDialog("AAbout", {}, nullptr);
  ASSERT_TRUE(d);
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // Position and size are read without showing the dialog, so the placing must already be done
  // when it is built.
  const QRect frame(d->pos(), d->size());
  // One pixel of difference is allowed, since halving an odd size or an odd remainder has to
  // round.
  EXPECT_LE(std::abs(frame.center().x() - centre.x()), 1);
  EXPECT_LE(std::abs(frame.center().y() - centre.y()), 1);
}

// Typing into the real fields: capacity - 1 characters, digits only where the template
// says so, nothing in a read-only field.
TEST(DialogFields, TakeWhatTheirRulesAllow) {
  // "-1.5e3" with capacity 5 stops after four characters, at "-1.5". "1a-2b34" in a digits-only
  // field loses the letters and the minus, and capacity 4 then ends it at "123". In RechangeV the
  // same "-99" becomes "99" in the vertex number, field 101, but stays whole in the coordinate,
  // field 102.
  struct Case {
    const char* dialog;
    std::vector<int> ids;
    std::size_t capacity;
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"AVDlg", {101, 102, 103}, 5, 101, "-1.5e3", "-1.5"},
      {"AVDlg", {101, 102, 103}, 5, 103, "x y", "x y"},
      {"VertRel", {101, 102, 103, 104}, 4, 101, "1a-2b34", "123"},
      {"VertRel", {101, 102, 103, 104}, 4, 104, "-.5e", "-.5"},
      {"RechangeV", {101, 102, 103, 104}, 4, 101, "-99", "99"},
      {"RechangeV", {101, 102, 103, 104}, 4, 102, "-99", "-99"},
      {"DVDlg", {101}, 4, 101, "12345", "123"},
      {"AFDlg", {101, 102, 103, 104}, 4, 101, "+7x", "7"},
      {"RechangeF", {101, 102, 103, 104, 105}, 4, 105, "9999", "999"},
      {"DFDlg", {101}, 4, 101, " 42", "42"},
      {"Options", {101, 102}, 5, 101, "77", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " id" + std::to_string(c.id) + " typed " + c.typed);
    Buffer buffer(c.ids, c.capacity);
    std::unique_ptr<QDialog> d = BuildDialog(c.dialog, buffer.fields, nullptr);
    ASSERT_TRUE(d);
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("id%1").arg(c.id));
    ASSERT_TRUE(edit);
    // The characters arrive as separate key presses, so a refused one is dropped alone and those
    // after it still get their turn.
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text().toStdString(), c.shown);
  }
}

// A digits-only field refuses other keys, but a pasted text reaches it, within the
// capacity, so a negative number can still arrive there.
TEST(DialogFields, DigitsOnlyLimitsTheKeyboardNotAPaste) {
  Buffer buffer({101, 102, 103, 104}, 4);
  std::unique_ptr<QDialog> d = BuildDialog("RechangeV", buffer.fields, nullptr);
  ASSERT_TRUE(d);
  auto* edit = d->findChild<QLineEdit*>(QStringLiteral("id101"));
  ASSERT_TRUE(edit);
  QTest::keyClicks(edit, "-1");
  EXPECT_EQ(edit->text().toStdString(), "1");
  // What is already in the field counts towards the capacity, so it is emptied before each paste.
  edit->clear();
  QApplication::clipboard()->setText("-12345");
  edit->paste();
  EXPECT_EQ(edit->text().toStdString(), "-12") << "a paste stops at capacity - 1";
  edit->clear();
  QApplication::clipboard()->setText("-1");
  edit->paste();
  EXPECT_EQ(edit->text().toStdString(), "-1");
}

// The buttons come first, then the second to fourth corner, and the first corner last.
TEST(DialogTabOrder, AddFaceVisitsTheFirstCornerLast) {
  Buffer buffer({101, 102, 103, 104}, 4);
  std::unique_ptr<QDialog> d = BuildDialog("AFDlg", buffer.fields, nullptr);
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  // Makes the dialog the active window for Qt at once, so that focusWidget() below does not have
  // to wait for the window system.
  QApplication::setActiveWindow(d.get());
  std::vector<std::string> visited;
  // Six controls take the focus; the seventh step shows that Tab goes round to the first again.
  for (int i = 0; i < 7; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    // Noted before Tab is pressed, so the first name in the list is the control that has the focus
    // when the dialog opens.
    visited.push_back(focus->objectName().toStdString());
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"id1", "id2", "id102", "id103", "id104", "id101",
                                               "id1"}));
  // The first corner's field is nevertheless the top one.
  EXPECT_LT(d->findChild<QWidget*>("id101")->y(), d->findChild<QWidget*>("id102")->y());
  d->hide();
}

// Enter in an edit field presses button 1 and copies every field back; Escape gives 2 and
// copies nothing.
TEST(DialogKeys, EnterConfirmsAndEscapeCancels) {
  // The second field is never typed into, so after confirming its entry is still empty. The
  // results are the numbers of the buttons: cancelling gives 2, not Qt's own Rejected, which is 0.
  struct Case {
    Qt::Key key;
    int result;
    std::vector<std::string> entries;
  } cases[] = {{Qt::Key_Return, 1, {"1.5", "", "-2"}},
               {Qt::Key_Enter, 1, {"1.5", "", "-2"}},
               {Qt::Key_Escape, 2, {"", "", ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Buffer buffer({101, 102, 103}, 5);
    std::unique_ptr<QDialog> d = BuildDialog("AVDlg", buffer.fields, nullptr);
    ASSERT_TRUE(d);
    d->show();
    QTest::keyClicks(d->findChild<QLineEdit*>("id101"), "1.5");
    QLineEdit* z = d->findChild<QLineEdit*>("id103");
    QTest::keyClicks(z, "-2");
    // Puts the focus in the last edit field, so that the key is handled from there and not from a
    // button.
    z->setFocus();
    QTest::keyClick(z, c.key);
    EXPECT_EQ(d->result(), c.result);
    EXPECT_FALSE(d->isVisible());
    // The entries start out empty, so three empty strings after Escape mean that the typed "1.5"
    // and "-2" were not copied.
    EXPECT_EQ((std::vector<std::string>{buffer.Text(0), buffer.Text(1), buffer.Text(2)}),
              c.entries);
  }
}

// Through the modal service: a timer types into the open dialog and confirms it; a second
// one closes whatever is still open, so the test never waits on the dialog.
TEST(DialogRun, ModalRunReturnsOneAndTheTypedText) {
  Buffer buffer({101}, 4);
  // Set before the run, because the timer checks that the dialog opens with this text.
  std::strcpy(buffer.entries[0], "7");
  std::string shown;
  QObject guard;  // ends both timers with the test
  // A timer of zero fires once an event loop runs, and the first one here is the dialog's own
  // inside RunDialog. It therefore has to be started before that call, which does not return until
  // the dialog closes.
  QTimer::singleShot(0, &guard, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != "DVDlg") return;
    auto* edit = modal->findChild<QLineEdit*>("id101");
    if (!edit) return;
    shown = edit->text().toStdString();
    // Moves the cursor behind the "7" and drops any selection, so that "12" is added and does not
    // replace it. The result "712" just fills capacity 4.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QTimer::singleShot(2000, &guard, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  EXPECT_EQ(Services().RunDialog(nullptr, "DVDlg", buffer.fields), 1);
  EXPECT_EQ(shown, "7");
  EXPECT_EQ(buffer.Text(0), "712");
}

// A radio button clicked clears the one checked before; each goes back as "1" or "0".
TEST(DialogRun, RadioButtonsAreOneChoiceAndComeBackAsTheirEntries) {
  Buffer buffer({101, 102, 103, 104}, 2);
  // The entries must say which radio button starts out checked; here it is 101, so the click on
  // 103 has one to clear.
  std::strcpy(buffer.entries[0], "1");
  std::strcpy(buffer.entries[1], "0");
  std::strcpy(buffer.entries[2], "0");
  std::strcpy(buffer.entries[3], "0");
  QObject guard;  // ends both timers with the test
  QTimer::singleShot(0, &guard, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != "ExportDlg") return;
    auto* removed = modal->findChild<QRadioButton*>("id103");
    auto* sharp = modal->findChild<QCheckBox*>("id104");
    // If either button is missing nothing is clicked, and the dialog is left for the second timer
    // to close.
    if (!removed || !sharp) return;
    // On the mark, where a control wider than its text takes the click.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(removed),
                                    static_cast<QAbstractButton*>(sharp)})
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    // Return goes to the dialog itself and confirms it after both clicks, so the entries receive
    // the changed states.
    QTest::keyClick(modal, Qt::Key_Return);
  });
  QTimer::singleShot(2000, &guard, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  EXPECT_EQ(Services().RunDialog(nullptr, "ExportDlg", buffer.fields), 1);
  // Button 101 was not clicked itself: its entry went from "1" to "0" because 103 was chosen. The
  // check box 104 stands outside that choice, so it can be "1" together with 103.
  EXPECT_EQ(buffer.Text(0), "0");
  EXPECT_EQ(buffer.Text(1), "0");
  EXPECT_EQ(buffer.Text(2), "1");
  EXPECT_EQ(buffer.Text(3), "1");
}

}  // namespace
