// The mesh as the formats get it: each position once, faces turned one way and outward,
// faces without area left out, joined where an edge meets a corner, in the format's up axis.
#include "interchange/passes/written_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file/object_file.h"
#include "interchange_test_util.h"
#include "support/mesh_checks.h"
#include "support/model_checks.h"

namespace {

WireObject Loaded(const std::string& path) {
  WireObject o = EmptyObject();
  EXPECT_TRUE(LoadObjectFile(o, path)) << path;
  return o;
}

std::string Example(const std::string& name) { return std::string(VOXTREL_EXAMPLES) + "/" + name; }

// The written mesh as an object, to measure it as any other.
WireObject AsObject(const ImportedMesh& mesh) {
  WireObject o = EmptyObject();
  for (const MeshPosition& p : mesh.positions) o.AddVertex(p.x, p.y, p.z);
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    const std::uint32_t* c = mesh.corners.data() + next;
    next += size;
    EXPECT_LE(size, 4u);
    const auto n = [&](std::uint32_t k) { return static_cast<std::uint16_t>(c[k] + 1); };
    o.AddFace(n(0), n(1), n(2), size == 4 ? n(3) : n(2));
  }
  return o;
}

// The box of mixed-order.wox twice, the second 1000 along X with every face reversed.
WireObject TwoBoxes() {
  WireObject o = Loaded(Fixture("mixed-order.wox"));
  const int vertices = o.VertexCount, faces = o.FaceCount;
  for (int i = 0; i < vertices; ++i) {
    const Vertex v = o.Vertices[i];
    o.AddVertex(v.X + 1000, v.Y, v.Z);
  }
  for (int n = 0; n < faces; ++n) {
    const Face r = ReversedFace(o.Faces[n]);
    const auto m = [&](std::uint16_t v) { return static_cast<std::uint16_t>(v + vertices); };
    o.AddFace(m(r.V1), m(r.V2), m(r.V3), m(r.V4));
  }
  return o;
}

// The box without its top: two of its five faces typed the other way from the rest.
WireObject OpenBox() {
  WireObject o = Loaded(Fixture("mixed-order.wox"));
  o.DeleteFace(2);
  return o;
}

TEST(MeshForWriting, TurnsFacesOneWayAndOutward) {
  struct Case {
    std::string name;
    std::function<WireObject()> make;
    int open;        // edges of one face in what is written
    double volume;   // when closed
    int faces;       // written, as polygons
  };
  const std::vector<Case> cases = {
      {"cube example", [] { return Loaded(Example("cube.wox")); }, 0, 1e6, 6},
      {"L-bracket example", [] { return Loaded(Example("l-bracket.wox")); }, 0, 560000, 10},
      {"stepped block example", [] { return Loaded(Example("stepped-block.wox")); }, 0, 1.5e6,
       10},
      {"box typed in mixed order", [] { return Loaded(Fixture("mixed-order.wox")); }, 0, 1e6, 6},
      {"two boxes, one inside out", TwoBoxes, 0, 2e6, 12},
      {"open box", OpenBox, 4, 0, 5},
  };
  for (const Case& c : cases) {
    for (const WrittenFaces faces :
         {WrittenFaces::Polygons, WrittenFaces::Triangles, WrittenFaces::SolidTriangles}) {
      const bool triangles = faces != WrittenFaces::Polygons;
      const bool solid = faces == WrittenFaces::SolidTriangles;
      SCOPED_TRACE(c.name + (solid ? " as a solid" : triangles ? " as triangles" : " as polygons"));
      const WireObject object = c.make();
      const std::vector<Face> typed = FacesOf(object);
      const WrittenMesh written = MeshForWriting(object, faces, UpAxis::Z);
      EXPECT_EQ(FacesOf(object), typed);  // the object keeps its own corner order
      const WireObject out = AsObject(written.mesh);
      if (!triangles) {
        EXPECT_EQ(out.FaceCount, c.faces);
      }
      const FaceTurn turn = TurnOf(out);
      EXPECT_EQ(turn.sameWay, 0);
      // The bracket's and the block's side faces meet corners inside their edges; as a solid
      // they are joined there.
      if (solid || c.name.find("example") == std::string::npos || c.name == "cube example") {
        EXPECT_EQ(turn.open, c.open);
      }
      if (c.open == 0) {
        EXPECT_NEAR(turn.volume, c.volume, 1e-9 * c.volume);
      }
    }
  }
}

TEST(MeshForWriting, AnOpenPieceKeepsTheWayMostOfItsFacesWereTyped) {
  const WireObject object = OpenBox();
  const WrittenMesh written = MeshForWriting(object, WrittenFaces::Polygons, UpAxis::Z);
  const WireObject out = AsObject(written.mesh);
  // The bottom and the left side run against the other three and are the ones reversed.
  ASSERT_EQ(out.FaceCount, 5);
  int kept = 0;
  for (int n = 0; n < 5; ++n) {
    const Face typed = object.Faces[n];
    const std::vector<Vertex> got = {out.Vertices[out.Faces[n].V1 - 1],
                                     out.Vertices[out.Faces[n].V2 - 1],
                                     out.Vertices[out.Faces[n].V3 - 1]};
    const std::vector<Vertex> same = {object.Vertices[typed.V1 - 1],
                                      object.Vertices[typed.V2 - 1],
                                      object.Vertices[typed.V3 - 1]};
    kept += got == same;
  }
  EXPECT_EQ(kept, 3);
}

TEST(MeshForWriting, WritesEachPositionOnceAndLeavesOutFacesWithoutArea) {
  WireObject o = EmptyObject();
  for (const Vertex& v : std::vector<Vertex>{{0, 0, 0},    {10, 0, 0},  {10, 10, 0},
                                             {0, 10, 0},   {20, 0, 0},  {10, 0, 0},
                                             {-0.0, 0, 0}, {30, 30, 30}})
    o.AddVertex(v.X, v.Y, v.Z);
  o.AddFace(1, 2, 3, 4);  // a square
  o.AddFace(1, 2, 5, 5);  // corners on one line
  o.AddFace(2, 6, 3, 3);  // two vertices at one position: a line
  o.AddFace(7, 6, 3, 4);  // the square again through the doubled vertices
  o.AddFace(1, 1, 2, 2);  // two distinct corners
  o.AddFace(1, 2, 9, 9);  // a vertex that does not exist
  const WrittenMesh written = MeshForWriting(o, WrittenFaces::Polygons, UpAxis::Z);
  EXPECT_EQ(written.facesWithoutArea, 2);
  EXPECT_EQ(written.facesTooFewCorners, 1);
  EXPECT_EQ(written.facesNamingNoVertex, 1);
  // Vertex 8 is used by no face; 6 and 7 are 2 and 1 again; 5 is used by a face left out.
  EXPECT_EQ(written.mesh.positions,
            (std::vector<MeshPosition>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {20, 0, 0}}));
  // The square and its double share their edges, so the double runs along them the other way.
  EXPECT_EQ(written.mesh.corners, (std::vector<std::uint32_t>{0, 1, 2, 3, 0, 3, 2, 1}));
  EXPECT_EQ(written.mesh.polygonSizes, (std::vector<std::uint32_t>{4, 4}));
}

TEST(MeshForWriting, SplitsAQuadAlongTheDiagonalThatKeepsItsWay) {
  struct Case {
    std::string name;
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> triangles;
  };
  const std::vector<Case> cases = {
      {"convex: from the first corner", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
       {0, 1, 2, 0, 2, 3}},
      // The second corner points in: the diagonal from the first would leave the outline.
      {"concave at the second corner", {{0, 0, 0}, {4, 6, 0}, {10, 10, 0}, {0, 10, 0}},
       {1, 2, 3, 0, 1, 3}},
      // The second corner lies on the line from the first to the third.
      {"a corner on the line between two others", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {5, 5, 0}},
       {1, 2, 3, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WireObject o = EmptyObject();
    for (const Vertex& v : c.corners) o.AddVertex(v.X, v.Y, v.Z);
    o.AddFace(1, 2, 3, 4);
    const WrittenMesh written = MeshForWriting(o, WrittenFaces::Triangles, UpAxis::Z);
    EXPECT_EQ(written.mesh.corners, c.triangles);
    EXPECT_EQ(written.facesWithoutArea, 0);
  }
}

TEST(MeshForWriting, TurnsTheObjectToYUpAndKeepsItFacingOutward) {
  const WireObject object = Loaded(Fixture("mixed-order.wox"));
  const WrittenMesh written = MeshForWriting(object, WrittenFaces::SolidTriangles, UpAxis::Y);
  const WireObject out = AsObject(written.mesh);
  // (x, y, z) is written as (x, z, -y): the box 200 x 100 x 50 is 200 wide, 50 high, 100 deep.
  EXPECT_EQ(written.mesh.positions[6], (MeshPosition{200, 50, -100}));
  const FaceTurn turn = TurnOf(out);
  EXPECT_EQ(turn.open, 0);
  EXPECT_EQ(turn.sameWay, 0);
  EXPECT_NEAR(turn.volume, 1e6, 1e-3);
}

}  // namespace
