// Models of many separate parts simplified: the faces go to the parts that show, each part kept
// stays a closed surface, and the parts left out are the smallest.
#include "interchange/passes/part_pruning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/mesh_simplify.h"
#include "interchange_test_util.h"

namespace {

constexpr FitLimits kLimits{1300, 1300};

// `part` moved by `offset` and added to `mesh`.
void Add(ImportedMesh& mesh, const ImportedMesh& part, std::array<float, 3> offset) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (const MeshPosition& p : part.positions)
    mesh.positions.push_back({p.x + offset[0], p.y + offset[1], p.z + offset[2]});
  for (const std::uint32_t c : part.corners) mesh.corners.push_back(base + c);
  mesh.polygonSizes.insert(mesh.polygonSizes.end(), part.polygonSizes.begin(), part.polygonSizes.end());
}

// A part of the result: its box and whether each of its edges has two faces.
struct Part {
  std::array<float, 3> low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  bool closed = true;
};

std::vector<Part> PartsOf(const ImportedMesh& mesh) {
  std::vector<std::uint32_t> root(mesh.positions.size());
  std::iota(root.begin(), root.end(), 0u);
  const auto find = [&](std::uint32_t v) {
    while (root[v] != v) v = root[v] = root[root[v]];
    return v;
  };
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    for (std::uint32_t i = 0; i < size; ++i) {
      const std::uint32_t a = mesh.corners[offset + i], b = mesh.corners[offset + (i + 1) % size];
      root[find(a)] = find(b);
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
    offset += size;
  }
  std::map<std::uint32_t, Part> parts;
  for (const std::uint32_t c : mesh.corners) {
    Part& part = parts[find(c)];
    const MeshPosition& p = mesh.positions[c];
    const float at[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k)
      part.low[k] = std::min(part.low[k], at[k]), part.high[k] = std::max(part.high[k], at[k]);
  }
  for (const auto& [edge, faces] : edges)
    if (faces != 2) parts[find(edge.first)].closed = false;
  std::vector<Part> out;
  for (const auto& [r, part] : parts) out.push_back(part);
  return out;
}

struct PartsCase {
  const char* name;
  int smallRings;   // the corners around each small sphere
  float smallSize;  // its radius
  ImportedMesh (*change)(ImportedMesh) = nullptr;  // what each small sphere holds besides
  bool smallOpen = false;  // the small parts have borders of their own, to stay
};

ImportedMesh AsItIs(ImportedMesh mesh) { return mesh; }

// As exported models often hold: a triangle with a corner twice on every other triangle's first
// edge, no surface but edges of more than two triangles.
ImportedMesh WithSlivers(ImportedMesh mesh) {
  const std::size_t triangles = mesh.polygonSizes.size();
  for (std::size_t t = 0; t < triangles; t += 2) {
    const std::uint32_t a = mesh.corners[3 * t], b = mesh.corners[3 * t + 1];
    mesh.corners.insert(mesh.corners.end(), {a, b, b});
    mesh.polygonSizes.push_back(3);
  }
  return mesh;
}

// Every triangle also the other way round, as a surface drawn to be seen from both sides: each
// edge has four triangles, and no corner can go.
ImportedMesh TwoSided(ImportedMesh mesh) {
  const std::size_t triangles = mesh.polygonSizes.size();
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t a = mesh.corners[3 * t], b = mesh.corners[3 * t + 1], c = mesh.corners[3 * t + 2];
    mesh.corners.insert(mesh.corners.end(), {a, c, b});
    mesh.polygonSizes.push_back(3);
  }
  return mesh;
}

// Instead of a sphere, a flat square of 8 x 8 corners in its middle, as a model's labels and
// panels: open, and each needing four corners however far it is simplified, so that four
// hundred of them need more corners than an object holds.
ImportedMesh Sheet(ImportedMesh sphere) {
  const float radius = sphere.positions[0].z;
  ImportedMesh mesh;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      mesh.positions.push_back({radius * (i / 3.5f - 1), radius * (j / 3.5f - 1), 0});
  for (std::uint32_t i = 0; i < 7; ++i)
    for (std::uint32_t j = 0; j < 7; ++j) {
      const std::uint32_t a = 8 * i + j;
      mesh.corners.insert(mesh.corners.end(), {a, a + 8, a + 9, a, a + 9, a + 1});
      mesh.polygonSizes.insert(mesh.polygonSizes.end(), 2, 3);
    }
  return mesh;
}

// The upper half's corners on the equator a hundred-thousandth of the radius from the lower
// half's: a surface drawn in two pieces that meet, with a crack between them.
ImportedMesh Cracked(ImportedMesh mesh) {
  const std::size_t corners = mesh.positions.size();
  const float radius = mesh.positions[0].z;
  std::vector<std::uint32_t> moved(corners);
  std::iota(moved.begin(), moved.end(), 0u);
  for (std::uint32_t v = 0; v < corners; ++v)
    if (std::abs(mesh.positions[v].z) < radius * 1e-3f) {
      moved[v] = static_cast<std::uint32_t>(mesh.positions.size());
      MeshPosition p = mesh.positions[v];
      p.x *= 1 + 1e-5f;
      mesh.positions.push_back(p);
    }
  for (std::size_t t = 0; t < mesh.polygonSizes.size(); ++t) {
    std::uint32_t* c = &mesh.corners[3 * t];
    if (mesh.positions[c[0]].z + mesh.positions[c[1]].z + mesh.positions[c[2]].z > 0)
      for (int k = 0; k < 3; ++k) c[k] = moved[c[k]];
  }
  return mesh;
}

class ManyParts : public testing::TestWithParam<PartsCase> {};

// Four large spheres among four hundred small ones, far more than an object holds. The result
// keeps the four, each closed and about its own size, and every part kept is closed; the faces
// are spent to near the limits rather than on parts pressed together.
TEST_P(ManyParts, KeepTheLargestPartsClosed) {
  const PartsCase& c = GetParam();
  ImportedMesh model;
  const std::array<std::array<float, 3>, 4> large = {{{0, 0, 0}, {120, 0, 0}, {0, 120, 0}, {120, 120, 0}}};
  for (const auto& at : large) Add(model, Sphere(40, 40, 30), at);
  const ImportedMesh sphere = Sphere(c.smallRings, c.smallRings, c.smallSize);
  const ImportedMesh small = c.change(sphere);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) Add(model, small, {-20.0f + 8 * i, -20.0f + 8 * j, 50});
  ImportedMesh out;
  const Simplified result = SimplifyToFit(model, out, kLimits, true);
  ASSERT_TRUE(result.fits);
  ASSERT_TRUE(WellFormed(out));
  EXPECT_TRUE(FitsLimits(out, kLimits));
  EXPECT_TRUE(ObjectFaceCount(out) >= 1250 || out.positions.size() >= 1250)
      << ObjectFaceCount(out) << " faces, " << out.positions.size() << " vertices";
  const std::vector<Part> parts = PartsOf(out);
  for (const Part& part : parts) {
    if (!c.smallOpen || part.high[0] - part.low[0] > 8) {
      EXPECT_TRUE(part.closed);
    }
  }
  // Where the small parts cannot all be kept, some are left out, and the deviation reported
  // reaches from the middle of one left out at least to the edge of the next: 6 of the
  // model's 180.
  if (c.smallOpen) {
    EXPECT_LT(parts.size(), 404u);
    EXPECT_GT(result.deviation, 6.0 / 180);
  }
  for (const auto& at : large) {
    const bool found = std::any_of(parts.begin(), parts.end(), [&](const Part& part) {
      for (int k = 0; k < 3; ++k)
        if (std::abs(part.low[k] - (at[k] - 30)) > 3 || std::abs(part.high[k] - (at[k] + 30)) > 3)
          return false;
      return true;
    });
    EXPECT_TRUE(found) << "the sphere at " << at[0] << ", " << at[1];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, ManyParts,
    testing::Values(PartsCase{"FineSmallParts", 10, 2, AsItIs},
                    PartsCase{"CoarseSmallParts", 5, 2, AsItIs},
                    PartsCase{"SmallPartsWithSlivers", 10, 2, WithSlivers},
                    PartsCase{"TwoSidedSmallParts", 10, 2, TwoSided},
                    PartsCase{"CrackedSmallParts", 10, 2, Cracked},
                    PartsCase{"SmallOpenSheets", 10, 2, Sheet, true}),
    [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

// A face drawn twice on a closed surface, each of whose edges then holds three triangles: the
// copy goes before the surface is taken apart along them, and the surface is left as it was.
TEST(KeepLargestParts, TakesACopyOfAFaceOffAClosedSurface) {
  const std::vector<MeshPosition> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<unsigned> tetrahedron{0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  for (const std::vector<unsigned>& copy : {std::vector<unsigned>{0, 2, 1}, {0, 1, 2}}) {
    std::vector<unsigned> indices = tetrahedron;
    indices.insert(indices.end(), copy.begin(), copy.end());
    const KeptParts kept = KeepLargestParts(positions, indices, 1300, 1300);
    EXPECT_EQ(kept.indices, tetrahedron);
    EXPECT_TRUE(kept.positions.empty());
  }
}

// The parts found once serve every room: a choice for one room leaves what was found as it was,
// so that the choices for rooms in any order are those made from the model afresh. The sheets
// at their least take 30 corners: a room of 20 leaves some out, one of 40,000 keeps them all,
// and one with the model brought near takes their least from that.
TEST(ChooseParts, AChoiceForOneRoomLeavesTheOthersAsTheyWere) {
  ImportedMesh model;
  for (const float x : {0.0f, 120.0f}) Add(model, Sphere(40, 40, 30), {x, 0, 0});
  const ImportedMesh sheet = Sheet(Sphere(10, 10, 2));
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) Add(model, sheet, {-20.0f + 8 * i, -20.0f + 8 * j, 50});
  struct Room {
    std::size_t triangles, vertices, near;
    bool leavesOut;
  };
  const std::vector<Room> rooms{
      {20, 20, 0, true}, {40000, 40000, 0, false}, {20, 20, 2600, false}};
  // The triangles to simplify: those given where the model's own are kept.
  const auto triangles = [&](const std::vector<unsigned>& given, const std::vector<unsigned>& own) {
    return given.empty() ? own : given;
  };
  const std::vector<unsigned>& corners = model.corners;
  for (const bool backwards : {false, true}) {
    FoundParts found = FindParts(model.positions, model.corners);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
      const Room& room = rooms[backwards ? rooms.size() - 1 - k : k];
      const KeptParts fresh =
          KeepLargestParts(model.positions, model.corners, room.triangles, room.vertices, room.near);
      const KeptParts chosen =
          ChooseParts(model.positions, found, room.triangles, room.vertices, room.near);
      SCOPED_TRACE(testing::Message() << room.triangles << " triangles, near " << room.near);
      EXPECT_EQ(fresh.kept < fresh.parts, room.leavesOut) << fresh.kept << " of " << fresh.parts;
      EXPECT_EQ(chosen.kept, fresh.kept);
      EXPECT_EQ(triangles(chosen.indices, found.changed ? found.indices : corners),
                triangles(fresh.indices, corners));
      EXPECT_EQ(found.positions, fresh.positions);
      EXPECT_EQ(chosen.deviation, fresh.deviation);
      EXPECT_EQ(chosen.near, fresh.near);
    }
  }
}

}  // namespace
