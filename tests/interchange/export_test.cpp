/*
 * Exports small objects to mesh formats and checks most results by importing them again.
 * ExportMesh hands back paths and bytes without touching the disk, so a test has to write each
 * entry of files itself before ImportScene can read the last one, which is the requested output.
 * Faces that cannot be written are counted and skipped, and the export is refused when none is
 * left. The last tests check which up axis and which exporter a path's extension selects.
 */
#include "interchange/assimp/scene_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "interchange/child/import_runner.h"
#include "interchange/passes/up_axis.h"
#include "file/object_file.h"
#include "interchange_test_util.h"
#include "support/model_checks.h"
#include "support/scratch_dir.h"

namespace {

// A square, a triangle with its repeated corner, a face of two corners, one naming vertex 0
// and one naming a vertex above the count.
WireObject Mixed() {
  // Faces number vertices from 1 and there are five here, so both 0 and 6 are out of range. Only
  // the first two of the five faces can be written.
  WireObject o;
  MakeSquare(o);
  o.AddVertex(50, 50, 100);
  o.AddFace(1, 2, 5, 5);
  o.AddFace(1, 1, 2, 2);
  o.AddFace(0, 1, 2, 3);
  o.AddFace(1, 2, 3, 6);
  return o;
}

// Writes what ExportMesh made and reads the output back, as the file holds it unless `pair`.
WireObject WriteAndImport(const MeshExport& made, bool pair = false) {
  // All files go out before the import, because the last may name the others, as a glTF names its
  // buffer.
  for (const ExportedFile& file : made.files) WriteBytes(file.path, file.bytes);
  WireObject back = EmptyObject();
  const auto problem = ImportScene(made.files.back().path, back, {}, ImportOptions(pair));
  // The message is dereferenced only when the check fails, which is when problem holds one.
  EXPECT_FALSE(problem) << *problem;
  return back;
}

// The triangle runs along the square's first edge the same way, so it is written reversed.
TEST(ExportMesh, KeepsQuadsWherePolygonsFitAndSplitsThemElsewhere) {
  const WireObject object = Mixed();
  // The array starts at 0 while faces count from 1, so these are vertices 1 to 5. The two written
  // faces use all of them, so none may be missing after the import.
  const std::vector<Vertex> used(object.Vertices.get(), object.Vertices.get() + 5);
  struct Case {
    std::string name;
    std::vector<Face> faces;
  };
  // A format without polygons gets the square 1 2 3 4 as 1 2 3 and 1 3 4, each read back with its
  // last corner repeated to fill the fourth place. The triangle 1 2 5 comes back as 1 5 2 in both
  // groups.
  const std::vector<Case> cases = {
      {"mixed.obj", {{1, 2, 3, 4}, {1, 5, 2, 2}}},
      {"mixed.ply", {{1, 2, 3, 4}, {1, 5, 2, 2}}},
      {"mixed.dae", {{1, 2, 3, 4}, {1, 5, 2, 2}}},
      {"mixed.stl", {{1, 2, 3, 3}, {1, 3, 4, 4}, {1, 5, 2, 2}}},
      {"mixed.stlb", {{1, 2, 3, 3}, {1, 3, 4, 4}, {1, 5, 2, 2}}},
      {"mixed.glb", {{1, 2, 3, 3}, {1, 3, 4, 4}, {1, 5, 2, 2}}},
      {"mixed.3mf", {{1, 2, 3, 3}, {1, 3, 4, 4}, {1, 5, 2, 2}}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshExport made = ExportMesh(object, dir / c.name, *MeshFormatFor(c.name));
    ASSERT_FALSE(made.error) << *made.error;
    // Faces 0 1 2 3 and 1 2 3 6 are counted here, and 1 1 2 2, with two distinct corners, below.
    // Skipping them is no error as long as another face remains.
    EXPECT_EQ(made.facesNamingNoVertex, 2);
    EXPECT_EQ(made.facesTooFewCorners, 1);
    ASSERT_FALSE(made.files.empty());
    EXPECT_EQ(made.files.back().path, dir / c.name);
    const WireObject back = WriteAndImport(made);
    EXPECT_EQ(FacesOf(back), c.faces);
    EXPECT_EQ(VerticesOf(back), used);
  }
}

TEST(ExportMesh, RefusesAnObjectWithoutAFaceToWrite) {
  WireObject empty = EmptyObject();
  WireObject lines = Square();
  // The corners alternate between vertices 1 and 2, so the object still has a face but not the
  // three distinct corners that writing needs.
  lines.SetFace(1, 2, 1, 2, 1);
  ScratchDir dir;
  for (const WireObject* object : {&empty, &lines}) {
    for (const MeshFormat& format : MeshFormats()) {
      SCOPED_TRACE(format.extension);
      const MeshExport made =
          ExportMesh(*object, dir / ("o." + std::string(format.extension)), format);
      ASSERT_TRUE(made.error);
      EXPECT_EQ(*made.error, "the object has no face to write");
      EXPECT_TRUE(made.files.empty());
    }
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ExportMesh, WritesNothingItself) {
  ScratchDir dir;
  const MeshExport made = ExportMesh(Square(), dir / "square.gltf", *MeshFormatFor("a.gltf"));
  ASSERT_FALSE(made.error) << *made.error;
  EXPECT_TRUE(dir.Names().empty());
  // The JSON names its buffer beside it, by the output's own name.
  ASSERT_EQ(made.files.size(), 2u);
  // The buffer comes first and the requested output last, the order WriteAndImport relies on when
  // it imports files.back().
  EXPECT_EQ(made.files[0].path, dir / "square.bin");
  EXPECT_NE(made.files[1].bytes.find("\"square.bin\""), std::string::npos);
}

// A set, so that a format may reorder or repeat vertices. The coordinates themselves must match
// exactly.
std::set<std::tuple<double, double, double>> PointsOf(const WireObject& o) {
  std::set<std::tuple<double, double, double>> points;
  for (const Vertex& v : VerticesOf(o)) points.insert({v.X, v.Y, v.Z});
  return points;
}

// Every format there and back: the object's coordinates come back, and the file holds them in
// its own up axis (read without the turn, a Y-up file has the object lying on its back).
TEST(ExportMesh, EveryFormatKeepsTheCoordinatesAndHoldsThemInItsUpAxis) {
  WireObject object = EmptyObject();
  ASSERT_TRUE(LoadObjectFile(object, Fixture("mixed-order.wox")));
  for (int i = 0; i < object.VertexCount; ++i) object.Vertices[i].X -= 70;
  std::set<std::tuple<double, double, double>> lying;  // (x, y, z) as (x, z, -y)
  // A point (1, 2, 3) is expected in a Y-up file as (1, 3, -2).
  for (const Vertex& v : VerticesOf(object)) lying.insert({v.X, v.Z, v.Y == 0 ? 0 : -v.Y});
  const std::vector<std::pair<std::string, UpAxis>> cases = {
      {"obj", UpAxis::Z}, {"stl", UpAxis::Z},  {"stlb", UpAxis::Z}, {"ply", UpAxis::Z},
      {"3mf", UpAxis::Z}, {"gltf", UpAxis::Y}, {"glb", UpAxis::Y},  {"dae", UpAxis::Y},
      {"x3d", UpAxis::Y},
  };
  // A format added to MeshFormats without a row here stops the test.
  ASSERT_EQ(cases.size(), MeshFormats().size());
  ScratchDir dir;
  for (const auto& [extension, up] : cases) {
    SCOPED_TRACE(extension);
    const std::string path = dir / ("box." + extension);
    const MeshExport made = ExportMesh(object, path, *MeshFormatFor(path));
    ASSERT_FALSE(made.error) << *made.error;
    for (const ExportedFile& file : made.files) WriteBytes(file.path, file.bytes);
    WireObject back = EmptyObject();
    auto problem = ImportScene(path, back, {}, ImportOptions(true));
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(PointsOf(back), PointsOf(object));
    // The round trip alone would also pass if export and import both left out the turn. Reading
    // once more with Z named as the up axis skips the turn and shows what the file really holds.
    MeshOptions asStored = ImportOptions(true);
    asStored.up = UpAxis::Z;
    WireObject stored = EmptyObject();
    problem = ImportScene(path, stored, {}, asStored);
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(PointsOf(stored), up == UpAxis::Y ? lying : PointsOf(object));
  }
}

// The OBJ holds positions and faces only: no normal, and no face corner that names one.
TEST(ExportMesh, AnObjHoldsNoNormals) {
  ScratchDir dir;
  for (const char* name : {"cube.wox", "l-bracket.wox"}) {
    SCOPED_TRACE(name);
    WireObject object = EmptyObject();
    ASSERT_TRUE(LoadObjectFile(object, std::string(VOXTREL_EXAMPLES) + "/" + name));
    const MeshExport made = ExportMesh(object, dir / "out.obj", *MeshFormatFor("out.obj"));
    ASSERT_FALSE(made.error) << *made.error;
    const std::string& obj = made.files.back().bytes;
    int faces = 0;
    for (std::size_t at = 0; at < obj.size();) {
      // Without a final line break find returns npos, which is cut to the size. The next start is
      // then past the end and the loop stops.
      const std::size_t end = std::min(obj.find('\n', at), obj.size());
      const std::string line = obj.substr(at, end - at);
      at = end + 1;
      EXPECT_FALSE(line.starts_with("vn")) << line;
      EXPECT_EQ(line.find("normal"), std::string::npos) << line;
      if (line.starts_with("f ")) {
        ++faces;
        EXPECT_EQ(line.find('/'), std::string::npos) << line;
      }
    }
    // One line for each face shows that nothing was split or dropped, and that the checks inside
    // the loop really ran.
    EXPECT_EQ(faces, object.FaceCount);
  }
}

// Only an extension on the last path component counts, in either case: a bare "gltf" has none, and
// in "a.gltf/b" it belongs to the folder.
TEST(UpAxisOfFile, YUpForTheFormatsThatSaySoZForTheRest) {
  for (const char* path : {"a.gltf", "a.GLB", "b/a.dae", "a.zae", "a.fbx", "a.x3d", "a.x3db",
                           "a.x3dv", "a.wrl", "a.ifc", "a.IFCZIP"})
    EXPECT_EQ(UpAxisOfFile(path), UpAxis::Y) << path;
  for (const char* path : {"a.stl", "a.stlb", "a.obj", "a.ply", "a.off", "a.3mf", "a.wox", "a",
                           "gltf", "a.gltf/b"})
    EXPECT_EQ(UpAxisOfFile(path), UpAxis::Z) << path;
}

// An unknown or absent extension gives null, so callers must check before dereferencing. The
// second argument turns .stl into the stlb exporter, which .stlb selects without it.
TEST(MeshFormatFor, ChoosesByTheExtensionInAnyCase) {
  EXPECT_EQ(MeshFormatFor("a/b.OBJ")->exporterId, "obj");
  EXPECT_EQ(MeshFormatFor("b.stl")->exporterId, "stl");
  EXPECT_EQ(MeshFormatFor("b.stl", true)->exporterId, "stlb");
  EXPECT_EQ(MeshFormatFor("b.stlb")->exporterId, "stlb");
  EXPECT_EQ(MeshFormatFor("b.gltf")->exporterId, "gltf2");
  EXPECT_EQ(MeshFormatFor("b.glb")->exporterId, "glb2");
  EXPECT_EQ(MeshFormatFor("b.svg"), nullptr);
  EXPECT_EQ(MeshFormatFor("obj"), nullptr);
  EXPECT_EQ(MeshFormatFor("a.obj/b"), nullptr);
}

}  // namespace
