// The file named on the editor's command line, opened once the windows are up.
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "cmd_fixture.h"
#include "ui/command_line.h"

namespace {

// The second line gives the counts, here four vertices and one face; the vertex rows follow, then
// the face rows, whose corners are numbered from 1.
const char kSquare[] = "KWDR\r\n4 1\r\n0 0 0\r\n100 0 0\r\n100 100 0\r\n0 100 0\r\n1 2 3 4\r\n";
const char kTriangle[] = "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n";

class OpenFileTest : public CommandTest {
 protected:
  // Binary mode keeps "\r\n" and "\n" exactly as given on every platform. The stream is a
  // temporary, so it is flushed and closed at the end of its statement, and the file is complete
  // before the caller gets the path.
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = QDir(dir.path()).filePath(name).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Each test gets a new fixture and so its own directory, which goes with its files when the
  // fixture is destroyed.
  QTemporaryDir dir;
};

// An object file is known by its first line, whatever its name; any other file goes through
// the import dialog, here confirmed at scale 1 without centring.
TEST_F(OpenFileTest, LoadsAnObjectFileAndImportsAnyOther) {
  struct Case {
    const char* name;
    const char* bytes;
    bool objectFile;
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
  };
  const std::vector<Vertex> square = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  // The same bytes under three names show that the extension does not decide. The imported
  // triangle has three corners, but a face holds four, so the last is repeated: "f 1 2 3" becomes
  // {1, 2, 3, 3}.
  const std::vector<Case> cases = {
      {"square.wox", kSquare, true, square, {{1, 2, 3, 4}}},
      {"square", kSquare, true, square, {{1, 2, 3, 4}}},
      {"square.txt", kSquare, true, square, {{1, 2, 3, 4}}},
      {"triangle.obj", kTriangle, false, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{1, 2, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window and one set of services. Without this reset, the object, name or
    // dialog left by one case could satisfy the checks of the next.
    CurrentObject = WireObject{};
    win.FileName.clear();
    services.dialogs.clear();
    const std::string path = Write(c.name, c.bytes);
    // The answer has to be waiting before OpenFile runs, because the dialog is confirmed inside
    // that call.
    if (!c.objectFile) Answer({{105, "1"}, {106, "0"}});
    win.OpenFile(path);
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(VerticesOf(CurrentObject), c.vertices);
    EXPECT_EQ(FacesOf(CurrentObject), c.faces);
    EXPECT_EQ(Invalidated(), "11100");
    EXPECT_EQ(services.dialogs.size(), c.objectFile ? 0u : 1u);
    // Saving starts from an object file's own name, never from an imported file's.
    EXPECT_EQ(win.FileName, c.objectFile ? path : "");
    // Works off the paints this case asked for, so that the next case's Invalidated() reports its
    // own.
    ProcessPendingPaints();
  }
  // The path came with the call, so no file had to be chosen. The list is not cleared in the loop,
  // so this one check covers all the cases.
  EXPECT_TRUE(services.fileDialogs.empty());
}

TEST_F(OpenFileTest, AFailureShowsTheOpenBoxesAndLeavesAnEmptyObject) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no such file
    std::string text;
  };
  // The import messages quote the full path, which is known only once the temporary directory
  // exists; the object file messages quote none.
  const std::string missingObj = QDir(dir.path()).filePath("missing.obj").toStdString();
  const std::string garbage = QDir(dir.path()).filePath("garbage.stl").toStdString();
  const std::vector<Case> cases = {
      {"missing.wox", nullptr, "File KWDR data not found"},
      {"wrong.wox", "kwdr\r\n", "File KWDR data has unknown format"},
      {"missing.obj", nullptr, "Не удаётся импортировать «" + missingObj + "»: No such file or directory"},
      {"garbage.stl", "", "Не удаётся импортировать «" + garbage + "»: File is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentObject = WireObject{};  // as right after start-up
    services.boxes.clear();
    // A null pointer means that only the path is formed. An empty string is not null: garbage.stl
    // is really written, with no bytes, and so gets "File is empty" instead of the missing file's
    // message.
    const std::string path = c.bytes ? Write(c.name, c.bytes)
                                     : QDir(dir.path()).filePath(c.name).toStdString();
    win.OpenFile(path);
    // An assertion, since the next line reads the first box and must not run on an empty list.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0], (BoxRecord{nullptr, c.text, "Error loading file", 16}));
    EXPECT_TRUE(CurrentObject.Valid);
    EXPECT_EQ(CurrentObject.VertexCount, 0);
    EXPECT_EQ(CurrentObject.FaceCount, 0);
    ProcessPendingPaints();
  }
}

TEST(EditorArgs, TakesNothingOrOneFile) {
  using Status = EditorArgs::Status;
  struct Case {
    std::vector<std::string> args;
    Status status;
    std::optional<std::string> file;
  };
  // The arguments are judged from left to right and the first deciding one wins: "-h" before
  // "--bogus" gives Help, while "--bogus" before "--version" gives Usage. After "--" even "--help"
  // is a file name, and a lone "-" is one anywhere. A second file gives Usage, also across a "--".
  const std::vector<Case> cases = {
      {{}, Status::Start, std::nullopt},
      {{"part.stl"}, Status::Start, "part.stl"},
      {{"--", "-odd.wox"}, Status::Start, "-odd.wox"},
      {{"-"}, Status::Start, "-"},
      {{"a.wox", "b.wox"}, Status::Usage, std::nullopt},
      {{"--bogus"}, Status::Usage, std::nullopt},
      {{"-x", "a.wox"}, Status::Usage, std::nullopt},
      {{"a.wox", "--", "b.wox"}, Status::Usage, std::nullopt},
      {{"--help"}, Status::Help, std::nullopt},
      {{"-h", "--bogus"}, Status::Help, std::nullopt},
      {{"a.wox", "--version"}, Status::Version, std::nullopt},
      {{"--bogus", "--version"}, Status::Usage, std::nullopt},
      {{"--", "--help"}, Status::Start, "--help"},
      {{"--help=1"}, Status::Usage, std::nullopt},
  };
  for (const Case& c : cases) {
    const EditorArgs parsed = ParseEditorArgs(c.args);
    // Brackets show where each argument begins and ends in a failure message: the row with "--"
    // and "--help" reads [--][--help].
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "]";
    EXPECT_EQ(parsed.status, c.status) << line;
    EXPECT_EQ(parsed.file, c.file) << line;
    // The problem text is filled exactly when the status is Usage; both sides are booleans, so a
    // text with any other status fails too.
    EXPECT_EQ(parsed.problem.empty(), c.status != Status::Usage) << line;
  }
}

}  // namespace
