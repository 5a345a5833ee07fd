// voxtrel-export with the 3D formats on either side: round trips through them, imports,
// refused inputs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "export_test_util.h"
#include "file/object_file.h"
#include "model/wire_object.h"
#include "support/mesh_checks.h"
#include "support/model_checks.h"
#include "tools/export/export_run.h"

namespace {

// The picture callback is a stub with fixed bytes, so these tests render no real PNG. Meshes go
// through the real ExportMesh, and the exporter runs in this process, with its status and messages
// returned for checking.
ExportOutcome Exporter(std::vector<std::string> args) {
  return RunExport(
      args,
      [](const WireObject&, const ViewChoice&, bool) {
        return RasterResult{true, "PNG bytes", {}};
      },
      {}, ExportMesh);
}

WireObject Load(const std::string& path) {
  WireObject o;
  o.Create();
  EXPECT_TRUE(LoadObjectFile(o, path)) << path;
  return o;
}

// 1300 vertices and 1300 faces: a torus of 130 rings of 10, in whole numbers, its vertices
// numbered in the order the faces first name them (as a mesh reader numbers them). Each face
// is a quad between two rings facing outward, or half of it as a triangle.
void MakeFullTorus(WireObject& o, bool triangles) {
  o.Release();
  o.Create();
  std::map<std::pair<int, int>, std::uint16_t> numbers;
  auto number = [&](int ring, int step) {
    ring %= 130;
    step %= 10;
    const auto [it, added] = numbers.try_emplace({ring, step}, numbers.size() + 1);
    if (added) {
      const double a = 2 * M_PI * ring / 130, b = 2 * M_PI * step / 10;
      const double r = 2000 + 200 * std::cos(b);
      o.AddVertex(std::round(r * std::cos(a)), std::round(r * std::sin(a)),
                  std::round(200 * std::sin(b)));
    }
    return it->second;
  };
  for (int ring = 0; ring < 130; ++ring)
    for (int step = 0; step < 10; ++step) {
      const std::uint16_t a = number(ring, step), b = number(ring + 1, step),
                          c = number(ring + 1, step + 1);
      o.AddFace(a, b, c, triangles ? c : number(ring, step + 1));
    }
}

using Point = std::tuple<double, double, double>;
using Segment = std::pair<Point, Point>;

Point At(const WireObject& o, std::uint16_t n) {
  // Faces name vertices from 1 while the table starts at 0, so n must lie between 1 and
  // VertexCount.
  const Vertex& v = o.Vertices[n - 1];
  return {v.X, v.Y, v.Z};
}

void AddSegment(std::set<Segment>& set, const Point& a, const Point& b) {
  // The repeated corner of a triangle gives a side of no length, which is dropped. Sorting the end
  // points makes an edge that two faces run through in opposite directions count once.
  if (a != b) set.insert(std::minmax(a, b));
}

// The segments the faces draw, by their end points.
std::set<Segment> Outline(const WireObject& o, bool withDiagonals) {
  std::set<Segment> segments;
  for (const Face& f : FacesOf(o)) {
    const Point p[] = {At(o, f.V1), At(o, f.V2), At(o, f.V3), At(o, f.V4)};
    for (int i = 0; i < 4; ++i) AddSegment(segments, p[i], p[(i + 1) % 4]);
    // The diagonal from the first to the third corner is the one along which a quad 1, 2, 3, 4
    // splits into 1, 2, 3 and 1, 3, 4. In a triangle that line is already a side.
    if (withDiagonals && f.V3 != f.V4) AddSegment(segments, p[0], p[2]);
  }
  return segments;
}

// Whether `back` has the faces of `original` in their order and at the same positions, each as
// typed or reversed from its first corner (as a mesh is written, turned one way).
testing::AssertionResult SameFacesEitherWay(const WireObject& back, const WireObject& original) {
  if (back.FaceCount != original.FaceCount)
    return testing::AssertionFailure() << back.FaceCount << " faces, not " << original.FaceCount;
  for (int n = 0; n < original.FaceCount; ++n) {
    const Face f = back.Faces[n], g = original.Faces[n], r = ReversedFace(g);
    const std::vector<Point> got{At(back, f.V1), At(back, f.V2), At(back, f.V3), At(back, f.V4)};
    if (got != std::vector<Point>{At(original, g.V1), At(original, g.V2), At(original, g.V3),
                                  At(original, g.V4)} &&
        got != std::vector<Point>{At(original, r.V1), At(original, r.V2), At(original, r.V3),
                                  At(original, r.V4)})
      return testing::AssertionFailure() << "face " << n + 1 << " differs";
  }
  return testing::AssertionSuccess();
}

// Whether the faces name the vertices first in the order 1, 2, 3, ..., as mesh writers and
// readers number them.
bool InFirstUseOrder(const WireObject& o) {
  // The lowest number not yet named. After a face 1, 2, 3, 4 it is 5, so naming 2 again is fine,
  // but naming 6 before 5 ends the check with false.
  int next = 1;
  for (const Face& f : FacesOf(o))
    for (const int v : {f.V1, f.V2, f.V3, f.V4})
      if (v == next) ++next;
      else if (v > next) return false;
  // A vertex that no face names also gives false, since next then stops short of the count plus
  // one.
  return next == o.VertexCount + 1;
}

// Vertices at one position merge in the set, so a size below VertexCount means that some coincide.
std::set<Point> PointsOf(const WireObject& o) {
  std::set<Point> points;
  for (std::uint16_t n = 1; n <= o.VertexCount; ++n) points.insert(At(o, n));
  return points;
}

class MeshRun : public ::testing::Test {
 protected:
  // The examples and the full torus, as object files.
  std::vector<std::string> Objects() {
    std::vector<std::string> paths;
    for (const char* name : {"cube.wox", "l-bracket.wox", "stepped-block.wox"})
      paths.push_back(std::string(VOXTREL_EXAMPLES) + "/" + name);
    for (const bool triangles : {false, true}) {
      WireObject full;
      MakeFullTorus(full, triangles);
      EXPECT_EQ(PointsOf(full).size(), 1300u);
      EXPECT_EQ(full.FaceCount, 1300);
      const std::string path = inputs / (triangles ? "full-triangles.wox" : "full-quads.wox");
      EXPECT_TRUE(SaveObjectFile(full, path));
      paths.push_back(path);
    }
    return paths;
  }
  // INPUT -> `extension` -> .wox, read back, with `importOptions` for the second run.
  WireObject RoundTrip(const std::string& input, const std::string& extension,
                       std::vector<std::string> importOptions = {}) {
    const std::string mesh = dir / ("mesh." + extension), back = dir / "back.wox";
    const ExportOutcome out = Exporter({input, mesh});
    EXPECT_EQ(out.status, kExitOk) << out.err;
    EXPECT_EQ(out.err, "");
    importOptions.insert(importOptions.end(), {mesh, back});
    const ExportOutcome in = Exporter(importOptions);
    EXPECT_EQ(in.status, kExitOk) << in.err;
    return Load(back);
  }
  ScratchDir dir, inputs;
};

// Vertices come back numbered in the order the faces first name them; an object numbered so
// whose faces face outward comes back slot for slot, and the faces of any other come back as
// typed or reversed.
TEST_F(MeshRun, ObjAndPlyGiveBackTheSameVerticesAndFaces) {
  int inOrder = 0;
  for (const std::string& input : Objects()) {
    const WireObject original = Load(input);
    for (const char* extension : {"obj", "ply"}) {
      SCOPED_TRACE(input + " via " + extension);
      const WireObject back = RoundTrip(input, extension);
      EXPECT_EQ(back.VertexCount, original.VertexCount);
      EXPECT_EQ(PointsOf(back), PointsOf(original));
      EXPECT_TRUE(SameFacesEitherWay(back, original));
      const FaceTurn turn = TurnOf(original);
      if (InFirstUseOrder(original) && turn.sameWay == 0 &&
          (turn.open > 0 || turn.volume > 0)) {
        ++inOrder;
        EXPECT_EQ(VerticesOf(back), VerticesOf(original));
        EXPECT_EQ(FacesOf(back), FacesOf(original));
      }
    }
  }
  EXPECT_EQ(inOrder, 4);  // both full tori, through both formats
}

// The examples whose faces meet a corner inside an edge (the L-bracket's and the stepped
// block's side faces), with the volume they enclose: as triangles they are written joined at
// those corners, so they come back closed, edge to edge, and facing outward.
const std::map<std::string, double> kJoinedVolumes = {{"l-bracket.wox", 560000},
                                                      {"stepped-block.wox", 1500000}};

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

void ExpectClosedWithVolume(const WireObject& back, double volume) {
  const FaceTurn turn = TurnOf(back);
  EXPECT_EQ(turn.open, 0);
  EXPECT_EQ(turn.sameWay, 0);
  EXPECT_NEAR(turn.volume, volume, 1e-6 * volume);
}

// A quad becomes two triangles, so the full object of quads would come back with 2600 faces:
// that is refused, and the full object of triangles stands in for it.
TEST_F(MeshRun, StlGivesBackTheSameVertexSetAndOutlinePlusEachQuadsDiagonal) {
  for (const std::string& input : Objects()) {
    SCOPED_TRACE(input);
    const WireObject original = Load(input);
    if (const auto joined = kJoinedVolumes.find(NameOf(input)); joined != kJoinedVolumes.end()) {
      const WireObject back = RoundTrip(input, "stl", {"--triangles"});
      EXPECT_EQ(PointsOf(back), PointsOf(original));
      ExpectClosedWithVolume(back, joined->second);
      continue;
    }
    if (input.ends_with("full-quads.wox")) {
      const std::string stl = dir / "full.stl";
      ASSERT_EQ(Exporter({input, stl}).status, kExitOk);
      const ExportOutcome in = Exporter({"--triangles", stl, dir / "back.wox"});
      EXPECT_EQ(in.status, kExitLoadFailed);
      EXPECT_NE(in.err.find("1300 vertices and 2600 faces"), std::string::npos) << in.err;
      EXPECT_NE(in.err.find("--simplify"), std::string::npos) << in.err;
      continue;
    }
    const WireObject back = RoundTrip(input, "stl", {"--triangles"});
    EXPECT_EQ(PointsOf(back), PointsOf(original));
    EXPECT_EQ(Outline(back, false), Outline(original, true));
    const std::vector<Face> faces = FacesOf(back);
    EXPECT_EQ(faces.size(), Outline(original, true).size() - Outline(original, false).size() +
                                FacesOf(original).size());
    EXPECT_TRUE(std::all_of(faces.begin(), faces.end(), [](const Face& f) { return f.V3 == f.V4; }));
  }
}

TEST_F(MeshRun, ImportsScalesAndCentresAnyInput) {
  const std::string stl = dir / "cube.stl", wox = dir / "cube.wox";
  ASSERT_EQ(Exporter({std::string(VOXTREL_EXAMPLES) + "/cube.wox", stl}).status, kExitOk);
  // An object file named without an extension is known by its first line.
  const std::string bare = inputs / "cube";
  WriteBytes(bare, ReadBytes(std::string(VOXTREL_EXAMPLES) + "/cube.wox"));
  struct Case {
    std::vector<std::string> options;
    std::string input;
    Vertex first, last;
  };
  const std::vector<Case> cases = {
      {{}, stl, {0, 0, 0}, {0, 100, 100}},
      {{"--scale", "2.5"}, stl, {0, 0, 0}, {0, 250, 250}},
      {{"--center"}, stl, {-50, -50, -50}, {-50, 50, 50}},
      {{"--scale", "0.5", "--center"}, std::string(VOXTREL_EXAMPLES) + "/cube.wox",
       {-25, -25, -25}, {-25, 25, 25}},
      {{"--scale", "0.5", "--center"}, bare, {-25, -25, -25}, {-25, 25, 25}},
      // Side 100 draws 173 x 200 pixels; fitted into 600 x 440, 2.2 times as large.
      {{"--scale", "fit", "--center"}, stl, {-110, -110, -110}, {-110, 110, 110}},
      {{"--scale", "fit"}, bare, {0, 0, 0}, {0, 220, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.size());
    std::vector<std::string> args = c.options;
    args.push_back(c.input);
    args.push_back(wox);
    const ExportOutcome outcome = Exporter(args);
    ASSERT_EQ(outcome.status, kExitOk) << outcome.err;
    const WireObject o = Load(wox);
    ASSERT_EQ(o.VertexCount, 8);
    EXPECT_EQ(o.Vertices[0], c.first);
    EXPECT_EQ(o.Vertices[7], c.last);
  }
  // A picture of an imported file, as the vertex tree draws it.
  const ExportOutcome svg = Exporter({"--view", "vertices", stl, dir / "cube.svg"});
  EXPECT_EQ(svg.status, kExitOk) << svg.err;
  EXPECT_NE(ReadBytes(dir / "cube.svg").find("<svg"), std::string::npos);
}

TEST_F(MeshRun, RefusesBadInputWithItsReasonAndWritesNothing) {
  WriteBytes(inputs / "empty.stl", "");
  WriteBytes(inputs / "truncated.stl", "solid cube\n  facet normal 0 0 1\n    outer loop\n"
                                       "      vertex 0 0 0\n      vertex 10");
  WriteBytes(inputs / "garbage.obj", "this is no model\n{{{ 12 zz\n");
  std::filesystem::create_directory(inputs / "folder.obj");
  // Opening a pipe for plain reading waits until something writes to it, and nothing here does.
  // The exporter has to refuse it without waiting, or the test would hang.
  ASSERT_EQ(mkfifo((inputs / "fifo.ply").c_str(), 0600), 0);
  for (const char* name : {"empty.stl", "truncated.stl", "garbage.obj", "folder.obj", "fifo.ply"}) {
    for (const char* out : {"o.wox", "o.svg", "o.obj", "o.glb"}) {
      SCOPED_TRACE(std::string(name) + " -> " + out);
      const ExportOutcome outcome = Exporter({inputs / name, dir / out});
      EXPECT_EQ(outcome.status, kExitLoadFailed);
      const std::string head = "voxtrel-export: " + (inputs / name) + ": ";
      EXPECT_TRUE(outcome.err.starts_with(head)) << outcome.err;
      // The message must be longer than its head and a newline, so a reason has to follow; the
      // next check keeps it to one line.
      EXPECT_GT(outcome.err.size(), head.size() + 1);
      EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(MeshRun, SaysHowManyFacesWereLeftOut) {
  WireObject o;
  MakeSquare(o);
  o.AddFace(1, 2, 3, 9);
  o.AddFace(0, 1, 2, 3);
  o.AddFace(2, 2, 3, 3);
  ASSERT_TRUE(SaveObjectFile(o, inputs / "faulty.wox"));
  const std::string out = dir / "faulty.stl";
  const ExportOutcome outcome = Exporter({inputs / "faulty.wox", out});
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_EQ(outcome.err,
            "voxtrel-export: " + out + ": 2 faces left out: they name a vertex that does not exist\n"
            "voxtrel-export: " + out + ": 1 faces left out: they have fewer than three distinct "
            "corners\n");
  ASSERT_EQ(Exporter({"--triangles", out, dir / "back.wox"}).status, kExitOk);
  EXPECT_EQ(FacesOf(Load(dir / "back.wox")), (std::vector<Face>{{1, 2, 3, 3}, {1, 3, 4, 4}}));
  ASSERT_EQ(Exporter({out, dir / "back.wox"}).status, kExitOk);
  EXPECT_EQ(FacesOf(Load(dir / "back.wox")), (std::vector<Face>{{1, 2, 3, 4}}));
}

// Without --triangles the halves of each flat quad are joined again: the faces come back
// (those joined at a corner inside an edge come back closed instead).
TEST_F(MeshRun, StlGivesBackTheSameFaces) {
  for (const std::string& input : Objects()) {
    if (input.ends_with("full-triangles.wox")) continue;  // its pairs are not flat
    SCOPED_TRACE(input);
    const WireObject original = Load(input);
    const auto joined = kJoinedVolumes.find(NameOf(input));
    for (const char* extension : {"stl", "stlb"}) {
      const WireObject back = RoundTrip(input, extension);
      EXPECT_EQ(PointsOf(back), PointsOf(original));
      if (joined == kJoinedVolumes.end())
        EXPECT_TRUE(SameFacesEitherWay(back, original));
      else
        ExpectClosedWithVolume(back, joined->second);
    }
  }
}

// --up names the input's up axis: a Z-up STL read as Y-up is turned, (x, y, z) to (x, -z, y); a
// glTF read as Z-up is not.
TEST_F(MeshRun, UpNamesTheInputsUpAxis) {
  const std::string cube = std::string(VOXTREL_EXAMPLES) + "/l-bracket.wox";
  const WireObject original = Load(cube);
  std::set<Point> turned, lying;
  for (const Vertex& v : VerticesOf(original)) {
    turned.insert({v.X, v.Z == 0 ? 0 : -v.Z, v.Y});
    lying.insert({v.X, v.Z, v.Y == 0 ? 0 : -v.Y});
  }
  struct Case {
    std::string mesh;
    std::vector<std::string> options;
    std::set<Point> points;
  };
  const std::vector<Case> cases = {
      {"l.stl", {}, PointsOf(original)},
      {"l.stl", {"--up", "y"}, turned},
      {"l.gltf", {}, PointsOf(original)},
      {"l.gltf", {"--up=z"}, lying},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh + (c.options.empty() ? "" : " " + c.options.back()));
    ASSERT_EQ(Exporter({cube, dir / c.mesh}).status, kExitOk);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {dir / c.mesh, dir / "back.wox"});
    const ExportOutcome in = Exporter(args);
    ASSERT_EQ(in.status, kExitOk) << in.err;
    EXPECT_EQ(PointsOf(Load(dir / "back.wox")), c.points);
  }
}

// A model too large for an object is refused, naming --simplify, and fits with it; the
// counts before and after and the deviation are reported.
TEST_F(MeshRun, SimplifyMakesATooLargeModelFit) {
  // 2600 triangles as STL, kept as triangles.
  WireObject full;
  MakeFullTorus(full, false);
  const std::string stl = dir / "full.stl", wox = dir / "light.wox";
  ASSERT_TRUE(SaveObjectFile(full, inputs / "full.wox"));
  ASSERT_EQ(Exporter({inputs / "full.wox", stl}).status, kExitOk);
  const ExportOutcome refused = Exporter({"--triangles", stl, wox});
  EXPECT_EQ(refused.status, kExitLoadFailed);
  EXPECT_NE(refused.err.find("--simplify"), std::string::npos) << refused.err;
  const ExportOutcome done = Exporter({"--triangles", "--simplify", stl, wox});
  ASSERT_EQ(done.status, kExitOk) << done.err;
  EXPECT_NE(done.err.find(": simplified from "), std::string::npos) << done.err;
  EXPECT_NE(done.err.find("% of its size"), std::string::npos) << done.err;
  const WireObject light = Load(wox);
  EXPECT_GT(light.FaceCount, 1000);
  EXPECT_LE(light.FaceCount, 1300);
  EXPECT_LE(light.VertexCount, 1300);
}

// A ball of radius 1 as OBJ text: at scale 1 its whole-number coordinates are a few points.
std::string SmallBallObj() {
  std::string obj;
  constexpr int kRings = 10, kSegments = 12;
  obj += "v 0 0 1\n";
  for (int r = 1; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const double polar = r * M_PI / kRings, azimuth = s * 2 * M_PI / kSegments;
      obj += "v " + std::to_string(std::sin(polar) * std::cos(azimuth)) + " " +
             std::to_string(std::sin(polar) * std::sin(azimuth)) + " " +
             std::to_string(std::cos(polar)) + "\n";
    }
  obj += "v 0 0 -1\n";
  const auto at = [](int r, int s) { return std::to_string(2 + (r - 1) * kSegments + s % kSegments); };
  const std::string last = std::to_string(2 + (kRings - 1) * kSegments);
  for (int s = 0; s < kSegments; ++s) obj += "f 1 " + at(1, s) + " " + at(1, s + 1) + "\n";
  for (int r = 1; r + 1 < kRings; ++r)
    for (int s = 0; s < kSegments; ++s)
      obj += "f " + at(r, s) + " " + at(r + 1, s) + " " + at(r + 1, s + 1) + " " + at(r, s + 1) + "\n";
  for (int s = 0; s < kSegments; ++s) obj += "f " + last + " " + at(kRings - 1, s + 1) + " " + at(kRings - 1, s) + "\n";
  return obj;
}

// A plate of 10 x 10 vertices 99 across as OBJ text, each vertex written `copies` times a few
// millionths apart (seams written with few decimals), with a fan of 16 vertices a tenth across
// above its middle when `detail` (fine detail that falls together at the fitted scale).
std::string PlateObj(int copies, bool detail) {
  std::string obj;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      for (int c = 0; c < copies; ++c)
        obj += "v " + std::to_string(x * 11 + 0.00002 * c) + " " + std::to_string(y * 11) + " 0\n";
  // Neighbouring quads name different copies of the vertices they share.
  for (int y = 0; y + 1 < 10; ++y)
    for (int x = 0; x + 1 < 10; ++x) {
      const auto at = [&](int i, int j) { return std::to_string(1 + (j * 10 + i) * copies + (y * 9 + x) % copies); };
      obj += "f " + at(x, y) + " " + at(x + 1, y) + " " + at(x + 1, y + 1) + " " + at(x, y + 1) + "\n";
    }
  if (!detail) return obj;
  const int centre = 100 * copies + 1;
  obj += "v 50 50 20\n";
  for (int s = 0; s < 16; ++s)
    obj += "v " + std::to_string(50 + 0.05 * std::cos(s * M_PI / 8)) + " " +
           std::to_string(50 + 0.05 * std::sin(s * M_PI / 8)) + " 20\n";
  for (int s = 0; s < 16; ++s)
    obj += "f " + std::to_string(centre) + " " + std::to_string(centre + 1 + s) + " " +
           std::to_string(centre + 1 + (s + 1) % 16) + "\n";
  return obj;
}

// An object file keeps whole numbers: a model they would collapse is refused there, naming the
// way out, while a mesh output keeps its fractions and a fitted scale keeps its shape.
TEST_F(MeshRun, WholeNumbersThatWouldCollapseTheModelAreRefused) {
  const std::string ball = inputs / "ball.obj";
  WriteBytes(ball, SmallBallObj());
  const std::string detailed = inputs / "detailed.obj", seams = inputs / "seams.obj";
  WriteBytes(detailed, PlateObj(1, true));
  WriteBytes(seams, PlateObj(4, false));
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  for (const Case& c : std::vector<Case>{{{ball, dir / "ball.wox"}, kExitLoadFailed},
                                         {{"--simplify", ball, dir / "ball.wox"}, kExitLoadFailed},
                                         {{"--scale", "fit", ball, dir / "ball.wox"}, kExitOk},
                                         {{"--scale", "fit", detailed, dir / "d.wox"}, kExitOk},
                                         {{"--scale", "fit", seams, dir / "s.wox"}, kExitOk},
                                         {{ball, dir / "ball.stl"}, kExitOk}}) {
    const ExportOutcome out = Exporter(c.args);
    EXPECT_EQ(out.status, c.status) << c.args[0] << " " << out.err;
    if (c.status == kExitOk) continue;
    EXPECT_EQ(out.err, "voxtrel-export: " + ball +
                           ": at this scale whole-number coordinates would collapse the model: "
                           "96 of its 110 vertices fall onto others and vertices move by up to "
                           "32.5% of its size (--scale fit, or --scale F with a larger F, keeps it)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "ball.wox"));
  }
}

TEST_F(MeshRun, BinaryAndScaleAreCheckedOnTheCommandLine) {
  const std::string cube = std::string(VOXTREL_EXAMPLES) + "/cube.wox";
  // Binary output is refused for OBJ, and a scale must be a whole positive number: "2x" fails for
  // its tail. In the fifth case the option takes the input path as its value. A repeated option is
  // refused too.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--binary", cube, dir / "o.obj"},
           {"--scale", "0", cube, dir / "o.stl"},
           {"--scale", "-2", cube, dir / "o.stl"},
           {"--scale", "2x", cube, dir / "o.stl"},
           {"--scale", cube, dir / "o.stl"},
           {"--center", "--center", cube, dir / "o.stl"},
       }) {
    EXPECT_EQ(Exporter(args).status, kExitUsage) << args[0] << " " << args[1];
  }
  EXPECT_TRUE(dir.Names().empty());
  ASSERT_EQ(Exporter({"--binary", cube, dir / "o.stl"}).status, kExitOk);
  const std::string bytes = ReadBytes(dir / "o.stl");
  ASSERT_EQ(bytes.size(), 84u + 12u * 50u);  // binary STL: header, count, 12 triangles
  // Text STL begins with this word and readers use it to tell the two forms apart, so a binary
  // header must not start with it.
  EXPECT_FALSE(bytes.starts_with("solid"));
}

}  // namespace
