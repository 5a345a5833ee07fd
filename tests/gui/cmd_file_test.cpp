/*
 * Runs the new, open and save commands against real files in a temporary folder, while scripted
 * services answer the message boxes and file dialogs. Answers are queued before a command, and the
 * results are read from CurrentObject, the recorded boxes and dialogs, the repaint marks and the
 * disk. win.FileName links the commands: an open sets it even when loading fails, a cancelled open
 * leaves the pattern in it, and the next save dialog starts from it. Tests that compare repaint
 * marks after an earlier command run the pending paints first, so that only the command under test
 * counts.
 */
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cmd_fixture.h"

namespace {

const char kNewCaption[] = "Подтверждение создания объекта";
// The owner stays null in these constants because the window exists only inside a running test;
// OwnedBy fills it in.
const BoxRecord kNewQuestion{nullptr, "Вы действительно хотите удалить текущий и создать новый объект?",
                             kNewCaption, 36};
const BoxRecord kNewDone{nullptr, "Новый объект успешно создан", kNewCaption, 64};

// Takes the box by value, so the shared constant is not changed.
BoxRecord OwnedBy(BoxRecord box, PlatformWindow* owner) {
  box.owner = owner;
  return box;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps each \r\n as written. The temporary stream closes at the end of the
  // statement, so the bytes are in the file before a command opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nullopt, which differs from the empty string of an empty
  // file.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks for one pixel darker than middle grey, so a light background alone does not count as a
// drawing.
bool HasInk(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) return true;
  return false;
}

// Four vertices and one face, whose corner numbers start at 1. Saved files are compared with this
// byte for byte, so spacing and line ends must match what the save command writes.
const char kSquare[] = "KWDR\r\n4 1\r\n0 0 0\r\n100 0 0\r\n100 100 0\r\n0 100 0\r\n1 2 3 4\r\n";

class FileCommandTest : public CommandTest {
 protected:
  // Only joins the names; the file need not exist, which the tests of missing files rely on.
  std::string PathOf(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
  // Opens `path` through the open dialog.
  void Open(const std::string& path) {
    services.fileAnswers.push_back({IDOK, path});
    win.CmOpen();
  }

  // Each test gets its own folder, which is removed with its contents when the fixture is
  // destroyed.
  QTemporaryDir dir;
};

// ---- "Новый объект" ----

TEST_F(FileCommandTest, NewObjectAfterYesEmptiesTheObjectAndReleasesTheViewCopy) {
  MakeObject({{1, 2, 3}, {4, 5, 6}}, {{1, 2, 1, 2}});
  win.CmRotationViewShow();
  // Confirms that the view holds a copy first; otherwise the check after the command would prove
  // nothing.
  ASSERT_TRUE(win.RotationViewWin->PrivateCopy.Valid);
  win.FileName = "/some/where.wox";
  ProcessPendingPaints();

  // Only the question needs an answer; the second box just reports success.
  services.boxAnswers = {IDYES};
  win.CmNewObject();

  EXPECT_TRUE(CurrentObject.Valid);
  EXPECT_EQ(CurrentObject.VertexCount, 0);
  EXPECT_EQ(CurrentObject.FaceCount, 0);
  EXPECT_NE(CurrentObject.Project, nullptr);
  EXPECT_EQ(services.boxes, (std::vector<BoxRecord>{OwnedBy(kNewQuestion, &win),
                                                     OwnedBy(kNewDone, &win)}));
  EXPECT_EQ(Invalidated(), "11100") << "the face tree and the palette are not invalidated";
  EXPECT_FALSE(win.RotationViewWin->PrivateCopy.Valid);
  EXPECT_EQ(win.FileName, "/some/where.wox");
}

// The question is asked even when there is no current object to delete, so two boxes appear here
// as well.
TEST_F(FileCommandTest, NewObjectCreatesTheFirstObject) {
  services.boxAnswers = {IDYES};
  win.CmNewObject();
  EXPECT_TRUE(CurrentObject.Valid);
  EXPECT_EQ(services.boxes.size(), 2u);
}

// Anything but Yes changes nothing.
TEST_F(FileCommandTest, NewObjectAfterNoChangesNothing) {
  MakeObject({{1, 2, 3}}, {{1, 1, 1, 1}});
  win.CmRotationViewShow();
  ProcessPendingPaints();

  services.boxAnswers = {IDNO};
  win.CmNewObject();

  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{1, 2, 3}}));
  EXPECT_EQ(FacesOf(CurrentObject), (std::vector<Face>{{1, 1, 1, 1}}));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{OwnedBy(kNewQuestion, &win)});
  EXPECT_EQ(Invalidated(), "00000");
  EXPECT_TRUE(win.RotationViewWin->PrivateCopy.Valid);
}

// ---- "Открыть..." ----

struct OpenCase {
  const char* name;
  std::optional<std::string> content;  // nullopt: no such file
  // False means that the object made before the open, a single vertex at (5, 5, 5), must still be
  // there.
  bool loads;
  std::string boxText;  // "" for no box, "*" for a box whose wording the reader chooses
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenTest : public FileCommandTest, public testing::WithParamInterface<OpenCase> {};

// A failed open keeps the object the user was working on.
TEST_P(OpenTest, LoadsOrKeepsThePreviousObject) {
  const OpenCase& c = GetParam();
  const std::string path = PathOf("object.wox");
  // For the missing file nothing is written, but its path is still chosen in the dialog.
  if (c.content) WriteFile(path, *c.content);
  MakeObject({{5, 5, 5}}, {{1, 1, 1, 1}});
  ProcessPendingPaints();

  Open(path);

  ASSERT_EQ(services.fileDialogs.size(), 1u);
  EXPECT_EQ(services.fileDialogs[0].owner, &win);
  EXPECT_EQ(services.fileDialogs[0].kind, FileDialogKind::Open);
  EXPECT_EQ(services.fileDialogs[0].initial, "*.wox");
  // The chosen path is kept whether or not the file loads.
  EXPECT_EQ(win.FileName, path);
  EXPECT_TRUE(CurrentObject.Valid);
  if (c.loads) {
    EXPECT_EQ(VerticesOf(CurrentObject),
              (std::vector<Vertex>{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}));
    EXPECT_EQ(FacesOf(CurrentObject), (std::vector<Face>{{1, 2, 3, 4}}));
  } else {
    EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{5, 5, 5}}));
    EXPECT_EQ(FacesOf(CurrentObject), (std::vector<Face>{{1, 1, 1, 1}}));
  }
  if (c.boxText.empty()) {
    EXPECT_TRUE(services.boxes.empty());
  } else {
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].owner, nullptr);
    EXPECT_EQ(services.boxes[0].caption, "Error loading file");
    EXPECT_EQ(services.boxes[0].flags, 16u);
    if (c.boxText != "*") {
      EXPECT_EQ(services.boxes[0].text, c.boxText);
    }
  }
  // The same windows are marked after a failed open as after a successful one.
  EXPECT_EQ(Invalidated(), "11100");
}

// WrongMagic differs from the accepted header only in letter case. Damaged has a good header that
// promises one vertex but an x in place of a number, so reading fails part way and the half-read
// result must not replace the object.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenTest,
    testing::Values(OpenCase{"Square", kSquare, true, ""},
                    OpenCase{"Missing", std::nullopt, false, "File KWDR data not found"},
                    OpenCase{"WrongMagic", "kwdr\r\n0 0\r\n", false,
                             "File KWDR data has unknown format"},
                    OpenCase{"Damaged", "KWDR\r\n1 0\r\n1 x 2\r\n", false, "*"}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// Right after start-up there is no previous object: a failed open leaves an empty, valid
// one, which the next edit fills and a save writes.
TEST_F(FileCommandTest, FailedFirstOpenLeavesAValidEmptyObject) {
  // The case depends on starting without a valid object, so this stops the test if the fixture
  // ever provides one.
  ASSERT_FALSE(CurrentObject.Valid);
  Open(PathOf("missing.wox"));
  ASSERT_EQ(services.boxes.size(), 1u);
  ASSERT_TRUE(CurrentObject.Valid);
  EXPECT_EQ(CurrentObject.VertexCount, 0);
  EXPECT_EQ(CurrentObject.FaceCount, 0);
  CurrentObject.AddVertex(1, 2, 3);
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{1, 2, 3}}));
}

TEST_F(FileCommandTest, CancelledOpenKeepsEverythingButTheName) {
  MakeObject({{5, 5, 5}}, {});
  win.FileName = PathOf("before.wox");
  services.fileAnswers.push_back({IDCANCEL, ""});
  win.CmOpen();
  // Cancelling does not bring back the earlier path: before.wox is replaced by the pattern the
  // dialog started from.
  EXPECT_EQ(win.FileName, "*.wox");
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{5, 5, 5}}));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Invalidated(), "00000");
}

TEST_F(FileCommandTest, OpenDrawsIntoTheMainWindowAtOnce) {
  const std::string path = PathOf("square.wox");
  WriteFile(path, kSquare);
  // A blank surface at the start means that ink found later comes from the open. No pending paints
  // are run in between, so the command itself must draw.
  ASSERT_FALSE(HasInk(SurfaceImage(win)));
  Open(path);
  EXPECT_TRUE(HasInk(SurfaceImage(win))) << "drawn before any repaint";
}

TEST_F(FileCommandTest, FailedOpenLeavesTheDrawingAsItWas) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, {{1, 2, 3, 1}});
  win.CmRedraw();
  ProcessPendingPaints();
  const QImage before = SurfaceImage(win);
  // Without ink here the final comparison could pass on two blank images.
  ASSERT_TRUE(HasInk(before));

  Open(PathOf("missing.wox"));
  ProcessPendingPaints();
  EXPECT_EQ(SurfaceImage(win), before);
}

// The whole path is kept, however long.
TEST_F(FileCommandTest, LongPathsAreNeitherCutNorRefused) {
  QString deep = dir.path();
  // Each level adds 35 characters and its number: 12 * 35 + 14 digits = 434, so the path passes
  // 300 wherever the temporary folder lies, while each single name stays short.
  for (int i = 0; i < 12; ++i) deep += "/directory-with-a-rather-long-name-" + QString::number(i);
  ASSERT_TRUE(QDir().mkpath(deep));
  const std::string in = (deep + "/in.wox").toStdString();
  const std::string out = (deep + "/out.wox").toStdString();
  ASSERT_GT(in.size(), 300u);
  WriteFile(in, kSquare);

  Open(in);
  EXPECT_EQ(win.FileName, in);
  EXPECT_EQ(CurrentObject.VertexCount, 4);
  services.fileAnswers.push_back({IDOK, out});
  win.CmSave();
  // Loading and saving again gives back the same bytes.
  EXPECT_EQ(ReadFile(out), std::string(kSquare));
  EXPECT_TRUE(services.boxes.empty());
}

// ---- "Сохранить..." ----

TEST_F(FileCommandTest, SaveBeforeAnyObjectWritesNothing) {
  const std::string path = PathOf("nothing.wox");
  services.fileAnswers.push_back({IDOK, path});
  win.CmSave();
  ASSERT_EQ(services.fileDialogs.size(), 1u);
  EXPECT_EQ(services.fileDialogs[0].owner, &win);
  EXPECT_EQ(services.fileDialogs[0].kind, FileDialogKind::Save);
  // Nothing has been opened yet, so the dialog starts from an empty name.
  EXPECT_EQ(services.fileDialogs[0].initial, "");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(FileCommandTest, SaveAfterNewWritesElevenBytesAndRepaintsNothing) {
  services.boxAnswers = {IDYES};
  win.CmNewObject();
  // The new object has marked windows for repainting; clearing those marks lets the last check
  // speak for the save alone.
  ProcessPendingPaints();
  const std::string path = PathOf("empty.wox");
  services.fileAnswers.push_back({IDOK, path});
  win.CmSave();
  // Six bytes of header line and five of counts make the eleven.
  EXPECT_EQ(ReadFile(path), std::string("KWDR\r\n0 0\r\n"));
  EXPECT_EQ(services.boxes.size(), 2u) << "only the two boxes of the new object";
  EXPECT_EQ(Invalidated(), "00000");
}

TEST_F(FileCommandTest, CancelledSaveWritesNothing) {
  // An empty but valid object is needed, since a save without one writes nothing anyway and would
  // hide a cancel that is ignored.
  MakeObject({}, {});
  const std::string path = PathOf("kept.wox");
  WriteFile(path, kSquare);
  win.FileName = path;
  services.fileAnswers.push_back({IDCANCEL, ""});
  win.CmSave();
  EXPECT_EQ(ReadFile(path), std::string(kSquare));
  // Unlike a cancelled open, a cancelled save keeps the name.
  EXPECT_EQ(win.FileName, path);
}

TEST_F(FileCommandTest, SaveDialogStartsFromThePatternOrTheOpenedPath) {
  services.fileAnswers.push_back({IDCANCEL, ""});
  win.CmOpen();
  win.CmSave();

  const std::string path = PathOf("square.wox");
  WriteFile(path, kSquare);
  Open(path);
  win.CmSave();

  // The order is open, save, open, save, so entries 1 and 3 are the save dialogs.
  ASSERT_EQ(services.fileDialogs.size(), 4u);
  EXPECT_EQ(services.fileDialogs[1].kind, FileDialogKind::Save);
  EXPECT_EQ(services.fileDialogs[1].initial, "*.wox");
  EXPECT_EQ(services.fileDialogs[3].kind, FileDialogKind::Save);
  EXPECT_EQ(services.fileDialogs[3].initial, path);
}

// A save that cannot be done is reported and leaves the folder as it was: what was at the
// name stays, and no partial file is left beside it.
TEST_F(FileCommandTest, FailedSaveIsReportedAndLeavesTheFolderAsItWas) {
  const std::string kept = PathOf("taken.wox/inside.wox");
  // A folder takes the name of the save target, and the file inside shows whether the failed save
  // disturbed it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.wox"));
  WriteFile(kept, kSquare);
  MakeObject({{1, 2, 3}}, {});
  // Two ways to fail: the parent folder does not exist, or the name belongs to a folder.
  for (const std::string& path : {PathOf("no-such-folder/object.wox"), PathOf("taken.wox")}) {
    SCOPED_TRACE(path);
    // Boxes pile up across the rounds, so they are cleared for the count of one to hold in both.
    services.boxes.clear();
    services.fileAnswers.push_back({IDOK, path});
    win.CmSave();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Error saving file");
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would also be
    // seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"taken.wox"});
    EXPECT_EQ(ReadFile(kept), std::string(kSquare));
  }
}

}  // namespace
