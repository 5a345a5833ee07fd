/*
 * Runs whole exports through RunExport and checks the exit status, the message and the bytes left
 * on disk. RunExport takes the PNG renderer as a parameter, so FakePng can record the object and
 * view handed to it and answer with fixed bytes or a failure. The fixture is built anew for each
 * test, which therefore starts with its own ScratchDir and a call count of zero.
 */
#include "tools/export/export_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "export_test_util.h"
#include "model/wire_object.h"

namespace {

// Stands in for the PNG output: records what it was asked to draw.
struct FakePng {
  int calls = 0;
  // Starts at -1 so that a renderer that was not called cannot be mistaken for one given an object
  // without vertices.
  int vertexCount = -1;
  double x2 = 0;  // X of vertex 2 as drawn
  ViewChoice view;
  bool fit = false;
  RasterResult answer{true, "PNG bytes", {}};

  // The callable keeps a pointer to this FakePng, which must outlive it and stay in place. It
  // reads answer when it is called, so a test may change the answer beforehand.
  PngRenderer Renderer() {
    return [this](const WireObject& object, const ViewChoice& v, bool f) {
      ++calls;
      vertexCount = object.VertexCount;
      double y = 0, z = 0;
      object.GetVertex(2, x2, y, z);
      view = v;
      fit = f;
      return answer;
    };
  }
};

class ExportRun : public ::testing::Test {
 protected:
  ExportOutcome Run(std::vector<std::string> args) { return RunExport(args, png.Renderer()); }
  ScratchDir dir;
  FakePng png;
  const std::string square = TestData("square.wox");
};

TEST_F(ExportRun, DrawsTheMainViewOfTheSquareAsSvg) {
  const ExportOutcome outcome = Run({square, dir / "square.svg"});
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_EQ(outcome.err, "");
  const std::string pen = " stroke=\"#000000\" stroke-width=\"1\" transform=\"translate(0.5 0.5)\"/>\n";
  // The corners at 320 -+ 86.6 appear as 233 and 406: the fraction is cut off, not rounded. The
  // four lines follow the face's vertices 1, 2, 3, 4 and back to 1.
  EXPECT_EQ(ReadBytes(dir / "square.svg"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" "
            "height=\"480\" viewBox=\"0 0 640 480\" shape-rendering=\"crispEdges\">\n"
            "<rect width=\"640\" height=\"480\" fill=\"#ffffff\"/>\n"
            "<line x1=\"320\" y1=\"240\" x2=\"233\" y2=\"290\"" + pen +
            "<line x1=\"233\" y1=\"290\" x2=\"320\" y2=\"340\"" + pen +
            "<line x1=\"320\" y1=\"340\" x2=\"406\" y2=\"290\"" + pen +
            "<line x1=\"406\" y1=\"290\" x2=\"320\" y2=\"240\"" + pen +
            "</svg>\n");
  EXPECT_EQ(png.calls, 0);
}

TEST_F(ExportRun, SavesTheTurnedObjectAsAnObjectFile) {
  struct Case {
    std::string steps;
    std::string bytes;
  };
  // Each letter turns by 0.1 radian, in the order written, and these files hold the coordinates
  // with the fraction cut off. With "zzz" vertex 2 goes from (100, 0, 0) to 100 cos 0.3 = 95.5 and
  // 100 sin 0.3 = 29.6, written 95 29. With "xz" vertex 3 ends at Z -9.98, written -9; turning
  // about z first would give -10.93, written -10.
  const std::vector<Case> cases = {
      {"xz", "KWDR\r\n4 1\r\n0 0 0\r\n99 9 0\r\n89 108 -9\r\n-9 99 -9\r\n1 2 3 4\r\n"},
      {"zzz", "KWDR\r\n4 1\r\n0 0 0\r\n95 29 0\r\n65 125 0\r\n-29 95 0\r\n1 2 3 4\r\n"},
      {"y", "KWDR\r\n4 1\r\n0 0 0\r\n99 0 -9\r\n99 100 -9\r\n0 100 0\r\n1 2 3 4\r\n"},
  };
  for (const Case& c : cases) {
    const std::string out = dir / ("turned-" + c.steps + ".wox");
    const ExportOutcome outcome = Run({"--rotate", c.steps, square, out});
    EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
    EXPECT_EQ(ReadBytes(out), c.bytes) << c.steps;
  }
  // Without --rotate the copy is the file as the writer writes it.
  ASSERT_EQ(Run({square, dir / "copy.wox"}).status, kExitOk);
  // This holds only while square.wox itself is kept exactly in the writer's format, line ends
  // included.
  EXPECT_EQ(ReadBytes(dir / "copy.wox"), ReadBytes(square));
}

TEST_F(ExportRun, HandsTheTurnedObjectAndTheViewToThePngOutput) {
  const ExportOutcome outcome =
      Run({"--view", "face:3", "--fit", "--rotate", "z", square, dir / "a.png"});
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_EQ(png.calls, 1);
  EXPECT_EQ(png.vertexCount, 4);
  // 100 cos 0.1, with its fraction: the renderer gets the turned object in memory, not one rounded
  // by a save.
  EXPECT_NEAR(png.x2, 99.50041653, 1e-8);
  EXPECT_EQ(png.view.kind, ViewKind::Face);
  // The square has a single face, yet the number 3 reaches the renderer as it was given.
  EXPECT_EQ(png.view.face, 3);
  EXPECT_TRUE(png.fit);
  EXPECT_EQ(ReadBytes(dir / "a.png"), "PNG bytes");
}

// Every failure is one line "voxtrel-export: PATH: what is wrong".
TEST_F(ExportRun, ALoadFailureNamesTheInputAndWritesNothing) {
  // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo((dir / "fifo.wox").c_str(), 0600), 0);
  struct Case {
    std::string input;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {dir / "absent.wox", "No such file or directory"},
      {dir.path(), "Is a directory"},
      {dir / "fifo.wox", "Not a regular file"},  // never waited on
      {"/dev/null", "Not a regular file"},
      {TestData("wrong-magic.wox"), "File KWDR data has unknown format"},
  };
  for (const Case& c : cases) {
    // Every output kind is tried, since a failed load must end the run before any of the writers
    // or the renderer starts.
    for (const char* out : {"o.svg", "o.png", "o.dxf", "o.wox"}) {
      const ExportOutcome outcome = Run({c.input, dir / out});
      EXPECT_EQ(outcome.status, kExitLoadFailed) << out;
      EXPECT_EQ(outcome.err, "voxtrel-export: " + c.input + ": " + c.problem + "\n") << out;
    }
  }
  // The FIFO made above is the only entry left, so no output file was created.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"fifo.wox"});
  EXPECT_EQ(png.calls, 0);
}

TEST_F(ExportRun, AMessageStaysOneLineWhateverThePathHolds) {
  // The line break in the name is shown as "?" in the message, while the file is still looked up
  // under its real name.
  const std::string input = dir / "two\nlines.wox";
  const ExportOutcome outcome = Run({input, dir / "o.svg"});
  EXPECT_EQ(outcome.status, kExitLoadFailed);
  EXPECT_EQ(outcome.err,
            "voxtrel-export: " + (dir / "two?lines.wox") + ": No such file or directory\n");
}

// Turning a coordinate near the largest double overflows; the copy would not read back.
TEST_F(ExportRun, ATurnThatOverflowsIsNotSavedAsAnObjectFile) {
  const std::string out = dir / "turned.wox";
  const ExportOutcome outcome = Run({"--rotate", "y", TestData("huge.wox"), out});
  // The input loaded well, so this counts as a failed write and the message names the output path.
  EXPECT_EQ(outcome.status, kExitWriteFailed);
  EXPECT_EQ(outcome.err, "voxtrel-export: " + out +
                             ": vertex 2 has a coordinate that is not a finite number after "
                             "--rotate\n");
  EXPECT_TRUE(dir.Names().empty());
  // Unturned, the same object is saved and reads back the same.
  ASSERT_EQ(Run({TestData("huge.wox"), out}).status, kExitOk);
  EXPECT_EQ(ReadBytes(out), ReadBytes(TestData("huge.wox")));
}

TEST_F(ExportRun, AUsageErrorIsOneLineAndTouchesNoFile) {
  const std::vector<std::vector<std::string>> cases = {
      {square},
      {square, dir / "o.jpg"},
      {"--frob", square, dir / "o.svg"},
      {"--view", "face:x", square, dir / "o.svg"},
      {"--rotate", "xq", square, dir / "o.wox"},
  };
  for (const auto& args : cases) {
    const ExportOutcome outcome = Run(args);
    EXPECT_EQ(outcome.status, kExitUsage);
    ASSERT_FALSE(outcome.err.empty());
    // The first line break is also the last character, which proves that there is exactly one
    // line.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_NE(outcome.err.find(std::string(UsageLine())), std::string::npos) << outcome.err;
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(ExportRun, AnOutputThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  const std::string missing = dir / "missing";
  for (const char* out : {"/o.svg", "/o.dxf", "/o.png", "/o.wox"}) {
    const ExportOutcome outcome = Run({square, missing + out});
    EXPECT_EQ(outcome.status, kExitWriteFailed) << out;
    EXPECT_EQ(outcome.err, "voxtrel-export: " + missing + out + ": No such file or directory\n");
  }
  // A refusal by the renderer is reported like a failed write: its text becomes the message, and
  // no empty big.png stays behind.
  png.answer = RasterResult{false, {}, "too large"};
  const ExportOutcome outcome = Run({square, dir / "big.png"});
  EXPECT_EQ(outcome.status, kExitWriteFailed);
  EXPECT_EQ(outcome.err, "voxtrel-export: " + (dir / "big.png") + ": too large\n");
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(ExportRun, HelpGoesToStandardOutput) {
  const ExportOutcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_TRUE(outcome.out.starts_with(std::string(UsageLine()) + "\n")) << outcome.out;
  // The blank after the extension matters: without it ".stl" would also be found in the entry for
  // ".stlb".
  for (const char* extension : {".svg", ".png", ".dxf", ".wox", ".obj", ".stl", ".stlb", ".ply",
                                ".gltf", ".glb", ".dae", ".3mf", ".x3d"})
    EXPECT_NE(outcome.out.find(std::string("  ") + extension + " "), std::string::npos)
        << extension;
  EXPECT_EQ(outcome.err, "");
}

}  // namespace
