// Simplification to fit: every face on the shape, closed where the model was closed, and the
// shape near the model's as the tests' own sampler measures it.
#include "interchange/passes/mesh_simplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/target_search.h"
#include "interchange/passes/triangle_cleanup.h"
#include "interchange_test_util.h"
#include "support/scratch_dir.h"

namespace {

constexpr FitLimits kLimits{1300, 1300};

using Triangle = std::array<std::uint32_t, 3>;

// Every polygon fanned from its first corner.
std::vector<Triangle> TrianglesOf(const ImportedMesh& mesh) {
  std::vector<Triangle> triangles;
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    for (std::uint32_t i = 1; i + 1 < size; ++i)
      triangles.push_back({mesh.corners[offset], mesh.corners[offset + i], mesh.corners[offset + i + 1]});
    offset += size;
  }
  return triangles;
}

// What the faces make: faces with the same corners, faces of fewer than three distinct
// corners, edges of more than two faces and of one face.
struct FaceShape {
  int duplicates = 0, fewCorners = 0, overfull = 0, open = 0;
};

FaceShape ShapeOfFaces(const ImportedMesh& mesh) {
  FaceShape shape;
  std::map<std::vector<std::uint32_t>, int> faces;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  std::size_t offset = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    std::vector<std::uint32_t> corners(mesh.corners.begin() + offset, mesh.corners.begin() + offset + size);
    for (std::uint32_t i = 0; i < size; ++i) {
      const std::uint32_t a = corners[i], b = corners[(i + 1) % size];
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
    std::sort(corners.begin(), corners.end());
    if (std::unique(corners.begin(), corners.end()) - corners.begin() < 3) ++shape.fewCorners;
    if (faces[corners]++ > 0) ++shape.duplicates;
    offset += size;
  }
  for (const auto& [edge, count] : edges) {
    shape.overfull += count > 2;
    shape.open += count == 1;
  }
  return shape;
}

// The triangles as a binary STL.
std::string BinaryStl(const ImportedMesh& mesh) {
  const std::vector<Triangle> triangles = TrianglesOf(mesh);
  std::string bytes(80, '\0');
  const auto put = [&](const void* data, std::size_t size) {
    bytes.append(static_cast<const char*>(data), size);
  };
  const auto count = static_cast<std::uint32_t>(triangles.size());
  put(&count, 4);
  for (const Triangle& t : triangles) {
    const float normal[3] = {0, 0, 0};
    put(normal, sizeof normal);
    for (const std::uint32_t c : t) put(&mesh.positions[c], 12);
    bytes.append(2, '\0');
  }
  return bytes;
}

// What admesh, an outside reader, says of an STL.
std::string Admesh(const std::string& path) {
  std::string out;
  if (FILE* pipe = popen(("admesh '" + path + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Distances from points spread evenly over a mesh's surface to another's, as shares of the
// first's bounding box diagonal.
struct Deviation {
  double mean = 0, largest = 0;
};
Deviation Sampled(const ImportedMesh& from, const ImportedMesh& to, int samples);
double LargestSide(const ImportedMesh& mesh);
double Diagonal(const ImportedMesh& mesh);

struct ShapeCase {
  const char* name;
  ImportedMesh (*make)();  // a closed surface: every edge has two faces
};

class SimplifiedShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(SimplifiedShape, HoldsEveryFaceOnTheSurface) {
  const ShapeCase& c = GetParam();
  const ImportedMesh mesh = c.make();
  ImportedMesh out;
  const Simplified result = SimplifyToFit(mesh, out, kLimits, true);
  ASSERT_TRUE(result.fits);
  ASSERT_TRUE(WellFormed(out));
  EXPECT_TRUE(FitsLimits(out, kLimits));
  const FaceShape shape = ShapeOfFaces(out);
  EXPECT_EQ(shape.duplicates, 0);
  EXPECT_EQ(shape.fewCorners, 0);
  EXPECT_EQ(shape.overfull, 0);
  EXPECT_EQ(shape.open, 0);
  // Nearly all the faces an object holds: a closed surface of triangles needs about half as
  // many vertices as faces, so the faces are the limit.
  EXPECT_GE(ObjectFaceCount(out), 1250u);
  // The deviation reported, a share of the largest side, is at least as far as the surface
  // was measured to move, also where the model was first brought near the sizes searched.
  const double diagonalPerSide = Diagonal(mesh) / LargestSide(mesh);
  EXPECT_GE(result.deviation, Sampled(mesh, out, 4000).largest * diagonalPerSide);
  ScratchDir dir;
  WriteBytes(dir / "simplified.stl", BinaryStl(out));
  const std::string report = Admesh(dir / "simplified.stl");
  for (const char* expected : {"Number of parts       :     1", "Degenerate facets     :     0",
                               "Edges fixed           :     0", "Facets removed        :     0"})
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
  EXPECT_NE(report.find("Total disconnected facets        :     0                   0"),
            std::string::npos)
      << report;
}

// The larger sphere is large enough to be first clustered on a grid, which once left faces
// twice and edges of three or four faces. The smaller is searched from the start.
INSTANTIATE_TEST_SUITE_P(
    Meshes, SimplifiedShape,
    testing::Values(ShapeCase{"Sphere250k", [] { return Sphere(354, 354, 100); }},
                    ShapeCase{"Sphere10k", [] { return Sphere(71, 70, 100); }}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });


double DistanceToTriangle(const MeshPosition& point, const MeshPosition& a, const MeshPosition& b,
                          const MeshPosition& c);

Deviation Sampled(const ImportedMesh& from, const ImportedMesh& to, int samples) {
  const std::vector<Triangle> source = TrianglesOf(from), target = TrianglesOf(to);
  std::vector<double> cumulative;
  double total = 0;
  for (const Triangle& t : source) {
    const MeshPosition &a = from.positions[t[0]], &b = from.positions[t[1]], &c = from.positions[t[2]];
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    total += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    cumulative.push_back(total);
  }
  float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
  for (const MeshPosition& p : from.positions) {
    const float c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
  }
  const double diagonal = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
  std::mt19937 random(31);
  std::uniform_real_distribution<double> unit(0, 1);
  Deviation d;
  for (int s = 0; s < samples; ++s) {
    const std::size_t t = std::min<std::size_t>(
        std::lower_bound(cumulative.begin(), cumulative.end(), unit(random) * total) - cumulative.begin(),
        source.size() - 1);
    const MeshPosition &a = from.positions[source[t][0]], &b = from.positions[source[t][1]],
                       &c = from.positions[source[t][2]];
    const double r = std::sqrt(unit(random)), q = unit(random);
    const auto mix = [&](float x, float y, float z) {
      return static_cast<float>((1 - r) * x + r * (1 - q) * y + r * q * z);
    };
    const MeshPosition p{mix(a.x, b.x, c.x), mix(a.y, b.y, c.y), mix(a.z, b.z, c.z)};
    double nearest = 1e300;
    for (const Triangle& u : target)
      nearest = std::min(nearest, DistanceToTriangle(p, to.positions[u[0]], to.positions[u[1]],
                                                     to.positions[u[2]]));
    d.mean += nearest / samples;
    d.largest = std::max(d.largest, nearest);
  }
  d.mean /= diagonal;
  d.largest /= diagonal;
  return d;
}

// The sides of the mesh's bounding box.
std::array<double, 3> Sides(const ImportedMesh& mesh) {
  float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
  for (const MeshPosition& p : mesh.positions) {
    const float c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
  }
  return {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
}

double LargestSide(const ImportedMesh& mesh) {
  const std::array<double, 3> sides = Sides(mesh);
  return std::max({sides[0], sides[1], sides[2]});
}

double Diagonal(const ImportedMesh& mesh) {
  const std::array<double, 3> sides = Sides(mesh);
  return std::hypot(sides[0], sides[1], sides[2]);
}

// The distance to the nearest point of the triangle, by the regions of its corners and edges.
double DistanceToTriangle(const MeshPosition& point, const MeshPosition& a, const MeshPosition& b,
                          const MeshPosition& c) {
  struct V {
    double x, y, z;
    V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const V& o) const { return x * o.x + y * o.y + z * o.z; }
  };
  const V p{point.x, point.y, point.z}, A{a.x, a.y, a.z}, B{b.x, b.y, b.z}, C{c.x, c.y, c.z};
  const auto length = [](const V& v) { return std::sqrt(v.Dot(v)); };
  const V ab = B - A, ac = C - A, ap = p - A;
  const double d1 = ab.Dot(ap), d2 = ac.Dot(ap);
  if (d1 <= 0 && d2 <= 0) return length(ap);
  const V bp = p - B;
  const double d3 = ab.Dot(bp), d4 = ac.Dot(bp);
  if (d3 >= 0 && d4 <= d3) return length(bp);
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return length(p - (A + ab * (d1 / (d1 - d3))));
  const V cp = p - C;
  const double d5 = ab.Dot(cp), d6 = ac.Dot(cp);
  if (d6 >= 0 && d5 <= d6) return length(cp);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return length(p - (A + ac * (d2 / (d2 - d6))));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return length(p - (B + (C - B) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
  const double sum = va + vb + vc;
  return length(p - (A + ab * (vb / sum) + ac * (vc / sum)));
}

// A turned part: its outline (radius, height) cut into pieces of about `step` and turned in
// `segments`. An outline point on the axis is one position; the surface is open where the
// outline ends off the axis.
ImportedMesh Turned(std::span<const std::array<float, 2>> outline, int segments, float step) {
  std::vector<std::array<float, 2>> rings;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    const auto [r0, z0] = outline[i];
    const auto [r1, z1] = outline[i + 1];
    const int pieces = std::max(1, static_cast<int>(std::hypot(r1 - r0, z1 - z0) / step));
    for (int k = 0; k < pieces; ++k)
      rings.push_back({r0 + (r1 - r0) * k / pieces, z0 + (z1 - z0) * k / pieces});
  }
  rings.push_back(outline.back());
  ImportedMesh mesh;
  // Each ring's first position, or the axis's one position.
  std::vector<std::uint32_t> first;
  for (const auto& [r, z] : rings) {
    first.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
    for (int s = 0; s < (r == 0 ? 1 : segments); ++s) {
      const double turn = 2 * std::numbers::pi * s / segments;
      mesh.positions.push_back({static_cast<float>(r * std::cos(turn)),
                                static_cast<float>(r * std::sin(turn)), z});
    }
  }
  const auto at = [&](std::size_t ring, int s) {
    return first[ring] + (rings[ring][0] == 0 ? 0u : static_cast<std::uint32_t>(s % segments));
  };
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = at(i, s), b = at(i, s + 1), c = at(i + 1, s + 1), d = at(i + 1, s);
      for (const Triangle& t : {Triangle{a, b, c}, Triangle{a, c, d}})
        if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0]) {
          mesh.corners.insert(mesh.corners.end(), t.begin(), t.end());
          mesh.polygonSizes.push_back(3);
        }
    }
  return mesh;
}

// A shaft of three diameters with square shoulders: closed, with sharp creases round every
// shoulder.
ImportedMesh SteppedShaft() {
  const std::array<std::array<float, 2>, 8> outline{
      {{0, 0}, {40, 0}, {40, 30}, {25, 30}, {25, 60}, {35, 60}, {35, 80}, {0, 80}}};
  return Turned(outline, 128, 1.5f);
}

// Half a sphere, open round its rim.
ImportedMesh Bowl() {
  std::vector<std::array<float, 2>> outline;
  for (int i = 0; i <= 64; ++i) {
    const double polar = i * std::numbers::pi / 128;
    outline.push_back({static_cast<float>(100 * std::sin(polar)), static_cast<float>(100 * std::cos(polar))});
  }
  return Turned(outline, 128, 1e9f);
}

// The bowl with every other triangle turned the other way, as some files are written.
ImportedMesh MixedBowl() {
  ImportedMesh mesh = Bowl();
  for (std::size_t t = 1; 3 * t < mesh.corners.size(); t += 2)
    std::swap(mesh.corners[3 * t + 1], mesh.corners[3 * t + 2]);
  return mesh;
}

// A sphere of 250,000 triangles whose every position is moved along its radius by up to 0.3%
// of it, evenly at random: its triangles' planes lean by up to about 30 degrees.
ImportedMesh NoisySphere() {
  ImportedMesh mesh = Sphere(354, 354, 100);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(0.997f, 1.003f);
  for (MeshPosition& p : mesh.positions) {
    const float s = along(random);
    p = {p.x * s, p.y * s, p.z * s};
  }
  return mesh;
}

struct NearCase {
  const char* name;
  ImportedMesh (*make)();
  double mean, largest;  // the most each may be, as shares of the diagonal
};

class StaysNear : public testing::TestWithParam<NearCase> {};

// Simplified to what fits, a model stays near its surface on average and everywhere.
TEST_P(StaysNear, TheModelsSurface) {
  const NearCase& c = GetParam();
  const ImportedMesh mesh = c.make();
  ImportedMesh out;
  ASSERT_TRUE(SimplifyToFit(mesh, out, kLimits, true).fits);
  const Deviation d = Sampled(mesh, out, 4000);
  EXPECT_LT(d.mean, c.mean);
  EXPECT_LT(d.largest, c.largest);
}

// A sphere of 9,800 triangles stays, on average, within 0.05% of its diagonal of the sphere
// and everywhere within 0.25%: the kept corners alone, where the simplifier leaves them, lie on
// the sphere and cut inside it (about 0.08% and 0.28%). A stepped shaft of 30,000 triangles
// stays within 0.02% on average and 0.25% everywhere: its kept vertices moved only along their
// normals round off each shoulder (about 0.16% and 0.84%), and pulled by the planes of both
// sides of a shoulder they leave its crease (0.5% at most). A bowl of 16,000 triangles stays
// within 0.02% on average and 0.25% everywhere: with its rim's kept vertices where they were,
// the rim's chords cut inside it (0.32% at most). A noisy sphere of 250,000 triangles stays
// within 0.048% on average and 0.24% everywhere: placed from four points a kept vertex, the
// lean of their planes pulled the vertices along the surface (0.051% and 0.26%). The bowl
// with every other triangle turned the other way stays as near as the bowl: simplified as it
// came, each edge of two triangles run one way was a border kept (0.045% and 2.1%).
INSTANTIATE_TEST_SUITE_P(
    Meshes, StaysNear,
    testing::Values(NearCase{"Sphere", [] { return Sphere(71, 70, 100); }, 0.0005, 0.0025},
                    NearCase{"SteppedShaft", SteppedShaft, 0.0002, 0.0025},
                    NearCase{"Bowl", Bowl, 0.0002, 0.0025},
                    NearCase{"NoisySphere", NoisySphere, 0.00048, 0.0024},
                    NearCase{"MixedBowl", MixedBowl, 0.0002, 0.0025}),
    [](const testing::TestParamInfo<NearCase>& info) { return std::string(info.param.name); });

// Models unlike a sphere: no shared corners, a border all round, polygons of more than three
// corners. Each ends with the most it can hold.
struct OddCase {
  const char* name;
  ImportedMesh (*make)();
};

// Triangles that share no corner, placed at random: nothing to collapse but by the grid.
ImportedMesh Soup() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 100);
  ImportedMesh mesh;
  for (std::uint32_t t = 0; t < 3000; ++t)
    for (int k = 0; k < 3; ++k) {
      mesh.positions.push_back({at(random), at(random), at(random)});
      mesh.corners.push_back(3 * t + static_cast<std::uint32_t>(k));
    }
  mesh.polygonSizes.assign(3000, 3);
  return mesh;
}

// A sheet of 100 x 60 squares with rough heights: a border all round, every square cut in two.
ImportedMesh RoughSheet() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> height(0, 3);
  ImportedMesh mesh;
  const std::uint32_t columns = 101, rows = 61;
  for (std::uint32_t j = 0; j < rows; ++j)
    for (std::uint32_t i = 0; i < columns; ++i)
      mesh.positions.push_back({static_cast<float>(i), static_cast<float>(j), height(random)});
  for (std::uint32_t j = 0; j + 1 < rows; ++j)
    for (std::uint32_t i = 0; i + 1 < columns; ++i) {
      const std::uint32_t a = j * columns + i, b = a + 1, c = a + columns + 1, d = a + columns;
      mesh.corners.insert(mesh.corners.end(), {a, b, c, a, c, d});
    }
  mesh.polygonSizes.assign(mesh.corners.size() / 3, 3);
  return mesh;
}

// Quads as they come from a file: a sphere's triangles joined in pairs, fanned again inside.
ImportedMesh Quads() {
  const ImportedMesh sphere = Sphere(60, 60, 100);
  ImportedMesh mesh;
  mesh.positions = sphere.positions;
  for (std::size_t t = 0; t + 1 < sphere.polygonSizes.size(); t += 2) {
    const std::uint32_t* c = &sphere.corners[3 * t];
    mesh.corners.insert(mesh.corners.end(), {c[0], c[1], c[2], c[3], c[4], c[5]});
    mesh.polygonSizes.push_back(6);  // two triangles as one hexagon's fan: not flat, still whole
  }
  return mesh;
}

class OddModels : public testing::TestWithParam<OddCase> {};

TEST_P(OddModels, EndWithWhatFits) {
  const ImportedMesh mesh = GetParam().make();
  ImportedMesh out;
  const Simplified result = SimplifyToFit(mesh, out, kLimits, true);
  ASSERT_TRUE(result.fits);
  EXPECT_TRUE(WellFormed(out));
  EXPECT_TRUE(FitsLimits(out, kLimits));
  // At one of the limits, as near as the search goes: the counts of these grow evenly.
  EXPECT_TRUE(ObjectFaceCount(out) + TargetSearch::Slack(kLimits.faces) >= kLimits.faces ||
              out.positions.size() + TargetSearch::Slack(kLimits.vertices) >= kLimits.vertices)
      << ObjectFaceCount(out) << " faces, " << out.positions.size() << " vertices";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddModels,
    testing::Values(OddCase{"Soup", Soup}, OddCase{"RoughSheet", RoughSheet}, OddCase{"Quads", Quads}),
    [](const testing::TestParamInfo<OddCase>& info) { return std::string(info.param.name); });

struct CleanupCase {
  const char* name;
  void (*clean)(std::vector<unsigned>&);
  std::vector<unsigned> before, after;
};

void RemoveOverfull(std::vector<unsigned>& indices) { RemoveOverfullEdges(indices); }

// Only triangles whose lowest corner is 1 (counted from the lowest there is) compared with others.
void RemoveDegenerateAtOne(std::vector<unsigned>& indices) {
  const unsigned first = *std::min_element(indices.begin(), indices.end());
  std::vector<bool> lowest(first + 8, false);
  lowest[first + 1] = true;
  RemoveDegenerateTriangles(indices, lowest);
}

class TriangleCleanup : public testing::TestWithParam<CleanupCase> {};

TEST_P(TriangleCleanup, LeavesTheTrianglesOfASurface) {
  std::vector<unsigned> indices = GetParam().before;
  GetParam().clean(indices);
  EXPECT_EQ(indices, GetParam().after);
}

// The corners numbered far up, as those of a mesh made small keep the numbers of the large one.
std::vector<unsigned> FarUp(std::vector<unsigned> indices) {
  for (unsigned& c : indices) c += 1000000;
  return indices;
}

TEST_P(TriangleCleanup, DoesTheSameOnCornersNumberedFarUp) {
  std::vector<unsigned> indices = FarUp(GetParam().before);
  GetParam().clean(indices);
  EXPECT_EQ(indices, FarUp(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleCleanup,
    testing::Values(
        CleanupCase{"CornerTwice", RemoveDegenerateTriangles, {0, 0, 1, 0, 1, 2, 2, 3, 3}, {0, 1, 2}},
        CleanupCase{"SameWayTwice", RemoveDegenerateTriangles, {0, 1, 2, 1, 2, 0}, {0, 1, 2}},
        CleanupCase{"FlapBothGo", RemoveDegenerateTriangles, {0, 1, 2, 0, 2, 1, 2, 3, 0}, {2, 3, 0}},
        CleanupCase{"ThreeOneWayOneOther", RemoveDegenerateTriangles,
                    {3, 4, 5, 0, 2, 1, 1, 2, 0, 0, 1, 2, 2, 0, 1}, {3, 4, 5, 1, 2, 0}},
        CleanupCase{"FlaggedJoinedOthersKept", RemoveDegenerateAtOne,
                    {0, 4, 5, 2, 3, 1, 4, 5, 0, 1, 2, 3, 6, 6, 7, 3, 1, 2},
                    {0, 4, 5, 2, 3, 1, 4, 5, 0}},
        CleanupCase{"ThreeOnAnEdgeGo", RemoveOverfull,
                    {0, 1, 2, 1, 0, 3, 0, 1, 4, 2, 1, 5}, {2, 1, 5}},
        CleanupCase{"TwoOnAnEdgeStay", RemoveOverfull, {0, 1, 2, 1, 0, 3}, {0, 1, 2, 1, 0, 3}}),
    [](const testing::TestParamInfo<CleanupCase>& info) { return std::string(info.param.name); });

struct ClosedCase {
  const char* name;
  std::vector<unsigned> before;
  bool closed;  // what is left once the overfull edges are gone
};

class OverfullCleanup : public testing::TestWithParam<ClosedCase> {};

TEST_P(OverfullCleanup, TellsWhetherWhatIsLeftIsClosed) {
  std::vector<unsigned> indices = GetParam().before;
  bool closed = !GetParam().closed;
  RemoveOverfullEdges(indices, closed);
  EXPECT_EQ(closed, GetParam().closed);
  EXPECT_EQ(IsClosed(indices), GetParam().closed);
  std::vector<unsigned> farUp = FarUp(GetParam().before);
  RemoveOverfullEdges(farUp, closed);
  EXPECT_EQ(farUp, FarUp(indices));
  EXPECT_EQ(closed, GetParam().closed);
}

// A tetrahedron, 0 1 2 3, its faces wound outward.
#define TETRAHEDRON 0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3

INSTANTIATE_TEST_SUITE_P(
    Cases, OverfullCleanup,
    testing::Values(ClosedCase{"Tetrahedron", {TETRAHEDRON}, true},
                    ClosedCase{"OneFaceMissing", {0, 2, 1, 0, 1, 3, 1, 2, 3}, false},
                    ClosedCase{"FinOnAnEdge", {TETRAHEDRON, 0, 1, 4}, false},
                    // Two octahedra on one edge: its four triangles go, the holes are closed.
                    ClosedCase{"TwoOnOneEdge",
                               {0, 1, 4, 0, 5, 1, 0, 4, 7, 0, 7, 5, 6, 4, 1, 6, 1, 5, 6, 7, 4, 6, 5, 7,
                                0, 1, 8, 0, 9, 1, 0, 8, 11, 0, 11, 9, 10, 8, 1, 10, 1, 9, 10, 11, 8,
                                10, 9, 11},
                               true},
                    // Two tetrahedra on one edge: both holes could close only across that edge.
                    ClosedCase{"HoleLeftOpen", {TETRAHEDRON, 1, 0, 4, 0, 5, 4, 1, 4, 5, 0, 1, 5}, false},
                    ClosedCase{"Nothing", {}, true}),
    [](const testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

// The one walk of RemoveFaultyTriangles takes out what the two passes take out, and tells
// closedness as they do; a pair of triangles with the same corners whose edges are theirs alone
// is the case the walk must see by their third corners.
struct FaultyCase {
  const char* name;
  std::vector<unsigned> before;
};

class FaultyCleanup : public testing::TestWithParam<FaultyCase> {};

TEST_P(FaultyCleanup, TakesOutWhatTheTwoPassesTakeOut) {
  std::vector<unsigned> twoPasses = GetParam().before, oneWalk = GetParam().before;
  bool closedByTwo = false, closedByOne = true;
  RemoveDegenerateTriangles(twoPasses);
  RemoveOverfullEdges(twoPasses, closedByTwo);
  RemoveFaultyTriangles(oneWalk, closedByOne);
  EXPECT_EQ(oneWalk, twoPasses);
  EXPECT_EQ(closedByOne, closedByTwo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyCleanup,
    testing::Values(FaultyCase{"Tetrahedron", {TETRAHEDRON}},
                    FaultyCase{"OneFaceMissing", {0, 2, 1, 0, 1, 3, 1, 2, 3}},
                    FaultyCase{"PairAlone", {0, 1, 2, 2, 1, 0}},
                    FaultyCase{"PairAloneOneWay", {0, 1, 2, 1, 2, 0}},
                    FaultyCase{"FaceTwice", {TETRAHEDRON, 2, 3, 1}},
                    FaultyCase{"CornerTwice", {TETRAHEDRON, 4, 4, 5}},
                    FaultyCase{"FinOnAnEdge", {TETRAHEDRON, 0, 1, 4}},
                    FaultyCase{"Nothing", {}}),
    [](const testing::TestParamInfo<FaultyCase>& info) { return std::string(info.param.name); });

TEST(FaultyCleanup, APairAloneGoes) {
  std::vector<unsigned> indices{0, 1, 2, 2, 1, 0, 3, 4, 5};
  bool closed = true;
  RemoveFaultyTriangles(indices, closed);
  EXPECT_EQ(indices, (std::vector<unsigned>{3, 4, 5}));
  EXPECT_FALSE(closed);
}

#undef TETRAHEDRON

}  // namespace
