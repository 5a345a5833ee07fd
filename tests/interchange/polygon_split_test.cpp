// The join of faces where an edge meets a corner: every position that lies inside an edge, and
// no other, is added to its polygon in order along the edge, whatever the model's shape.
#include "interchange/passes/polygon_split.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interchange/passes/imported_mesh.h"

namespace {

struct Built {
  ImportedMesh mesh;
  std::vector<std::uint32_t> along;  // the positions expected inside the first edge, in order
};

std::uint32_t Add(ImportedMesh& mesh, MeshPosition p) {
  mesh.positions.push_back(p);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void AddPolygon(ImportedMesh& mesh, const std::vector<std::uint32_t>& corners) {
  mesh.corners.insert(mesh.corners.end(), corners.begin(), corners.end());
  mesh.polygonSizes.push_back(static_cast<std::uint32_t>(corners.size()));
}

// A large quad whose first edge runs from `at(0)` to `at(10)`, with ten small quads along
// the other side of it, their corners at `at(1)` to `at(9)` on the edge and `off(k)` beside
// it; `far` more small triangles in a wide field away from it.
Built TenAlongOneEdge(MeshPosition (*at)(int), MeshPosition (*off)(int), int far) {
  Built b;
  ImportedMesh& m = b.mesh;
  std::vector<std::uint32_t> on(11), beside(11);
  for (int k = 0; k <= 10; ++k) on[k] = Add(m, at(k));
  for (int k = 0; k <= 10; ++k) beside[k] = Add(m, off(k));
  const MeshPosition a = at(0), z = at(10), o = off(0);
  // Across the edge from the small quads.
  const std::uint32_t c = Add(m, {2 * a.x - o.x + z.x - a.x, 2 * a.y - o.y + z.y - a.y,
                                  2 * a.z - o.z + z.z - a.z});
  const std::uint32_t d = Add(m, {2 * a.x - o.x, 2 * a.y - o.y, 2 * a.z - o.z});
  AddPolygon(m, {on[0], on[10], c, d});
  for (int k = 0; k < 10; ++k) AddPolygon(m, {on[k + 1], on[k], beside[k], beside[k + 1]});
  for (int n = 0; n < far; ++n) {
    const float x = static_cast<float>(1000 + 37 * (n % 20)), y = static_cast<float>(1000 + 41 * (n / 20));
    const std::uint32_t p = Add(m, {x, y, 0}), q = Add(m, {x + 5, y, 0}), r = Add(m, {x, y + 5, 3});
    AddPolygon(m, {p, q, r});
  }
  for (int k = 1; k <= 9; ++k) b.along.push_back(on[k]);
  return b;
}

MeshPosition OnX(int k) { return {10.0f * k, 0, 0}; }
MeshPosition BesideX(int k) { return {10.0f * k, 10, 0}; }
MeshPosition OnDiagonal(int k) { return {10.0f * k, 10.0f * k, 10.0f * k}; }
MeshPosition BesideDiagonal(int k) { return {10.0f * k + 5, 10.0f * k - 5, 10.0f * k}; }
MeshPosition OnTall(int k) { return {3, -2, 0.25f * k}; }
MeshPosition BesideTall(int k) { return {3, -1, 0.25f * k}; }

// The first edge alone, with positions near it that are not inside it.
Built NearButNotOn() {
  Built b;
  ImportedMesh& m = b.mesh;
  const std::uint32_t a = Add(m, {0, 0, 0}), z = Add(m, {100, 0, 0}), c = Add(m, {100, -50, 0});
  AddPolygon(m, {a, z, c});
  const std::uint32_t inside = Add(m, {40, 0, 0});
  for (const MeshPosition p : std::vector<MeshPosition>{
           {50, 0.01f, 0}, {60, 0, -0.01f}, {150, 0, 0}, {-1, 0, 0}, {100, 0, 0.5f}}) {
    const std::uint32_t q = Add(m, p);
    AddPolygon(m, {q, Add(m, {p.x, p.y + 20, p.z}), Add(m, {p.x + 1, p.y + 20, p.z})});
  }
  AddPolygon(m, {inside, Add(m, {40, 20, 0}), Add(m, {41, 20, 0})});
  b.along = {inside};
  return b;
}

TEST(JoinEdgesAtCorners, AddsEveryCornerInsideAnEdgeInOrderAndNoOther) {
  struct Case {
    std::string name;
    Built built;
  };
  const std::vector<Case> cases = {
      {"flat, along x", TenAlongOneEdge(OnX, BesideX, 0)},
      {"flat, along x, beside a wide field of other faces", TenAlongOneEdge(OnX, BesideX, 400)},
      {"along a diagonal in space", TenAlongOneEdge(OnDiagonal, BesideDiagonal, 0)},
      {"along a diagonal, beside a wide field", TenAlongOneEdge(OnDiagonal, BesideDiagonal, 400)},
      {"a short upright edge in a wide field", TenAlongOneEdge(OnTall, BesideTall, 400)},
      {"near the edge, beyond its ends, off its line", NearButNotOn()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportedMesh joined = c.built.mesh;
    JoinEdgesAtCorners(joined);
    const ImportedMesh& given = c.built.mesh;
    ASSERT_EQ(joined.polygonSizes.size(), given.polygonSizes.size());
    // The first polygon: its first corner, what lies inside its first edge, then the rest.
    std::vector<std::uint32_t> first = {given.corners[0]};
    first.insert(first.end(), c.built.along.begin(), c.built.along.end());
    first.insert(first.end(), given.corners.begin() + 1,
                 given.corners.begin() + given.polygonSizes[0]);
    EXPECT_EQ(joined.polygonSizes[0], first.size());
    const std::vector<std::uint32_t> got(joined.corners.begin(),
                                         joined.corners.begin() + joined.polygonSizes[0]);
    EXPECT_EQ(got, first);
    // Every other polygon as it was: none of their edges holds a corner.
    EXPECT_EQ(std::vector<std::uint32_t>(joined.corners.begin() + joined.polygonSizes[0],
                                         joined.corners.end()),
              std::vector<std::uint32_t>(given.corners.begin() + given.polygonSizes[0],
                                         given.corners.end()));
    EXPECT_EQ(joined.positions, given.positions);
  }
}

}  // namespace
