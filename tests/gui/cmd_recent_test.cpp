// "Последние файлы": the files opened, saved and imported last, most recent first, each
// opened again as the open or the import would; files that are gone are dropped when the
// File menu opens.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "cmd_fixture.h"
#include "file/recent_files.h"
#include "support/scratch_dir.h"
#include "ui/commands.h"

namespace {

const char kSquare[] = "KWDR\r\n4 1\r\n0 0 0\r\n100 0 0\r\n100 100 0\r\n0 100 0\r\n1 2 3 4\r\n";
const char kPoint[] = "KWDR\r\n1 0\r\n7 8 9\r\n";
const char kTriangleObj[] = "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n";

class RecentTest : public CommandTest {
 protected:
  void SetUp() override {
    std::remove(RecentListPath().c_str());
    CommandTest::SetUp();
    WriteBytes(dir / "square.wox", kSquare);
    WriteBytes(dir / "point.wox", kPoint);
    WriteBytes(dir / "triangle.obj", kTriangleObj);
  }

  QMenu* RecentMenu() const {
    for (QMenu* m : NativeWidget(win)->window()->findChildren<QMenu*>())
      if (m->title() == "Последние файлы") return m;
    return nullptr;
  }

  // What the entries show, in order, as the File menu shows them once it opens.
  std::vector<std::string> Shown() const {
    for (QMenu* m : NativeWidget(win)->window()->findChildren<QMenu*>())
      if (m->title() == "Файл") emit m->aboutToShow();
    std::vector<std::string> shown;
    QMenu* recent = RecentMenu();
    if (!recent) return {"no submenu"};
    for (QAction* a : recent->actions()) {
      const int command = a->data().toInt();
      EXPECT_TRUE(command >= cmRecentFirst && command <= cmRecentLast);
      if (a->isVisible()) shown.push_back(a->text().toStdString());
    }
    EXPECT_EQ(recent->menuAction()->isEnabled(), !shown.empty());
    return shown;
  }

  void Choose(int entry) {
    for (QAction* a : RecentMenu()->actions())
      if (a->data().toInt() == cmRecentFirst + entry) a->trigger();
  }

  void Open(const std::string& path) {
    services.fileAnswers.push_back({IDOK, path});
    win.SendCommand(cmOpen);
  }

  ScratchDir dir;
};

TEST_F(RecentTest, OpenedSavedAndImportedFilesMostRecentFirst) {
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  Open(dir / "square.wox");
  Open(dir / "point.wox");
  services.fileAnswers.push_back({IDOK, dir / "saved.wox"});
  win.SendCommand(cmSave);
  Open(dir / "square.wox");  // again: first once more, listed once
  services.fileAnswers.push_back({IDOK, dir / "triangle.obj"});
  Answer({});
  win.SendCommand(cmImport);
  ASSERT_EQ(CurrentObject.VertexCount, 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "1  " + dir / "triangle.obj", "2  " + dir / "square.wox",
                         "3  " + dir / "saved.wox", "4  " + dir / "point.wox"}));
  // A failed open is not listed.
  Open(dir / "missing.wox");
  EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(RecentTest, AnEntryOpensAsTheOpenOrTheImportWouldAndGoneFilesAreDropped) {
  Open(dir / "triangle.obj");  // no object file: the open refuses it and it is not listed
  services.fileAnswers.push_back({IDOK, dir / "triangle.obj"});
  Answer({});
  win.SendCommand(cmImport);
  Open(dir / "point.wox");
  Open(dir / "square.wox");
  ASSERT_EQ(Shown().size(), 3u);
  services.boxes.clear();
  services.dialogs.clear();
  services.fileDialogs.clear();

  Choose(1);  // point.wox
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{7, 8, 9}}));
  EXPECT_EQ(win.FileName, dir / "point.wox");
  EXPECT_TRUE(services.fileDialogs.empty());
  EXPECT_TRUE(services.boxes.empty());

  Choose(2);  // triangle.obj, through the import dialog, cancelled here
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].templateName, "ImportDlg");
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{7, 8, 9}}));

  std::remove((dir / "square.wox").c_str());
  std::remove((dir / "triangle.obj").c_str());
  EXPECT_EQ(Shown(), std::vector<std::string>{"1  " + dir / "point.wox"});
  std::remove((dir / "point.wox").c_str());
  EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(RecentTest, ThePathShowsAsItIsAndOnlyTenAreKept) {
  for (int i = 0; i < 11; ++i) {
    const std::string path = dir / ("a&b " + std::to_string(i) + ".wox");
    WriteBytes(path, kPoint);
    Open(path);
  }
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.front(), "1  " + dir / "a&&b 10.wox");  // an ampersand is no key letter
  EXPECT_EQ(shown.back(), "10  " + dir / "a&&b 1.wox");
}

}  // namespace
