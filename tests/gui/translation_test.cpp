// The interface in both languages: under English every text of every menu, template,
// window and box has its English form; under Russian every text is the program's own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/dialog_builder.h"
#include "platform/qt/native.h"
#include "platform/qt/translation.h"
#include "platform/resource.h"
#include "platform/services.h"
#include "platform/ui_text.h"
#include "platform_test_support.h"
#include "ui/main_window.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

// Checks what the interface shows by choosing a language with InstallUiLanguage and then reading
// texts back from resource tables, source files, built widgets and message boxes. Under English
// most checks rest on HasCyrillic: a character from U+0400 to U+04FF that is still there means a
// text was left untranslated. RawTable gives the stored wording to compare LoadTable with,
// CollectTexts walks a widget tree, and ShowBox opens a box and reads it before closing it. The
// chosen language outlives a test, so each test installs its own before it loads or builds
// anything, and the fixture puts Russian back afterwards.
bool HasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
  return false;
}
bool HasCyrillic(const std::string& text) { return HasCyrillic(QString::fromStdString(text)); }

// Every table of resources/ that holds visible texts, by its path under resources/.
std::vector<std::string> TextTables() {
  // These two are named by hand, so another table outside dialogs/ has to be added here. Dialog
  // templates are found by listing their folder, and a new one is covered without a change.
  std::vector<std::string> paths = {"menus/AMenu.tsv", "palette.tsv"};
  for (const QString& name : QDir(QStringLiteral(":/resources/dialogs")).entryList(QDir::Files))
    paths.push_back("dialogs/" + name.toStdString());
  return paths;
}

// Goes through LoadResource and ParseTable instead of LoadTable, which gives the wording to
// measure LoadTable against. A table that cannot be read is recorded as a failure and comes back
// empty; an ASSERT cannot stand here because it needs a function that returns void.
std::vector<ResourceRow> RawTable(const std::string& path) {
  const std::optional<std::string> text = LoadResource(path);
  EXPECT_TRUE(text) << path;
  return text ? ParseTable(*text) : std::vector<ResourceRow>{};
}

// Every text a widget tree shows: titles, captions, field texts, labels, tooltips, menus.
void CollectTexts(QWidget* widget, std::vector<QString>& texts) {
  // Empty texts are collected too. They hold no Cyrillic, so callers that need a text to be
  // present must check that separately.
  texts.push_back(widget->windowTitle());
  texts.push_back(widget->toolTip());
  if (auto* b = qobject_cast<QAbstractButton*>(widget)) texts.push_back(b->text());
  if (auto* e = qobject_cast<QLineEdit*>(widget)) texts.push_back(e->text());
  if (auto* l = qobject_cast<QLabel*>(widget)) texts.push_back(l->text());
  if (auto* g = qobject_cast<QGroupBox*>(widget)) texts.push_back(g->title());
  if (auto* m = qobject_cast<QMenu*>(widget)) texts.push_back(m->title());
  // Menu entries are actions, not child widgets, so the walk over the children below would miss
  // their texts.
  for (QAction* a : widget->actions()) texts.push_back(a->text());
  // Direct children are enough because the call recurses. A search through all levels here would
  // collect deeper widgets again at each level.
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    CollectTexts(child, texts);
}

// English and Russian are aliases of this one class: they name the test suites but set no
// language, so a test must call InstallUiLanguage itself.
class InLanguage : public testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so a test that stops early does not leave English on for
  // the next one.
  void TearDown() override { InstallUiLanguage(UiLanguage::Russian); }
};

using English = InLanguage;
using Russian = InLanguage;

TEST_F(English, EveryTextOfEveryResourceTableHasItsEnglishForm) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  for (const std::string& path : TextTables()) {
    const std::vector<ResourceRow> raw = RawTable(path);
    const std::vector<ResourceRow> shown = LoadTable(path);
    // The sizes must agree before the loops index both tables with the same r and c; going on
    // after a mismatch could read past the end of the shorter one.
    ASSERT_EQ(shown.size(), raw.size()) << path;
    for (std::size_t r = 0; r < raw.size(); ++r) {
      ASSERT_EQ(shown[r].size(), raw[r].size()) << path;
      for (std::size_t c = 0; c < raw[r].size(); ++c) {
        const std::string& source = raw[r][c];
        if (HasCyrillic(source)) {
          EXPECT_FALSE(HasCyrillic(shown[r][c])) << path << ": no English for " << source;
          // An empty cell has no Cyrillic and would pass the check above, so a translation lost to
          // an empty text is caught here.
          EXPECT_FALSE(shown[r][c].empty()) << path << ": " << source;
        } else {
          EXPECT_EQ(shown[r][c], source) << path;  // numbers, names, flags, English texts
        }
      }
    }
  }
}

// The texts the program's code gives windows and boxes: every string literal of ui/,
// model/, platform/, file/ and output/ that holds a Cyrillic letter.
TEST_F(English, EveryTextInTheProgramsCodeHasItsEnglishForm) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  // Between the quotes it takes either a character other than a quote, backslash or line end, or a
  // backslash with the character after it, so an escaped quote does not end the literal. The
  // capture is the source spelling, escapes undecoded, and adjacent literals are looked up one by
  // one. Comments are scanned like code, so a quoted Cyrillic text in one needs an English form
  // too.
  const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
  int found = 0;
  for (const char* folder : {"ui", "model", "platform", "file", "output"}) {
    // The sources are read from disk while the test runs, so the source tree must be there.
    // VOXTREL_SOURCE_DIR has to be a string literal, since it is joined to the slash at compile
    // time.
    QDirIterator it(QStringLiteral(VOXTREL_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QString code = QString::fromUtf8(file.readAll());
      for (auto m = literal.globalMatch(code); m.hasNext();) {
        const QString text = m.next().captured(1);
        // The comparison is with the end of the path, so a header with a longer name ending in
        // translation.h is passed over too.
        if (!HasCyrillic(text) || file.fileName().endsWith("translation.h")) continue;
        ++found;
        EXPECT_FALSE(HasCyrillic(TranslatedText(text.toStdString())))
            << file.fileName().toStdString() << ": no English for " << text.toStdString();
      }
    }
  }
  // With a wrong source folder the iterators would yield nothing and the loops would pass without
  // checking a text; the count turns that into a failure.
  EXPECT_GT(found, 10);  // the window captions, buttons and boxes were seen
}

TEST_F(English, TheFiveWindowsShowOnlyEnglishAndThePaletteNamesItsCommands) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  // Built after the language is installed, so that texts taken during construction are already
  // English.
  MainWindow main;
  std::vector<PlatformWindow*> windows = {&main, main.VertexTreeWin.get(),
                                          main.RotationViewWin.get(), main.FaceTreeWin.get(),
                                          main.PaletteWin.get()};
  std::vector<QString> texts;
  // window() climbs to the top-level widget, which carries the title, so the walk starts there and
  // not at an inner widget.
  for (PlatformWindow* w : windows) CollectTexts(NativeWidget(*w)->window(), texts);
  for (const QString& t : texts) EXPECT_FALSE(HasCyrillic(t)) << t.toStdString();
  EXPECT_EQ(NativeWidget(*main.PaletteWin)->window()->windowTitle(), "Palette");
  EXPECT_EQ(NativeWidget(*main.RotationViewWin)->window()->windowTitle(), "Object view");

  // Kept as a vector in menu bar order, so a moved entry fails the comparison just as a wrong text
  // does.
  std::vector<QString> menus;
  for (QMenuBar* bar : NativeWidget(main)->window()->findChildren<QMenuBar*>())
    for (QAction* a : bar->actions()) menus.push_back(a->text());
  EXPECT_EQ(menus, (std::vector<QString>{"File", "Object", "View", "Tools", "About..."}));

  // Each palette button: an English abbreviation and its command's full name.
  const std::map<int, std::pair<QString, QString>> palette = {
      {105, {"AV", "Add vertex"}},     {114, {"AVO", "Add vertex at an offset"}},
      {115, {"RV", "Redefine vertex"}}, {111, {"DV", "Delete vertex"}},
      {106, {"AF", "Add face"}},       {116, {"RF", "Redefine face"}},
      {112, {"DF", "Delete face"}},    {109, {"O3D", "Overall view with 3D rotation"}},
      {107, {"VTree", "Vertex tree"}}, {117, {"FTree", "Face tree"}},
  };
  QWidget* paletteWindow = NativeWidget(*main.PaletteWin)->window();
  for (const auto& [id, names] : palette) {
    // Controls are found by object name, "id" and the number: 105 becomes "id105".
    auto* button = paletteWindow->findChild<QPushButton*>(QStringLiteral("id%1").arg(id));
    ASSERT_TRUE(button) << id;
    EXPECT_EQ(button->text(), names.first);
    EXPECT_EQ(button->toolTip(), names.second);
  }
}

// "Отменить" is Cancel on every dialog's button and Undo in the menu.
TEST_F(English, OneRussianWordKeepsBothItsEnglishForms) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  for (const char* name : {"AVDlg", "ImportDlg"}) {
    std::unique_ptr<QDialog> dialog = BuildDialog(name, {}, nullptr);
    ASSERT_TRUE(dialog) << name;
    // 2 is the value of IDCANCEL in the Windows API.
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("id2"));
    ASSERT_TRUE(cancel) << name;
    EXPECT_EQ(cancel->text(), "Cancel") << name;
  }
  MainWindow main;
  QStringList items;
  for (QAction* a : NativeWidget(main)->window()->findChildren<QAction*>()) items << a->text();
  // contains() compares whole items, so the tab and the shortcut belong to the expected text.
  EXPECT_TRUE(items.contains(QStringLiteral("Undo\tCtrl+Z"))) << items.join('|').toStdString();
}

TEST_F(English, TheViewMenuNamesTheLineStyles) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  MainWindow main;
  QStringList items;
  for (QAction* a : NativeWidget(main)->window()->findChildren<QAction*>()) items << a->text();
  for (const char* text : {"Hidden lines", "Shown", "Dashed", "Removed", "Sharp edges only"})
    EXPECT_TRUE(items.contains(QString::fromUtf8(text))) << text;
}

TEST_F(English, EveryDialogShowsOnlyEnglish) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  for (const std::string& path : TextTables()) {
    if (!path.starts_with("dialogs/")) continue;
    // Cuts the 8 characters of "dialogs/" from the front and a 4-character extension from the end:
    // "dialogs/AVDlg.tsv" has 17 characters, and the 5 from position 8 are "AVDlg".
    const std::string name = path.substr(8, path.size() - 8 - 4);
    std::unique_ptr<QDialog> dialog = BuildDialog(name, {}, nullptr);
    ASSERT_TRUE(dialog) << name;
    std::vector<QString> texts;
    CollectTexts(dialog.get(), texts);
    for (const QString& t : texts) EXPECT_FALSE(HasCyrillic(t)) << name << ": " << t.toStdString();
    // A missing title would slip through the Cyrillic check, being empty.
    EXPECT_FALSE(dialog->windowTitle().isEmpty()) << name;
  }
}

// What a box shows: its title, text and the texts of its buttons.
struct ShownBox {
  QString title, text;
  // A set, because the order in which a box lists its buttons does not matter here.
  std::set<QString> buttons;
};

ShownBox ShowBox(std::string_view text, std::string_view caption, unsigned flags) {
  ShownBox shown;
  // Must be registered before the box opens: MessageBox returns only once the box is closed, so
  // code after the call could not answer it.
  WhenModal([&shown](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_TRUE(box);
    shown.title = box->windowTitle();
    shown.text = box->text();
    for (QAbstractButton* b : box->buttons()) shown.buttons.insert(b->text());
    // Any button will do, since the answer is not used; the click comes last because it closes the
    // box that is being read.
    box->buttons().front()->click();
  });
  Services().MessageBox(nullptr, text, caption, flags);
  return shown;
}

TEST_F(English, BoxesSpeakEnglish) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
  const ShownBox question =
      ShowBox("Вы действительно хотите удалить текущий и создать новый объект?",
              "Подтверждение создания объекта", MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(question.title, "Confirm new object");
  EXPECT_EQ(question.text,
            "Do you really want to delete the current object and create a new one?");
  // No button text is passed in: MB_YESNO picks the buttons, so this checks the language of the
  // standard ones. The ampersand marks the shortcut letter.
  EXPECT_EQ(question.buttons, (std::set<QString>{"&Yes", "&No"}));
  const ShownBox error = ShowBox("Ошибка задания параметров", "Voxtrel error", MB_ICONHAND);
  EXPECT_EQ(error.text, "Wrong parameters given");
  EXPECT_EQ(error.title, "Voxtrel error");
  const ShownBox load = ShowBox("File KWDR data not found", "Error loading file", MB_ICONHAND);
  EXPECT_EQ(load.text, "File KWDR data not found");  // English already
}

TEST_F(Russian, EveryTextIsTheProgramsOwnAndQtsButtonsAreRussian) {
  ASSERT_TRUE(InstallUiLanguage(UiLanguage::Russian));
  for (const std::string& path : TextTables()) EXPECT_EQ(LoadTable(path), RawTable(path)) << path;
  EXPECT_EQ(TranslatedUtf8("Дерево вершин"), "Дерево вершин");

  const ShownBox question = ShowBox("Вы действительно хотите удалить текущий и создать новый объект?",
                                    "Подтверждение создания объекта", MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(question.title, "Подтверждение создания объекта");
  EXPECT_EQ(question.text, "Вы действительно хотите удалить текущий и создать новый объект?");
  EXPECT_EQ(question.buttons, (std::set<QString>{"&Да", "&Нет"}));
  // MB_ICONHAND names no buttons, which leaves the single default one. Its expected text is in
  // Cyrillic letters and differs from the Latin "OK" of the dialog below, though they look alike.
  EXPECT_EQ(ShowBox("Ошибка задания параметров", "Voxtrel error", MB_ICONHAND).buttons,
            (std::set<QString>{"ОК"}));

  // A button text the template gives stays as given, "OK" included.
  std::unique_ptr<QDialog> dialog = BuildDialog("RechangeF", {}, nullptr);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Переопределение грани");
  auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("id1"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->text(), "OK");
}

}  // namespace

namespace {

// The texts made of parts that the program added beyond the specified ones, each as both
// languages show it with the same parts.
struct PartsText {
  // The Russian wording with %1 to %6 where the parts go; it is also what the English form is
  // looked up by.
  const char* pattern;
  std::vector<std::string> parts;
  const char* russian;
  const char* english;
};

// Some rows guard special cases. In English the count can move to the front of the sentence. The
// part "/m/%2.obj" holds a marker itself and must stay as it is, not turn into "/m/x.obj". In
// "%6%" the second percent sign is plain text, so 0.5 gives "0.5%".
const PartsText kPartsTexts[] = {
    {"Не удаётся импортировать «%1»: %2", {"/m/a.stl", "File is empty"},
     "Не удаётся импортировать «/m/a.stl»: File is empty", "Cannot import \"/m/a.stl\": File is empty"},
    {"Не удаётся экспортировать «%1»: %2", {"/m/a.obj", "Disk full"},
     "Не удаётся экспортировать «/m/a.obj»: Disk full", "Cannot export \"/m/a.obj\": Disk full"},
    {"Не удаётся сохранить «%1»: %2", {"/m/a.wox", "Is a directory"},
     "Не удаётся сохранить «/m/a.wox»: Is a directory", "Cannot save \"/m/a.wox\": Is a directory"},
    {"имя должно оканчиваться одним из расширений: %1", {".svg, .png"},
     "имя должно оканчиваться одним из расширений: .svg, .png",
     "the name must end in one of .svg, .png"},
    {"пропущено граней: %1 — они ссылаются на несуществующую вершину", {"3"},
     "пропущено граней: 3 — они ссылаются на несуществующую вершину",
     "3 faces left out: they name a vertex that does not exist"},
    {"пропущено граней: %1 — у них меньше трёх различных вершин", {"2"},
     "пропущено граней: 2 — у них меньше трёх различных вершин",
     "2 faces left out: they have fewer than three distinct corners"},
    {"«%1»: %2", {"/m/%2.obj", "x"}, "«/m/%2.obj»: x", "\"/m/%2.obj\": x"},
    {"«%1»: упрощена с %2 вершин и %3 граней до %4 вершин и %5 граней, отклонение не более %6% её размера",
     {"/m/b.stl", "2452", "4900", "1300", "1290", "0.5"},
     "«/m/b.stl»: упрощена с 2452 вершин и 4900 граней до 1300 вершин и 1290 граней, отклонение "
     "не более 0.5% её размера",
     "\"/m/b.stl\": simplified from 2452 vertices and 4900 faces to 1300 vertices and 1290 faces, "
     "deviating at most 0.5% of its size"},
};

std::string Fill(const PartsText& t) {
  const std::vector<std::string>& p = t.parts;
  // UiText is handed six parts whatever the row holds, and those past the end are empty. The views
  // point into t.parts, which outlives the call. A pattern with a %7 would need one more at().
  const auto at = [&p](std::size_t i) { return i < p.size() ? std::string_view(p[i]) : ""; };
  return UiText(t.pattern, {at(0), at(1), at(2), at(3), at(4), at(5)});
}

}  // namespace

// Uses the fixture under its own name because it needs both languages. Switching back and forth
// for each row also shows that UiText follows the language installed last.
TEST_F(InLanguage, EveryTextMadeOfPartsIsRussianOrEnglishWithItsPartsInPlace) {
  for (const PartsText& t : kPartsTexts) {
    ASSERT_TRUE(InstallUiLanguage(UiLanguage::Russian));
    EXPECT_EQ(Fill(t), t.russian);
    ASSERT_TRUE(InstallUiLanguage(UiLanguage::English));
    EXPECT_EQ(Fill(t), t.english);
  }
}
