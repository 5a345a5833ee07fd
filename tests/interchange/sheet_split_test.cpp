// Surfaces meeting along an edge of more than two triangles taken apart there, and nothing else.
#include "interchange/passes/sheet_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interchange/passes/imported_mesh.h"

namespace {

// How many triangles each edge has, by how many edges have that many.
std::map<int, int> EdgeUse(const std::vector<unsigned>& indices) {
  std::map<std::pair<unsigned, unsigned>, int> edges;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const unsigned a = indices[i], b = indices[i % 3 == 2 ? i - 2 : i + 1];
    ++edges[{std::min(a, b), std::max(a, b)}];
  }
  std::map<int, int> use;
  for (const auto& [edge, triangles] : edges) ++use[triangles];
  return use;
}

// The twelve triangles of a cube of side 10 from (x, y, 0), wound outwards.
void AddCube(std::vector<MeshPosition>& positions, std::vector<unsigned>& indices, float x,
             float y) {
  const auto base = static_cast<unsigned>(positions.size());
  for (const MeshPosition& p : std::vector<MeshPosition>{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0},
                                                         {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}})
    positions.push_back({p.x + x, p.y + y, p.z});
  for (const unsigned c : {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 3, 5, 0, 5, 4, 3, 2, 6, 3, 6, 5,
                           2, 1, 7, 2, 7, 6, 1, 0, 4, 1, 4, 7})
    indices.push_back(base + c);
}

struct SplitCase {
  const char* name;
  std::vector<MeshPosition> positions;
  std::vector<unsigned> indices;
  std::size_t added;
};

SplitCase OneCube() {
  SplitCase c{"OneCube", {}, {}, 0};
  AddCube(c.positions, c.indices, 0, 0);
  return c;
}

// Two cubes touching along one edge: the edge from (10, 10, 0) to (10, 10, 10).
SplitCase CubesOnAnEdge() {
  SplitCase c{"CubesOnAnEdge", {}, {}, 2};
  AddCube(c.positions, c.indices, 0, 0);
  AddCube(c.positions, c.indices, 10, 10);
  // The second cube's corners at (10, 10, z) are the first's.
  for (unsigned& i : c.indices)
    if (i == 8) i = 2;
    else if (i == 12) i = 6;
  return c;
}

// Three triangles on one edge, as three pages of a book, and one of them with a second
// triangle: each page apart, its two corners on the edge copied for all but the first.
SplitCase ThreePages() {
  return {"ThreePages",
          {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 10, 0}, {-10, -10, 0}, {10, 10, 0}},
          {0, 1, 2, 1, 0, 3, 0, 1, 4, 2, 1, 5},
          4};
}

// Nine pages on one edge, more than the corner's edges sorted one by one: each page apart.
SplitCase NinePages() {
  SplitCase c{"NinePages", {{0, 0, 0}, {0, 0, 10}}, {}, 16};
  for (unsigned k = 0; k < 9; ++k) {
    const double angle = k * 40 * 3.14159265358979 / 180;
    c.positions.push_back({static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle)), 0});
    c.indices.insert(c.indices.end(), {k % 2 ? 1u : 0u, k % 2 ? 0u : 1u, 2 + k});
  }
  return c;
}

class SplitSheetsCase : public testing::TestWithParam<SplitCase (*)()> {};

TEST_P(SplitSheetsCase, LeavesNoEdgeOfMoreThanTwoTriangles) {
  const SplitCase c = GetParam()();
  std::vector<MeshPosition> positions = c.positions;
  std::vector<unsigned> indices = c.indices;
  EXPECT_EQ(SplitSheets(positions, indices), c.added);
  ASSERT_EQ(positions.size(), c.positions.size() + c.added);
  EXPECT_EQ(indices.size(), c.indices.size());
  // Every corner stays where it was.
  for (std::size_t i = 0; i < indices.size(); ++i)
    EXPECT_EQ(positions[indices[i]], c.positions[c.indices[i]]);
  const std::map<int, int> use = EdgeUse(indices);
  EXPECT_LE(use.rbegin()->first, 2);
  // A closed surface stays closed: where every edge had two triangles or four, every edge has two.
  const std::map<int, int> before = EdgeUse(c.indices);
  if (!before.count(1) && !before.count(3)) {
    EXPECT_EQ(use.size(), 1u);
    EXPECT_EQ(use.begin()->first, 2);
  }
}

// Joined again, the split surfaces are the model's: its vertices, and each triangle once,
// also where two of them came to hold the same corners (the cubes' shared edge, twice).
TEST_P(SplitSheetsCase, JoinedAgainAreTheModelsOwn) {
  const SplitCase c = GetParam()();
  ImportedMesh mesh;
  mesh.positions = c.positions;
  mesh.corners.assign(c.indices.begin(), c.indices.end());
  // Where corners were copied, a copy of the first triangle on copies, which joining makes the
  // first again.
  if (SplitSheets(mesh.positions, mesh.corners) > 0) {
    const std::size_t copy = c.positions.size();
    std::vector<std::uint32_t> first(mesh.corners.begin(), mesh.corners.begin() + 3);
    for (std::uint32_t& corner : first)
      for (std::size_t v = copy; v < mesh.positions.size(); ++v)
        if (mesh.positions[v] == mesh.positions[corner]) corner = static_cast<std::uint32_t>(v);
    mesh.corners.insert(mesh.corners.end(), first.begin(), first.end());
  }
  mesh.polygonSizes.assign(mesh.corners.size() / 3, 3);
  JoinSheets(mesh, mesh.positions);
  ASSERT_TRUE(WellFormed(mesh));
  std::vector<unsigned> used(c.indices);
  std::sort(used.begin(), used.end());
  EXPECT_EQ(mesh.positions.size(), std::unique(used.begin(), used.end()) - used.begin());
  EXPECT_EQ(mesh.polygonSizes.size(), c.indices.size() / 3);
  ASSERT_EQ(mesh.corners.size(), c.indices.size());
  for (std::size_t i = 0; i < c.indices.size(); ++i)
    EXPECT_EQ(mesh.positions[mesh.corners[i]], c.positions[c.indices[i]]);
}

INSTANTIATE_TEST_SUITE_P(Meshes, SplitSheetsCase, testing::Values(OneCube, CubesOnAnEdge, ThreePages, NinePages),
                         [](const testing::TestParamInfo<SplitCase (*)()>& info) {
                           return std::string(info.param().name);
                         });

}  // namespace
