#include "interchange/child/import_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interchange_test_util.h"
#include "support/model_checks.h"
#include "support/scratch_dir.h"

namespace {

struct Expected {
  std::string file;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
};

TEST(ImportScene, ReadsEachFixtureAsItsExactObject) {
  const std::vector<Expected> cases = {
      // Two objects meeting at (10, 0, 0): one vertex there; a pentagon gives a quad and a
      // triangle, a hexagon two quads.
      {"pentagon-hexagon.obj",
       {{0, 0, 0}, {10, 0, 0}, {13, 9, 0}, {5, 15, 0}, {-3, 9, 0}, {20, 0, 5}, {25, 8, 5},
        {20, 16, 5}, {10, 16, 0}, {5, 8, 0}},
       {{1, 2, 3, 4}, {1, 4, 5, 5}, {2, 6, 7, 8}, {2, 8, 9, 10}}},
      // Twelve triangles with three corners each: eight vertices, each triangle closed by its
      // repeated third corner.
      {"cube-12.stl",
       {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 10, 10},
        {0, 10, 10}},
       {{1, 2, 3, 3}, {1, 3, 4, 4}, {5, 6, 7, 7}, {5, 7, 8, 8}, {1, 4, 6, 6}, {1, 6, 5, 5},
        {4, 3, 7, 7}, {4, 7, 6, 6}, {3, 2, 8, 8}, {3, 8, 7, 7}, {2, 1, 5, 5}, {2, 5, 8, 8}}},
      // The second mesh is scaled by 2 and moved by 100 along X by its node, so its first
      // corner lands on a corner of the first mesh. glTF is Y-up: its Y becomes the object's Z.
      {"two-meshes.gltf",
       {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}, {120, 0, 0}, {120, 0, 20}, {100, 0, 20}},
       {{1, 2, 3, 3}, {2, 4, 5, 5}, {2, 5, 6, 6}}},
      // Two materials keep two meshes through the importer; their equal positions are
      // merged all the same.
      {"two-materials.obj",
       {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {20, 0, 0}, {10, 10, 0}},
       {{1, 2, 3, 3}, {2, 4, 5, 5}}},
      // An empty solid before a full one: the empty part is dropped, the rest imported.
      {"empty-solid-first.stl", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3, 3}}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.file);
    WireObject object = EmptyObject();
    const auto problem = ImportScene(Fixture(c.file), object, {}, ImportOptions(false));
    ASSERT_FALSE(problem) << *problem;
    EXPECT_TRUE(object.Valid);
    EXPECT_EQ(VerticesOf(object), c.vertices);
    EXPECT_EQ(FacesOf(object), c.faces);
  }
}

// A strip of triangles over `vertices` positions, written `passes` times.
std::string TriangleStrip(int vertices, int passes) {
  std::string text;
  for (int i = 0; i < vertices; ++i)
    text += "v " + std::to_string(i / 2) + " " + std::to_string(i % 2) + " 0\n";
  for (int pass = 0; pass < passes; ++pass)
    for (int i = 1; i + 2 <= vertices; ++i)
      text += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " +
              std::to_string(i + 2) + "\n";
  return text;
}

TEST(ImportScene, RefusesAnObjectJustOverEitherLimitWithBothCounts) {
  struct Case {
    int vertices, passes;
    std::string counts;
  };
  const std::vector<Case> cases = {
      {1302, 1, "1302 vertices and 1300 faces"},
      {652, 2, "652 vertices and 1300 faces"},  // at the limit: read
      {653, 2, "653 vertices and 1302 faces"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    const std::string path = dir / "strip.obj";
    WriteBytes(path, TriangleStrip(c.vertices, c.passes));
    WireObject object = EmptyObject();
    const auto problem = ImportScene(path, object);
    if (c.vertices <= MaxVertices && (c.vertices - 2) * c.passes <= MaxFaces) {
      ASSERT_FALSE(problem) << *problem;
      EXPECT_EQ(object.VertexCount, c.vertices);
      EXPECT_EQ(object.FaceCount, (c.vertices - 2) * c.passes);
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.counts), std::string::npos) << *problem;
    EXPECT_NE(problem->find("1300"), std::string::npos) << *problem;
    EXPECT_EQ(object.VertexCount, 0);
    EXPECT_EQ(object.FaceCount, 0);
    EXPECT_TRUE(object.Valid);
  }
}

TEST(ImportScene, RefusesWhatIsNoModelWithTheReasonAndKeepsNothing) {
  ScratchDir dir;
  WriteBytes(dir / "empty.stl", "");
  WriteBytes(dir / "garbage.obj", "this is no model\n{{{ 12 zz\n");
  // The ASCII cube cut in the middle of a vertex line.
  WriteBytes(dir / "truncated.stl", ReadBytes(Fixture("cube-12.stl")).substr(0, 200));
  std::filesystem::create_directory(dir / "folder.obj");
  ASSERT_EQ(mkfifo((dir / "fifo.stl").c_str(), 0600), 0);
  // A polyline of two lines and two points: nothing with an area.
  WriteBytes(dir / "lines-points.obj", ReadBytes(Fixture("lines-points.obj")));

  struct Case {
    std::string name, reason;
  };
  const std::vector<Case> cases = {
      {"empty.stl", "File is empty"},
      {"garbage.obj", "the file holds no mesh"},
      {"truncated.stl", ""},
      {"folder.obj", "Is a directory"},
      {"fifo.stl", "Not a regular file"},
      {"missing.obj", "No such file or directory"},
      {"lines-points.obj", "the model has no faces: 2 lines, 2 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WireObject object = EmptyObject();
    const auto problem = ImportScene(dir / c.name, object);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->empty());
    if (!c.reason.empty()) {
      EXPECT_EQ(*problem, c.reason);
    }
    EXPECT_TRUE(object.Valid);
    EXPECT_EQ(object.VertexCount, 0);
    EXPECT_EQ(object.FaceCount, 0);
  }
}

}  // namespace

namespace {

// Text STL in capitals, as older CAD programs write it, reads as in small letters; a binary
// STL whose header begins with the same word stays binary.
TEST(ImportScene, ReadsTextStlInCapitalsAndBinaryWithAnyHeader) {
  ScratchDir dir;
  std::string text = ReadBytes(Fixture("cube-12.stl"));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  WriteBytes(dir / "capitals.stl", text);
  WireObject capitals = EmptyObject();
  ASSERT_FALSE(ImportScene(dir / "capitals.stl", capitals));
  EXPECT_EQ(capitals.VertexCount, 8);
  EXPECT_EQ(capitals.FaceCount, 6);

  std::string binary(84, '\0');
  binary.replace(0, 11, "SOLID block");
  binary[80] = 1;  // one triangle
  const float triangle[12] = {0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 10, 0};
  binary.append(reinterpret_cast<const char*>(triangle), sizeof triangle).append(2, '\0');
  WriteBytes(dir / "header.stl", binary);
  WireObject one = EmptyObject();
  ASSERT_FALSE(ImportScene(dir / "header.stl", one));
  EXPECT_EQ(VerticesOf(one), (std::vector<Vertex>{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}));
}

}  // namespace
