// Modal dialogs from templates with transfer buffers, message boxes and file dialogs, run
// for real and driven from inside their own loops.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform_test_support.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/native.h"
#include "platform/resource.h"
#include "platform/services.h"
#include "platform/window.h"

namespace {

// Each row is tab-separated: kind, id, x, y, width, height, option and text, with places and sizes
// in dialog units. Ids 101 to 103 pair with the entries of Buffer::Fields. Button 1 confirms,
// button 2 cancels and button 3 has no role, so the tests below cover each sort of button. The
// blank after "Число" is deliberate: one test checks that it is kept.
constexpr const char* kProbe =
    "# a dialog to probe the builder\n"
    "dialog\t-\t10\t10\t160\t100\tfont=system\tПроба\n"
    "label\t-\t4\t4\t100\t8\t-\tЧисло \n"
    "edit\t101\t4\t14\t40\t12\tdigits\t\n"
    "edit\t102\t50\t14\t40\t12\t-\t\n"
    "edit\t103\t4\t30\t40\t12\treadonly\t\n"
    "button\t1\t4\t60\t40\t14\t-\tOK\n"
    "button\t2\t50\t60\t40\t14\t-\tОтмена\n"
    "button\t3\t100\t60\t40\t14\t-\tДругая\n";

// A transfer buffer of three fields, as command handlers keep them.
struct Buffer {
  // The array size is the capacity, NUL included: 4 leaves room for three digits, so a field
  // showing "12" takes one more.
  char number[4] = "12";
  char name[6] = "abc";
  // Backs the read-only field 103, so its text must be the same after any run.
  char shown[8] = "x";
  // The entries point into this object, so it has to stay in place and alive as long as a dialog
  // uses them.
  std::vector<TransferField> Fields() {
    return {{101, number, sizeof number}, {102, name, sizeof name}, {103, shown, sizeof shown}};
  }
};

// The builder names a control "id" followed by its number, so 101 is found as "id101". A control
// missing or of another type gives null, which the callers don't check.
QLineEdit* Edit(QWidget* dialog, int id) {
  return dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
}
QPushButton* Button(QWidget* dialog, int id) {
  return dialog->findChild<QPushButton*>(QStringLiteral("id%1").arg(id));
}

// GoogleTest makes a new fixture for each test, so the buffer starts at "12", "abc" and "x" every
// time. Several runs within one test share the same buffer.
class DialogTest : public testing::Test {
 protected:
  // Builds the probe dialog over the owner, runs it with `act` inside it, returns the result.
  int Run(std::function<void(QWidget*)> act) {
    const std::vector<TransferField> fields = buffer.Fields();
    std::unique_ptr<QDialog> dialog =
        BuildDialogFromText("Probe", kProbe, fields, ClientWidgetOf(owner));
    // An ASSERT macro can't be used in a function that returns a value, hence the failure added by
    // hand. The -1 can't be mistaken for the results 1 and 2 that the tests expect.
    if (!dialog) {
      ADD_FAILURE() << "no dialog";
      return -1;
    }
    // Must be set up before the dialog runs, because RunBuiltDialog returns only when the dialog
    // has ended. For the same reason `act` has to leave the dialog by some way out, or the test
    // hangs.
    WhenModal(std::move(act));
    return RunBuiltDialog(std::move(dialog));
  }
  PlatformWindow owner{nullptr, "owner", WindowStyle{}};
  Buffer buffer;
};

// Looks at the dialog as built, without running it: names, texts, default button, focus chain and
// geometry.
TEST_F(DialogTest, ControlsCarryTheirIdsTextsAndTemplateOrderAsTabOrder) {
  const std::vector<TransferField> fields = buffer.Fields();
  std::unique_ptr<QDialog> dialog = BuildDialogFromText("Probe", kProbe, fields, nullptr);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->objectName(), "Probe");
  EXPECT_EQ(dialog->windowTitle(), "Проба");
  // The id column of the label is "-", which stands for -1 and gives the object name "id-1".
  EXPECT_EQ(dialog->findChild<QLabel*>("id-1")->text(), "Число ") << "trailing blank kept";
  EXPECT_EQ(Button(dialog.get(), 2)->text(), "Отмена");
  EXPECT_TRUE(Button(dialog.get(), 1)->isDefault());

  // Template order is the tab order, labels are no stops.
  std::vector<QString> order;
  // The focus chain is a ring through all widgets, labels included. The inner loop steps over
  // those that Tab doesn't stop at; six stops take in the three fields, the read-only one too, and
  // the three buttons.
  QWidget* w = Edit(dialog.get(), 101);
  for (int i = 0; i < 6; ++i, w = w->nextInFocusChain()) {
    while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    order.push_back(w->objectName());
  }
  EXPECT_EQ(order, (std::vector<QString>{"id101", "id102", "id103", "id1", "id2", "id3"}));

  // Dialog units from the font: a quarter of the average width of the Latin letters in
  // whole pixels, an eighth of the height.
  const QFontMetrics m(dialog->font());
  const int letters = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // There are 52 letters, so dividing by 26 gives twice the average width, and adding 1 before
  // halving rounds it to the nearest pixel. A total of 364 gives 14, then 15 / 2 = 7; a total of
  // 390 gives 15, then 16 / 2 = 8.
  const int cx = (letters / 26 + 1) / 2, cy = m.height();
  ASSERT_GT(cx, 3);
  // Multiplying comes before dividing, as integer division would otherwise lose most of the size.
  // With cx 8 and cy 16 the field 50, 14, 40, 12 lies at (100, 28) and measures 80 x 24 pixels.
  EXPECT_EQ(Edit(dialog.get(), 102)->geometry(),
            QRect(50 * cx / 4, 14 * cy / 8, 40 * cx / 4, 12 * cy / 8));
  EXPECT_EQ(dialog->size(), QSize(160 * cx / 4, 100 * cy / 8));
}

TEST_F(DialogTest, FieldsShowTheirEntriesWithCapacityLimitsAndRules) {
  // All checks are made inside the running dialog; the result of the run doesn't matter here.
  Run([](QWidget* d) {
    EXPECT_EQ(QApplication::focusWidget(), Edit(d, 101)) << "the first tab stop has the focus";
    EXPECT_EQ(Edit(d, 101)->text(), "12");
    EXPECT_EQ(Edit(d, 102)->text(), "abc");
    EXPECT_EQ(Edit(d, 103)->text(), "x");
    EXPECT_TRUE(Edit(d, 103)->isReadOnly());

    struct Case {
      int id;
      const char* typed;
      const char* text;
    };
    // The typed text is added to what the field already shows. For 101, "a" and "-" are refused,
    // "5" makes "125", the blank is refused and "9" finds the field full.
    const Case cases[] = {
        {101, "a-5 9", "125"},    // digits only, at most capacity - 1 = 3
        {102, "defgh", "abcde"},  // capacity 6: five characters
        {103, "yz", "x"},         // read-only
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      QLineEdit* e = Edit(d, c.id);
      e->setFocus();
      // Puts the cursor at the end and drops any selection; typing over a selected "12" would
      // replace it instead of adding to it.
      e->end(false);
      QTest::keyClicks(e, c.typed);
      EXPECT_EQ(e->text(), c.text);
    }
    // Three presses, one for each character of the "125" typed above.
    QTest::keyClick(Edit(d, 101), Qt::Key_Backspace);
    QTest::keyClick(Edit(d, 101), Qt::Key_Backspace);
    QTest::keyClick(Edit(d, 101), Qt::Key_Backspace);
    EXPECT_EQ(Edit(d, 101)->text(), "") << "empty is allowed";
    // Ends the modal loop, so that Run can return.
    QTest::keyClick(d, Qt::Key_Escape);
  });
}

TEST_F(DialogTest, EnterInAFieldPressesButtonOneAndCopiesBack) {
  const int result = Run([](QWidget* d) {
    Edit(d, 101)->setText("7");
    // With its NUL the text would need 7 bytes, one more than the entry has.
    Edit(d, 102)->setText("жжж");  // 6 bytes of UTF-8 for a 6-byte entry with its NUL
    QTest::keyClick(Edit(d, 102), Qt::Key_Return);
  });
  // The result is the id of the button pressed: Enter in a field acts as a click on the default
  // button, which has id 1.
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(buffer.number, "7");
  // The fallback takes 3 bytes and a NUL, so it fits whenever the field's character limit of
  // capacity - 1 was kept.
  EXPECT_STREQ(buffer.name, "???") << "three characters, one byte each where UTF-8 does not fit";
  EXPECT_STREQ(buffer.shown, "x");
}

TEST_F(DialogTest, EveryWayOutButButtonOneGivesTwoAndCopiesNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*leave)(QWidget*);
  };
  const Case cases[] = {
      {"Escape", [](QWidget* d) { QTest::keyClick(Edit(d, 101), Qt::Key_Escape); }},
      {"button 2", [](QWidget* d) { QTest::mouseClick(Button(d, 2), Qt::LeftButton); }},
      {"Enter on focused button 2",
       [](QWidget* d) {
         // With the focus on button 2, Enter presses that button and not the default one.
         Button(d, 2)->setFocus();
         QTest::keyClick(Button(d, 2), Qt::Key_Return);
       }},
      {"close box", [](QWidget* d) { d->close(); }},
      {"button 3 then Escape",
       [](QWidget* d) {
         // This click alone would not end the run, so Escape has to follow.
         QTest::mouseClick(Button(d, 3), Qt::LeftButton);
         EXPECT_TRUE(d->isVisible()) << "a button without a role leaves the dialog open";
         QTest::keyClick(d, Qt::Key_Escape);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int result = Run([&c](QWidget* d) {
      // Both fields are changed before leaving, so an entry copied back by mistake would show as
      // "999" or "zzz". The cases share one buffer, and each relies on the earlier ones having
      // left it alone.
      Edit(d, 101)->setText("999");
      Edit(d, 102)->setText("zzz");
      c.leave(d);
    });
    EXPECT_EQ(result, 2);
    EXPECT_STREQ(buffer.number, "12");
    EXPECT_STREQ(buffer.name, "abc");
  }
}

// The mouse takes the same way out as Enter does in the test above.
TEST_F(DialogTest, ButtonOneClickConfirms) {
  EXPECT_EQ(Run([](QWidget* d) { QTest::mouseClick(Button(d, 1), Qt::LeftButton); }), 1);
}

TEST(DialogTemplates, FontsAndMissingTemplates) {
  std::unique_ptr<QDialog> arial = BuildDialogFromText(
      "A", "dialog\t-\t0\t0\t50\t50\tfont=Arial:10,center\tA\n", {}, nullptr);
  ASSERT_TRUE(arial);
  // QFont::family gives the family asked for, not the one found, so this holds on a machine
  // without Arial too.
  EXPECT_EQ(arial->font().family(), "Arial");
  EXPECT_EQ(arial->font().pointSize(), 10);
  std::unique_ptr<QDialog> system =
      BuildDialogFromText("S", "dialog\t-\t0\t0\t50\t50\tfont=system\tS\n", {}, nullptr);
  ASSERT_TRUE(system);
  EXPECT_EQ(system->font(), QApplication::font());

  // An unknown name and a text without a dialog row both give null instead of an empty dialog.
  // RunDialog turns that into IDCANCEL, so a command handler sees the same answer as when the user
  // cancels.
  EXPECT_EQ(BuildDialog("NoSuchTemplate", {}, nullptr), nullptr);
  EXPECT_EQ(BuildDialogFromText("Empty", "# nothing\n", {}, nullptr), nullptr);
  EXPECT_EQ(Services().RunDialog(nullptr, "NoSuchTemplate", {}), IDCANCEL);
}

// A text too long for its control widens or heightens the dialog units instead: every
// control keeps the dialog's font and shows its whole text.
TEST(DialogTemplates, TextsTooLongForTheirControlsWidenTheUnits) {
  // Each row puts a control with id 2 into the same 200 x 100 dialog, with a text that its size in
  // plain units can't hold.
  const struct {
    const char* name;
    const char* rows;
  } cases[] = {
      {"label", "label\t2\t0\t10\t70\t8\t-\tfar too long for seventy units\n"},
      {"wrapped", "label\t2\t0\t10\t40\t16\t-\tfar too long for two lines of forty units\n"},
      {"group", "group\t2\t0\t50\t60\t40\t-\ta title far too long for its box\n"},
      {"button", "button\t2\t0\t50\t40\t14\t-\tA long caption\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("dialog\t-\t0\t0\t200\t100\tfont=system\tT\n") +
                             "label\t1\t0\t0\t100\t8\t-\tfits\n" + c.rows;
    std::unique_ptr<QDialog> dialog = BuildDialogFromText("T", text, {}, nullptr);
    ASSERT_TRUE(dialog);
    const QFontMetrics m(dialog->font());
    const int letters = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The plain unit width, worked out as in the tab order test, is what the dialog would have
    // without widening.
    const int cx = (letters / 26 + 1) / 2;
    // Either direction will do: a one-line text needs more width, while a wrapped one can also be
    // helped by more height. With cx 8 the plain width would be 400 pixels.
    EXPECT_TRUE(dialog->width() > 200 * cx / 4 || dialog->height() > 100 * m.height() / 8)
        << "the units were widened or heightened";
    auto* w = dialog->findChild<QWidget*>("id2");
    ASSERT_TRUE(w);
    // Shrinking the font of the one control would make the text fit as well, and this rules it
    // out.
    EXPECT_EQ(w->font().pointSizeF(), dialog->font().pointSizeF());
    // The three types keep their text under different names. Just one of the casts succeeds for
    // each case.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(w)) shown = label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) shown = group->title();
    if (auto* button = qobject_cast<QPushButton*>(w)) shown = button->text();
    // Only the wrapped label may be measured over several lines; the other texts have to fit on
    // one.
    const int wrap = std::string_view(c.name) == "wrapped" ? Qt::TextWordWrap : 0;
    // The height of 1000 is just ample room, so the text is bounded by the control's width alone
    // and its true height comes out.
    const QRect needed = m.boundingRect(QRect(0, 0, w->width(), 1000), wrap, shown);
    EXPECT_LE(needed.width(), w->width());
    EXPECT_LE(needed.height(), w->height());
  }
}

// A field of 20 units shows all the digits it can hold.
TEST(DialogTemplates, AFullFieldShowsAllItsDigits) {
  // Four digits and the NUL fill the entry completely, so this is the longest text the field can
  // get.
  char entry[5] = "1234";
  const TransferField fields[] = {{101, entry, sizeof entry}};
  std::unique_ptr<QDialog> dialog = BuildDialogFromText(
      "F",
      "dialog\t-\t0\t0\t100\t40\tfont=system\tF\n"
      "edit\t101\t10\t10\t20\t12\tdigits\t\n",
      fields, nullptr);
  ASSERT_TRUE(dialog);
  auto* edit = dialog->findChild<QLineEdit*>("id101");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance("1234") + 8);
}

// An icon control takes the icon's own 32 x 32; an etched line shows both its halves.
TEST(DialogTemplates, IconsKeepTheirSizeAndLinesBothHalves) {
  std::unique_ptr<QDialog> dialog = BuildDialogFromText(
      "I",
      "dialog\t-\t0\t0\t100\t80\tfont=system\tI\n"
      "icon\t101\t10\t10\t23\t19\ticon=AIcon\t\n"
      "vline\t102\t60\t8\t1\t60\t-\t\n"
      "hline\t103\t8\t75\t80\t1\t-\t\n",
      {}, nullptr);
  ASSERT_TRUE(dialog);
  // In units the size would follow the font: with cx 6 and cy 13, 23 x 19 units are 34 x 30
  // pixels. The icon has to stay at 32 x 32 whatever the font is.
  EXPECT_EQ(dialog->findChild<QLabel*>("id101")->contentsRect().size(), QSize(32, 32));
  dialog->show();
  const QImage shot = dialog->grab().toImage();
  for (const char* id : {"id102", "id103"}) {
    SCOPED_TRACE(id);
    auto* line = dialog->findChild<QFrame*>(id);
    ASSERT_TRUE(line);
    const bool vertical = std::string_view(id) == "id102";
    // A line of one unit can come out too thin for two halves: with cx 6, 1 * 6 / 4 is a single
    // pixel. At least two are needed, one dark and one light.
    EXPECT_GE(vertical ? line->width() : line->height(), 2);
    // Across the line's middle: a pixel darker and one lighter than the dialog.
    const QPoint mid = line->geometry().center();
    const int background = qGray(dialog->palette().color(QPalette::Window).rgb());
    int darker = 0, lighter = 0;
    // Five pixels across the line, two on either side of its centre, are compared with the
    // dialog's background. Scanning a little to both sides finds the halves wherever rounding puts
    // the centre.
    for (int d = -2; d <= 2; ++d) {
      const QPoint p = vertical ? QPoint(mid.x() + d, mid.y()) : QPoint(mid.x(), mid.y() + d);
      const int gray = qGray(shot.pixel(p));
      darker += gray < background;
      lighter += gray > background;
    }
    EXPECT_GE(darker, 1);
    EXPECT_GE(lighter, 1);
  }
}

TEST(DialogTemplates, EveryRowOfTheProgramsTemplatesBecomesAControl) {
  const char* names[] = {"AVDlg", "VertRel", "RechangeV", "DVDlg", "AFDlg",
                         "RechangeF", "DFDlg", "Options", "AAbout"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::optional<std::string> text = LoadResource(std::string("dialogs/") + name + ".tsv");
    ASSERT_TRUE(text);
    const std::vector<ResourceRow> rows = ParseTable(*text);
    std::unique_ptr<QDialog> dialog = BuildDialog(name, {}, nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), name);
    // The first row describes the dialog itself, and its last cell is the title.
    EXPECT_EQ(dialog->windowTitle().toStdString(), rows.front().back());
    int buttonOnes = 0;
    // Exactly one button with id 1 is required, since that is the only id that confirms and copies
    // back.
    for (const ResourceRow& row : rows) buttonOnes += row[0] == "button" && row[1] == "1";
    EXPECT_EQ(buttonOnes, 1) << "every dialog can be confirmed";
    // One less than the rows, because the dialog row makes no control. Only direct children are
    // counted, as widgets may have inner children of their own.
    EXPECT_EQ(dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(rows.size() - 1));
  }
}

TEST(MessageBoxes, FlagsGiveIconButtonsAndAnswer) {
  struct Case {
    unsigned flags;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton press;
    // What MessageBox has to return once `press` has been clicked.
    int answer;
  };
  const Case cases[] = {
      {MB_ICONHAND, QMessageBox::Critical, {QMessageBox::Ok}, QMessageBox::Ok, IDOK},
      {MB_ICONQUESTION | MB_YESNO, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::Yes, IDYES},
      {MB_ICONQUESTION | MB_YESNO, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::No, IDNO},
      {MB_ICONASTERISK, QMessageBox::Information, {QMessageBox::Ok}, QMessageBox::Ok, IDOK},
  };
  PlatformWindow owner(nullptr, "owner", WindowStyle{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Each case runs once over an owner and once without, where the box must have no parent.
    for (PlatformWindow* o : {&owner, static_cast<PlatformWindow*>(nullptr)}) {
      // Capturing by reference is fine here, as the lambda runs inside the MessageBox call below,
      // while these locals are still alive.
      WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->text(), "Ошибка задания <параметров>");
        EXPECT_EQ(box->windowTitle(), "Voxtrel error");
        EXPECT_EQ(box->parentWidget(), o ? NativeWidget(*o) : nullptr);
        std::vector<QMessageBox::StandardButton> buttons;
        for (QAbstractButton* b : box->buttons()) buttons.push_back(box->standardButton(b));
        // The order of the buttons in a box depends on the platform's style, so both lists are
        // sorted before they are compared.
        std::sort(buttons.begin(), buttons.end());
        auto expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected);
        box->button(c.press)->click();
      });
      EXPECT_EQ(Services().MessageBox(o, "Ошибка задания <параметров>", "Voxtrel error", c.flags),
                c.answer);
    }
  }
}

// Every test works in a temporary folder of its own that is also the current directory, because a
// bare pattern such as "*.wox" names no folder. The folder holds one empty file, cube.wox.
class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The current directory belongs to the whole process, so TearDown has to put it back for the
    // suites that follow, and before the temporary folder is removed.
    previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile existing(dir.filePath("cube.wox"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  }
  void TearDown() override { QDir::setCurrent(previous); }

  // Runs the dialog, types `name` into its file name field and accepts it.
  int Choose(FileDialogKind kind, std::string& fileName, const QString& name,
             QString* caption = nullptr) {
    // Prepared before FileNameDialog is called, since that call blocks until the dialog is left.
    WhenModal([=](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_TRUE(dialog);
      if (caption) *caption = dialog->windowTitle();
      // A null string, unlike an empty one, means that the user cancels.
      if (name.isNull()) {
        dialog->reject();
        return;
      }
      auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_TRUE(field);
      field->setText(name);
      // A name refused is told in a box; then the dialog is left with Cancel.
      QPointer<QTimer> refusal = WhenModal([](QWidget* box) { box->close(); }, dialog);
      // Called by name, because accept is protected in QFileDialog.
      QMetaObject::invokeMethod(dialog, "accept");
      // If no box came up, the timer is still waiting and would close the next modal window
      // instead. If it is already gone, the QPointer is null and the delete does nothing.
      delete refusal.data();
      // A refused name leaves the dialog open, and without this the loop would never end.
      if (dialog->isVisible()) dialog->reject();
    });
    return Services().FileNameDialog(nullptr, kind, fileName);
  }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

  QTemporaryDir dir;
  QString previous;
};

TEST_F(FileDialogTest, SaveAddsThePatternsExtensionToANameWithoutOne) {
  struct Case {
    const char* typed;
    std::string chosen;
  };
  // The pattern "*.wox" supplies ".wox" only where the typed name has no extension, so "model"
  // becomes model.wox and model.txt stays as it is.
  const Case cases[] = {
      {"model", Path("model.wox")},
      {"model.txt", Path("model.txt")},
      {"cube", Path("cube.wox")},  // an existing file is replaced without a question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Goes in as the pattern and comes back as the full path chosen.
    std::string fileName = "*.wox";
    QString caption;
    EXPECT_EQ(Choose(FileDialogKind::Save, fileName, c.typed, &caption), IDOK);
    EXPECT_EQ(caption, "File Save As");
    EXPECT_EQ(fileName, c.chosen);
  }
}

// With named types, the save kind lists them by name and adds the selected type's extension
// to a name typed without one, following the type the user selects; the type selected last
// is the answer's.
TEST_F(FileDialogTest, SaveWithTypesAddsTheSelectedTypesExtension) {
  const std::vector<FileType> types = {{"Wavefront OBJ", "*.obj"}, {"glTF 2.0", "*.gltf"},
                                       {"PDF", "*.pdf"}};
  struct Case {
    std::size_t shown;     // selected when the dialog opens
    int selected;          // then selected by the user in the list, or -1
    const char* typed;
    std::string chosen;
    std::size_t answered;  // the type in the answer
  };
  // The third case opens on OBJ and switches to PDF, so "model" becomes model.pdf and the answer
  // is 2. In the last one the name keeps its own .txt, yet the type selected still comes back as
  // 0.
  const Case cases[] = {
      {0, -1, "model", Path("model.obj"), 0},
      {1, -1, "model", Path("model.gltf"), 1},
      {0, 2, "model", Path("model.pdf"), 2},
      {2, 0, "model.txt", Path("model.txt"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + std::to_string(c.shown) + std::to_string(c.selected));
    QStringList listed;
    WhenModal([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_TRUE(dialog);
      listed = dialog->nameFilters();
      if (c.selected >= 0) {
        auto* list = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(list);
        list->setCurrentIndex(c.selected);
        // Setting the index from code doesn't emit `activated`, which Qt sends only for a choice
        // by the user, so it is emitted by hand.
        QMetaObject::invokeMethod(list, "activated", Q_ARG(int, c.selected));
      }
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
      QMetaObject::invokeMethod(dialog, "accept");
      if (dialog->isVisible()) dialog->reject();
    });
    std::string fileName;
    // Carries the type to show first into the call and the type selected last out of it.
    std::size_t chosen = c.shown;
    EXPECT_EQ(Services().TypedFileNameDialog(nullptr, FileDialogKind::Save, fileName, types, chosen),
              IDOK);
    EXPECT_EQ(listed, (QStringList{"Wavefront OBJ (*.obj)", "glTF 2.0 (*.gltf)", "PDF (*.pdf)"}));
    EXPECT_EQ(fileName, c.chosen);
    EXPECT_EQ(chosen, c.answered);
  }
}

// The open kind answers with a typed name whether or not the file exists: the loader
// reports what is wrong.
TEST_F(FileDialogTest, OpenTakesAnyTypedName) {
  const struct {
    const char* typed;
    std::string chosen;
  } cases[] = {{"cube", Path("cube.wox")}, {"missing", Path("missing.wox")}};
  // Only cube.wox exists in the folder; both names get the extension and are answered alike.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string fileName = "*.wox";
    QString caption;
    EXPECT_EQ(Choose(FileDialogKind::Open, fileName, c.typed, &caption), IDOK);
    EXPECT_EQ(caption, "File Open");
    EXPECT_EQ(fileName, c.chosen);
  }
}

// A typed pattern or directory re-lists and is never the answer, in both kinds.
TEST_F(FileDialogTest, ATypedPatternOrDirectoryReLists) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  // The temporary folder may be reached through a symbolic link, so both sides are compared as
  // canonical paths.
  const QString sub = QDir(dir.filePath("sub")).canonicalPath();
  for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
    // "c?be.*" would match the existing cube.wox, but it must still act as a filter and not pick
    // that file.
    for (const char* typed : {"*.txt", "c?be.*", "sub"}) {
      SCOPED_TRACE(typed);
      std::string fileName = "*.wox";
      bool stayed = false;
      QStringList filters;
      QString listed;
      WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
        // The state is read before reject, while the dialog still exists, and checked after the
        // call has returned.
        stayed = dialog->isVisible();
        filters = dialog->nameFilters();
        listed = dialog->directory().canonicalPath();
        dialog->reject();
      });
      EXPECT_EQ(Services().FileNameDialog(nullptr, kind, fileName), IDCANCEL);
      EXPECT_EQ(fileName, "*.wox");
      EXPECT_TRUE(stayed);
      // A directory becomes the folder listed, while a pattern replaces the name filter.
      if (std::string_view(typed) == "sub") {
        EXPECT_EQ(listed, sub);
      } else {
        EXPECT_EQ(filters, QStringList{typed});
      }
    }
  }
}

TEST_F(FileDialogTest, APathStartsInItsFolderWithTheNamePreselected) {
  std::string fileName = Path("cube.wox");
  WhenModal([](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "cube.wox");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  // Moves the current directory away from the file, so the dialog can find the folder only from
  // the path it was given.
  QDir::setCurrent(QDir::rootPath());
  EXPECT_EQ(Services().FileNameDialog(nullptr, FileDialogKind::Save, fileName), IDOK);
  EXPECT_EQ(fileName, Path("cube.wox"));
}

// The Russian interface lists sizes, dates and folders in Russian under any locale (the
// tests run under C).
TEST_F(FileDialogTest, TheRussianInterfaceListsSizesDatesAndFoldersInRussian) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  QFile file(dir.filePath("cube.wox"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Six bytes for the first line and five for the second, each with its CR and LF; the size column
  // is checked against this 11.
  ASSERT_EQ(file.write("KWDR\r\n0 0\r\n"), 11);
  // Closing writes the data out, so the size and time on disk are final before the dialog lists
  // them.
  file.close();
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  std::map<QString, QStringList> rows;
  WhenModal([&](QWidget* w) {
    auto* view = w->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    const QAbstractItemModel* model = view->model();
    // The file system model fills in from a background thread, so the rows are read afresh at each
    // try until both names are there, for up to a minute.
    const auto listed = [&] {
      rows.clear();
      for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        QStringList cells;
        // The columns are name, size, type and date, and the checks below use them by index.
        for (int c = 0; c < 4; ++c)
          cells << model->index(r, c, view->rootIndex()).data().toString();
        rows[cells.front()] = cells;
      }
      return rows.count("sub") && rows.count("cube.wox");
    };
    EXPECT_TRUE(QTest::qWaitFor(listed, 60000)) << "the folder was not listed";
    static_cast<QDialog*>(w)->reject();
  });
  std::string fileName = "*.wox";
  EXPECT_EQ(Services().FileNameDialog(nullptr, FileDialogKind::Open, fileName), IDCANCEL);
  // Needed before the cells are used: operator[] of the map would make an empty list for a missing
  // name, and indexing into that is invalid.
  ASSERT_TRUE(rows.count("sub") && rows.count("cube.wox"));
  EXPECT_EQ(rows["sub"][2], "Папка");
  EXPECT_EQ(rows["cube.wox"][1], russian.formattedDataSize(11));
  EXPECT_FALSE(rows["cube.wox"][1].contains("byte"));
  // The expected date comes from the file itself, so the check depends neither on the clock nor on
  // the time zone.
  const QDateTime changed = QFileInfo(dir.filePath("cube.wox")).lastModified();
  EXPECT_EQ(rows["cube.wox"][3], russian.toString(changed, QLocale::ShortFormat));
}

TEST_F(FileDialogTest, CancelLeavesTheTextUnchanged) {
  std::string fileName = "*.wox";
  // The null name makes Choose reject the dialog; the pattern passed in must then survive as it
  // was.
  EXPECT_EQ(Choose(FileDialogKind::Save, fileName, QString()), IDCANCEL);
  EXPECT_EQ(fileName, "*.wox");
}

}  // namespace
