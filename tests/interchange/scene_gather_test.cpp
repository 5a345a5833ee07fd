// Our side of an import on scenes as the importer might hand them over, valid or not.
#include "interchange/passes/scene_gather.h"

#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "support/import_fixtures.h"
#include "support/scratch_dir.h"

namespace {

// A mesh of triangles over `vertices`, each face naming the given corners.
aiMesh* Mesh(const std::vector<aiVector3D>& vertices, const std::vector<std::vector<unsigned>>& faces) {
  auto* mesh = new aiMesh;
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mNumVertices = static_cast<unsigned>(vertices.size());
  mesh->mVertices = vertices.empty() ? nullptr : new aiVector3D[vertices.size()];
  for (std::size_t i = 0; i < vertices.size(); ++i) mesh->mVertices[i] = vertices[i];
  mesh->mNumFaces = static_cast<unsigned>(faces.size());
  mesh->mFaces = faces.empty() ? nullptr : new aiFace[faces.size()];
  for (std::size_t f = 0; f < faces.size(); ++f) {
    mesh->mFaces[f].mNumIndices = static_cast<unsigned>(faces[f].size());
    mesh->mFaces[f].mIndices = new unsigned[faces[f].size()];
    for (std::size_t c = 0; c < faces[f].size(); ++c) mesh->mFaces[f].mIndices[c] = faces[f][c];
  }
  return mesh;
}

// A scene of these meshes, each named once by the root node.
void Fill(aiScene& scene, const std::vector<aiMesh*>& meshes) {
  scene.mNumMeshes = static_cast<unsigned>(meshes.size());
  scene.mMeshes = new aiMesh*[meshes.size()];
  for (std::size_t m = 0; m < meshes.size(); ++m) scene.mMeshes[m] = meshes[m];
  scene.mRootNode = new aiNode;
  scene.mRootNode->mNumMeshes = scene.mNumMeshes;
  scene.mRootNode->mMeshes = new unsigned[meshes.size()];
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) scene.mRootNode->mMeshes[m] = m;
}

const std::vector<aiVector3D> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// An STL's kind of mesh (each triangle its own three vertices) of `count` triangles, each from
// the origin to two points of its own: valid, and past 32,768 positions, where the table of
// positions met last starts, the next face has a corner at the origin at once.
aiMesh* FanFromTheOrigin(unsigned count) {
  std::vector<aiVector3D> vertices;
  std::vector<std::vector<unsigned>> faces;
  const auto point = [](unsigned k) {
    return aiVector3D(static_cast<float>(k % 256 + 1), static_cast<float>(k / 256 + 1), 0.0f);
  };
  for (unsigned k = 0; k < count; ++k) {
    const unsigned n = static_cast<unsigned>(vertices.size());
    for (const aiVector3D& v : {aiVector3D(0, 0, 0), point(2 * k), point(2 * k + 1)})
      vertices.push_back(v);
    faces.push_back({n, n + 1, n + 2});
  }
  return Mesh(vertices, faces);
}

TEST(GatherMesh, RefusesWhatNamesOrHoldsNothingItClaims) {
  struct Case {
    std::string what;
    aiMesh* mesh;
    std::optional<std::string> reason;  // none: the mesh is taken
  };
  aiMesh* noIndices = Mesh(kTriangle, {{0, 1, 2}});
  delete[] noIndices->mFaces[0].mIndices;
  noIndices->mFaces[0].mIndices = nullptr;
  aiMesh* noVertices = Mesh(kTriangle, {{0, 1, 2}});
  delete[] noVertices->mVertices;
  noVertices->mVertices = nullptr;
  const std::vector<Case> cases = {
      {"far index", Mesh(kTriangle, {{0, 1, 70000}}), "a face names vertex 70000 of a mesh that has 3"},
      {"null indices", noIndices, "a face of mesh 2 of the model has no corners where it claims 3"},
      {"null vertices", noVertices,
       "mesh 2 of the model has no faces or vertices where it claims some"},
      {"infinite", Mesh({{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}),
       "the model has a vertex whose coordinates are not all finite numbers"},
      {"origin as the recent table starts", FanFromTheOrigin(17000), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aiScene scene;
    Fill(scene, {Mesh(kTriangle, {{0, 1, 2}}), c.mesh});
    ImportedMesh mesh;
    EXPECT_EQ(GatherMesh(scene, mesh), c.reason);
    if (c.reason) continue;
    for (const std::uint32_t corner : mesh.corners) ASSERT_LT(corner, mesh.positions.size());
  }
  aiScene nullMesh;
  Fill(nullMesh, {Mesh(kTriangle, {{0, 1, 2}}), nullptr});
  ImportedMesh mesh;
  EXPECT_EQ(GatherMesh(nullMesh, mesh), "mesh 2 of the model is missing");
}

// A model of lines or points only is no object: it is refused with what it holds, while lines
// beside a face are only left out.
TEST(GatherMesh, RefusesAModelWithoutFacesSayingWhatItHolds) {
  const auto kind = [](aiMesh* mesh, unsigned types) {
    mesh->mPrimitiveTypes = types;
    return mesh;
  };
  struct Case {
    std::string what;
    std::vector<aiMesh*> meshes;
    std::optional<std::string> reason;
  };
  const std::vector<Case> cases = {
      {"lines", {kind(Mesh(kTriangle, {{0, 1}, {1, 2}, {2, 0}}), aiPrimitiveType_LINE)},
       "the model has no faces: 3 lines, 0 points"},
      {"points", {kind(Mesh(kTriangle, {{0}, {1}, {2}}), aiPrimitiveType_POINT)},
       "the model has no faces: 0 lines, 3 points"},
      {"one of each",
       {kind(Mesh(kTriangle, {{0, 1}}), aiPrimitiveType_LINE),
        kind(Mesh(kTriangle, {{2}}), aiPrimitiveType_POINT)},
       "the model has no faces: 1 line, 1 point"},
      {"a mixed mesh's lines",
       {kind(Mesh(kTriangle, {{0, 1}, {2}}), aiPrimitiveType_LINE | aiPrimitiveType_POINT |
                                                  aiPrimitiveType_TRIANGLE)},
       "the model has no faces: 1 line, 1 point"},
      {"lines beside a face",
       {kind(Mesh(kTriangle, {{0, 1}}), aiPrimitiveType_LINE), Mesh(kTriangle, {{0, 1, 2}})},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aiScene scene;
    Fill(scene, c.meshes);
    ImportedMesh mesh;
    EXPECT_EQ(GatherMesh(scene, mesh), c.reason);
    EXPECT_EQ(mesh.polygonSizes.size(), c.reason ? 0u : 1u);
  }
}

// Large enough for the table's large form: mapped on its own, asked after the small table of
// positions met last. An STL's kind of mesh (each triangle its own three vertices, -0 and +0
// alike) beside an indexed one over the same points: every corner must come back as its own
// point, each point once, in order of first use.
TEST(GatherMesh, JoinsEachPointOnceInALargeMesh) {
  constexpr unsigned kSide = 300;
  const auto point = [](unsigned i, unsigned j, float zero) {
    return aiVector3D(static_cast<float>(i), j == 0 ? zero : static_cast<float>(j),
                      static_cast<float>((i * 7 + j * 13) % 17));
  };
  std::vector<aiVector3D> loose, grid;
  std::vector<std::vector<unsigned>> looseFaces, gridFaces;
  for (unsigned i = 0; i < kSide; ++i)
    for (unsigned j = 0; j < kSide; ++j) grid.push_back(point(i, j, 0.0f));
  for (unsigned i = 0; i + 1 < kSide; ++i)
    for (unsigned j = 0; j + 1 < kSide; ++j) {
      const unsigned n = static_cast<unsigned>(loose.size());
      for (const aiVector3D& p : {point(i, j, -0.0f), point(i + 1, j, -0.0f),
                                  point(i + 1, j + 1, -0.0f)})
        loose.push_back(p);
      looseFaces.push_back({n, n + 1, n + 2});
      gridFaces.push_back({i * kSide + j, (i + 1) * kSide + j + 1, i * kSide + j + 1});
    }
  aiScene scene;
  Fill(scene, {Mesh(loose, looseFaces), Mesh(grid, gridFaces)});
  ImportedMesh mesh;
  ASSERT_FALSE(GatherMesh(scene, mesh));
  EXPECT_EQ(mesh.positions.size(), std::size_t{kSide} * kSide);
  std::vector<aiVector3D> expected = loose;
  for (const auto& f : gridFaces)
    for (const unsigned v : f) expected.push_back(grid[v]);
  ASSERT_EQ(mesh.corners.size(), expected.size());
  std::uint32_t next = 0;
  for (std::size_t c = 0; c < mesh.corners.size(); ++c) {
    const std::uint32_t n = mesh.corners[c];
    ASSERT_LE(n, next) << c;  // numbered in order of first use
    next = std::max(next, n + 1);
    const MeshPosition& p = mesh.positions[n];
    ASSERT_TRUE(p.x == expected[c].x && p.y == expected[c].y && p.z == expected[c].z) << c;
  }
}

TEST(DropEmptyMeshes, KeepsTheRestAndRenumbersTheNodesMentions) {
  aiScene scene;
  Fill(scene, {Mesh({}, {}), Mesh(kTriangle, {{0, 1, 2}}), nullptr, Mesh(kTriangle, {}),
               Mesh({{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, {{2, 1, 0}})});
  auto* child = new aiNode;
  child->mNumMeshes = 3;
  child->mMeshes = new unsigned[3]{4, 0, 9};  // 9 never existed: left for validation
  scene.mRootNode->addChildren(1, &child);
  EXPECT_EQ(DropEmptyMeshes(scene), 2u);
  EXPECT_EQ(std::vector<unsigned>(scene.mRootNode->mMeshes, scene.mRootNode->mMeshes + 2),
            (std::vector<unsigned>{0, 1}));
  EXPECT_EQ(scene.mRootNode->mNumMeshes, 2u);
  EXPECT_EQ(std::vector<unsigned>(child->mMeshes, child->mMeshes + child->mNumMeshes),
            (std::vector<unsigned>{1, 9}));
  ImportedMesh mesh;
  ASSERT_FALSE(GatherMesh(scene, mesh));
  EXPECT_EQ(mesh.positions.size(), 6u);
  EXPECT_EQ(mesh.corners, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.positions[3], (MeshPosition{5, 6, 5}));
}

// The fixture is what its comment says: without validation first, the importer's own
// pre-transform step crashes on it.
TEST(NullNodeFixture, CrashesThePreTransformStepWithoutValidation) {
  ScratchDir dir;
  for (const BadImport& f : BadImports())
    if (f.name == "null-node.raw") WriteBytes(dir / f.name, f.bytes);
  EXPECT_DEATH(
      {
        Assimp::Importer importer;
        importer.ReadFile(dir / "null-node.raw", aiProcess_PreTransformVertices);
      },
      "");
}

}  // namespace
