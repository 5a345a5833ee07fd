#include "interchange/passes/triangle_pairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "file/object_file.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/assimp/mesh_formats.h"
#include "interchange/passes/mesh_simplify.h"
#include "interchange/assimp/scene_export.h"
#include "interchange/child/import_runner.h"
#include "interchange_test_util.h"
#include "support/model_checks.h"
#include "support/scratch_dir.h"

namespace {

using Polygon = std::vector<std::uint32_t>;

// Lays the polygons end to end in `corners` and keeps their lengths in `polygonSizes`, so the
// sizes must add up to the corner count. Polygons {0, 1, 3} and {3, 1, 2} give corners 0 1 3 3 1 2
// and sizes 3 3.
ImportedMesh MeshOf(std::vector<MeshPosition> positions, const std::vector<Polygon>& polygons) {
  ImportedMesh mesh;
  mesh.positions = std::move(positions);
  for (const Polygon& p : polygons) {
    mesh.corners.insert(mesh.corners.end(), p.begin(), p.end());
    mesh.polygonSizes.push_back(static_cast<std::uint32_t>(p.size()));
  }
  return mesh;
}

// Undoes MeshOf. The mesh stores no start for a polygon, so the start is the sum of the sizes
// before it.
std::vector<Polygon> PolygonsOf(const ImportedMesh& mesh) {
  std::vector<Polygon> polygons;
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    polygons.emplace_back(mesh.corners.begin() + offset, mesh.corners.begin() + offset + size);
    offset += size;
  }
  return polygons;
}

// The twelve triangles of a cube of side 10, wound outwards, two to a side.
ImportedMesh Cube() {
  return MeshOf({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10},
                 {10, 10, 10}, {0, 10, 10}},
                {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {0, 3, 5}, {0, 5, 4},
                 {3, 2, 6}, {3, 6, 5}, {2, 1, 7}, {2, 7, 6}, {1, 0, 4}, {1, 4, 7}});
}

// A flat regular hexagon fanned from its first corner into four triangles.
ImportedMesh HexagonFan() {
  std::vector<MeshPosition> ring;
  for (int i = 0; i < 6; ++i)
    ring.push_back({static_cast<float>(50 * std::cos(i * std::numbers::pi / 3)),
                    static_cast<float>(50 * std::sin(i * std::numbers::pi / 3)), 0});
  return MeshOf(ring, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}});
}

// A strip of a saddle: every square of it twisted, so no two triangles lie in one plane.
ImportedMesh CurvedStrip() {
  // Step i adds corners 2i and 2i + 1, the second raised by 3i. The first square has three corners
  // at height 0 and one at 3, so its two triangles tilt apart. Six steps make five squares, hence
  // ten triangles.
  std::vector<MeshPosition> corners;
  std::vector<Polygon> triangles;
  for (std::uint32_t i = 0; i < 6; ++i) {
    const auto x = static_cast<float>(10 * i);
    corners.push_back({x, 0, 0});
    corners.push_back({x, 10, static_cast<float>(3 * i)});
  }
  for (std::uint32_t i = 0; i + 1 < 6; ++i) {
    triangles.push_back({2 * i, 2 * i + 2, 2 * i + 3});
    triangles.push_back({2 * i, 2 * i + 3, 2 * i + 1});
  }
  return MeshOf(corners, triangles);
}

// Two flat triangles sharing an edge whose union is a dart: one corner turns inwards.
ImportedMesh NonConvexPair() {
  // The triangles meet along corners 1 and 3. Round the outline 0, 1, 2, 3 the turn at (3, 5) goes
  // the other way from the rest, so a joined quad would be flat but not convex.
  return MeshOf({{0, 0, 0}, {10, 5, 0}, {0, 10, 0}, {3, 5, 0}}, {{0, 1, 3}, {3, 1, 2}});
}

// Two triangles of a square of side 10 split along its diagonal, the second folded up about
// the diagonal so that their planes meet at `degrees`.
ImportedMesh FoldedPair(double degrees) {
  // The second's normal is (-10h, 10h, 100): tan(angle) = sqrt(200) h / 100.
  const auto h = static_cast<float>(std::tan(degrees * std::numbers::pi / 180) * 100 / std::sqrt(200.0));
  return MeshOf({{0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, h}}, {{0, 1, 2}, {1, 0, 3}});
}

std::size_t CountOfSize(const ImportedMesh& mesh, std::uint32_t size) {
  return static_cast<std::size_t>(std::count(mesh.polygonSizes.begin(), mesh.polygonSizes.end(), size));
}

// A tetrahedron pressed flat into a square: the two triangles on top and the two below, across
// the other diagonal, each a flat convex pair of the same four corners.
ImportedMesh FlatTetrahedron() {
  return MeshOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}});
}

TEST(PairCoplanarTriangles, JoinsFlatConvexPairsOnly) {
  struct Case {
    std::string name;
    ImportedMesh mesh;
    std::size_t quads, triangles;
  };
  const std::vector<Case> cases = {
      {"cube", Cube(), 6, 0},
      {"hexagon fan", HexagonFan(), 2, 0},
      {"curved strip", CurvedStrip(), 0, 10},
      {"non-convex pair", NonConvexPair(), 0, 2},
      // The bound the manual gives: one degree.
      {"folded just under the bound", FoldedPair(0.95), 1, 0},
      {"folded just over the bound", FoldedPair(1.05), 0, 2},
      // One quad of those corners; the other pair stays two triangles, not the quad again.
      {"flat tetrahedron", FlatTetrahedron(), 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportedMesh mesh = c.mesh;
    PairCoplanarTriangles(mesh);
    EXPECT_TRUE(WellFormed(mesh));
    EXPECT_EQ(mesh.positions, c.mesh.positions);
    EXPECT_EQ(CountOfSize(mesh, 4), c.quads);
    EXPECT_EQ(CountOfSize(mesh, 3), c.triangles);
    EXPECT_EQ(mesh.polygonSizes.size(), c.quads + c.triangles);
  }
}

// A quad takes the place of its first triangle and starts at the same corner: {0, 1, 2} and {0, 2,
// 3} share the edge 0-2 and become {0, 1, 2, 3}. The second half shows that MeshToObject pairs
// under its default options too.
TEST(PairCoplanarTriangles, MakesTheCubeSixSidesInTheOrderOfTheirTriangles) {
  ImportedMesh mesh = Cube();
  PairCoplanarTriangles(mesh);
  EXPECT_EQ(PolygonsOf(mesh), (std::vector<Polygon>{{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 5, 4},
                                                    {3, 2, 6, 5}, {2, 1, 7, 6}, {1, 0, 4, 7}}));
  WireObject object = EmptyObject();
  ASSERT_FALSE(MeshToObject(Cube(), object));
  EXPECT_EQ(object.VertexCount, 8);
  EXPECT_EQ(object.FaceCount, 6);
}

TEST(PairCoplanarTriangles, LeavesOneTriangleOfAnOddFan) {
  ImportedMesh mesh = HexagonFan();
  mesh.polygonSizes.back() = 0;  // five corners as a pentagon fan: three triangles
  // The corner list and the size list must shrink together: dropping one triangle takes 12 corners
  // to 9 and four sizes to three.
  mesh.corners.resize(9);
  mesh.polygonSizes.pop_back();
  PairCoplanarTriangles(mesh);
  EXPECT_EQ(CountOfSize(mesh, 4), 1u);
  EXPECT_EQ(CountOfSize(mesh, 3), 1u);
}

// Each face as the positions of its distinct corners, from the least on, in either turn:
// the same faces whatever the vertex numbers and the first corner.
std::vector<std::vector<std::array<double, 3>>> ShapeOf(const WireObject& o) {
  std::vector<std::vector<std::array<double, 3>>> faces;
  for (int f = 0; f < o.FaceCount; ++f) {
    std::vector<std::array<double, 3>> ring;
    // A triangle repeats its third corner as V4; the repeat is dropped below by comparing
    // positions.
    for (const std::uint16_t v : {o.Faces[f].V1, o.Faces[f].V2, o.Faces[f].V3, o.Faces[f].V4}) {
      const Vertex& at = o.Vertices[v - 1];
      const std::array<double, 3> p{at.X, at.Y, at.Z};
      if (std::find(ring.begin(), ring.end(), p) == ring.end()) ring.push_back(p);
    }
    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
    // With the least corner first, the two turns differ just in the order of the rest, so the
    // smaller neighbour is put second. A ring A, D, C, B becomes A, B, C, D.
    if (ring.size() > 2 && ring.back() < ring[1]) std::reverse(ring.begin() + 1, ring.end());
    faces.push_back(ring);
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

// Quads written as triangles come back as the same faces. (The L-bracket's and the stepped
// block's side faces meet corners inside their edges and are written cut there, so that the
// file is closed edge to edge; MeshRun checks that they come back closed.)
TEST(PairCoplanarTriangles, BringsTheExamplesBackThroughStl) {
  ScratchDir dir;
  for (const std::string name : {"cube.wox"}) {
    SCOPED_TRACE(name);
    WireObject object = EmptyObject();
    ASSERT_TRUE(ReadObjectFile(object, Fixture("../../../examples/" + name)).ok);
    for (const bool binary : {false, true}) {
      const std::string path = dir / (name + ".stl");
      const MeshExport made = ExportMesh(object, path, *MeshFormatFor(path, binary));
      ASSERT_FALSE(made.error);
      WriteBytes(path, made.files.back().bytes);
      WireObject back = EmptyObject();
      ASSERT_FALSE(ImportScene(path, back));
      EXPECT_EQ(back.VertexCount, object.VertexCount);
      EXPECT_EQ(back.FaceCount, object.FaceCount);
      EXPECT_EQ(ShapeOf(back), ShapeOf(object));
    }
  }
}

// Starts turned inside out so that the first vertex sets both ends; an object without vertices
// leaves it that way.
struct Box {
  float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
};
Box BoxOf(const WireObject& o) {
  Box box;
  for (int i = 0; i < o.VertexCount; ++i) {
    const double c[3] = {o.Vertices[i].X, o.Vertices[i].Y, o.Vertices[i].Z};
    for (int k = 0; k < 3; ++k) {
      box.low[k] = std::min(box.low[k], static_cast<float>(c[k]));
      box.high[k] = std::max(box.high[k], static_cast<float>(c[k]));
    }
  }
  return box;
}

TEST(MeshToObject, SimplifiesASphereToFitKeepingItsSize) {
  const ImportedMesh sphere = Sphere(51, 50, 100);
  ASSERT_GE(sphere.polygonSizes.size(), 5000u);
  WireObject refused = EmptyObject();
  MeshReport report;
  // The default options do not simplify, so the sphere is refused, the report says it is too large
  // and the object stays empty.
  const auto problem = MeshToObject(sphere, refused, {}, &report);
  ASSERT_TRUE(problem);
  EXPECT_TRUE(report.tooLarge);
  EXPECT_EQ(refused.VertexCount, 0);

  WireObject object = EmptyObject();
  ASSERT_FALSE(MeshToObject(sphere, object, ImportOptions(true, true), &report));
  EXPECT_TRUE(report.simplified);
  EXPECT_EQ(report.before.vertices, sphere.positions.size());
  EXPECT_EQ(report.before.faces, sphere.polygonSizes.size());
  EXPECT_EQ(report.vertices, object.VertexCount);
  EXPECT_EQ(report.faces, object.FaceCount);
  EXPECT_LE(object.VertexCount, MaxVertices);
  EXPECT_LE(object.FaceCount, MaxFaces);
  // The most that fits: a closed surface of triangles needs about half as many vertices.
  EXPECT_GE(object.FaceCount, 1200);
  EXPECT_GT(report.deviationPercent, 0);
  EXPECT_LT(report.deviationPercent, 5);
  const Box box = BoxOf(object);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(box.low[k], -100, 3) << k;
    EXPECT_NEAR(box.high[k], 100, 3) << k;
  }
  for (int f = 0; f < object.FaceCount; ++f)
    EXPECT_TRUE(object.Faces[f].V1 >= 1 && object.Faces[f].V4 <= object.VertexCount);
  EXPECT_NE(DescribeSimplification(report).find("simplified from " +
                                                std::to_string(sphere.positions.size())),
            std::string::npos);
}

// A coordinate that is no finite number would be refused vertex by vertex, renumbering the
// rest: the whole mesh is refused instead.
TEST(MeshToObject, RefusesACoordinateThatIsNotFinite) {
  // A NaN compares false with everything while infinity compares as a number, so a check that
  // catches one may miss the other. One bad value among the cube's 24 must be enough to refuse it.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    ImportedMesh cube = Cube();
    cube.positions[3].y = bad;
    WireObject object = EmptyObject();
    const auto problem = MeshToObject(cube, object, ImportOptions(true, true));
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "the model has a coordinate that is not a finite number");
    EXPECT_EQ(object.VertexCount, 0);
    EXPECT_EQ(object.FaceCount, 0);
  }
}

TEST(MeshToObject, FitsTheProjectedBoxAndCentresIt) {
  // Side 1: a dot at scale 1, the main window's drawing when fitted.
  ImportedMesh cube = Cube();
  // Shrinks the cube to side 1 and moves it off the origin along X, so that both fitting and
  // centring have something to do.
  for (MeshPosition& p : cube.positions) p = {p.x / 10 + 5, p.y / 10, p.z / 10};
  WireObject object = EmptyObject();
  ASSERT_FALSE(MeshToObject(cube, object, ImportOptions(true, false, {1, true, true})));
  int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
  for (int i = 0; i < object.VertexCount; ++i) {
    const ScreenPoint p = IsoProject(object.Vertices[i].X, object.Vertices[i].Y, object.Vertices[i].Z);
    left = std::min<int>(left, p.Sx), right = std::max<int>(right, p.Sx);
    top = std::min<int>(top, p.Sy), bottom = std::max<int>(bottom, p.Sy);
  }
  EXPECT_LE(right - left, 601);
  EXPECT_LE(bottom - top, 441);
  // One scale serves both directions, so just the tighter one is sure to come near its limit, here
  // within three dots.
  EXPECT_TRUE(right - left >= 598 || bottom - top >= 438) << right - left << " x " << bottom - top;
  EXPECT_NEAR((left + right) / 2.0, 320, 2);
  EXPECT_NEAR((top + bottom) / 2.0, 240, 2);
}

}  // namespace
