// The object an import keeps: vertices that whole numbers put on one point are one vertex, no
// face is left without area or twice, and the deviation reported is measured on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "interchange/assimp/scene_import.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/joined_vertices.h"
#include "interchange/passes/placement.h"
#include "interchange/passes/surface_deviation.h"
#include "interchange_test_util.h"

namespace {

using Point = std::array<double, 3>;
using Corners = std::array<std::uint16_t, 4>;

WireObject ObjectOf(const std::vector<Point>& vertices, const std::vector<Corners>& faces) {
  WireObject o = EmptyObject();
  for (const Point& p : vertices) o.AddVertex(p[0], p[1], p[2]);
  for (const Corners& f : faces) o.AddFace(f[0], f[1], f[2], f[3]);
  return o;
}

std::vector<Point> VerticesOf(const WireObject& o) {
  std::vector<Point> out;
  for (int i = 0; i < o.VertexCount; ++i) out.push_back({o.Vertices[i].X, o.Vertices[i].Y, o.Vertices[i].Z});
  return out;
}

std::vector<Corners> FacesOf(const WireObject& o) {
  std::vector<Corners> out;
  for (int i = 0; i < o.FaceCount; ++i)
    out.push_back({o.Faces[i].V1, o.Faces[i].V2, o.Faces[i].V3, o.Faces[i].V4});
  return out;
}

// What is wrong with an object as kept: faces of fewer than three points, faces with the points
// of an earlier one, vertices on one point, corners naming no vertex.
struct Faults {
  int fewCorners = 0, duplicates = 0, samePoint = 0, badCorners = 0;
  bool operator==(const Faults&) const = default;
};

Faults FaultsOf(const WireObject& o) {
  Faults faults;
  const std::vector<Point> v = VerticesOf(o);
  faults.samePoint = static_cast<int>(v.size() - std::set<Point>(v.begin(), v.end()).size());
  std::set<std::vector<Point>> seen;
  for (const Corners& f : FacesOf(o)) {
    if (std::any_of(f.begin(), f.end(), [&](std::uint16_t c) { return c < 1 || c > v.size(); })) {
      ++faults.badCorners;
      continue;
    }
    std::set<Point> points;
    for (const std::uint16_t c : f) points.insert(v[c - 1]);
    if (points.size() < 3) ++faults.fewCorners;
    if (!seen.insert(std::vector<Point>(points.begin(), points.end())).second) ++faults.duplicates;
  }
  return faults;
}

std::ostream& operator<<(std::ostream& out, const Faults& f) {
  return out << f.fewCorners << " faces of fewer than three points, " << f.duplicates
             << " duplicates, " << f.samePoint << " vertices on another's point, " << f.badCorners
             << " corners naming no vertex";
}

struct JoinCase {
  const char* name;
  std::vector<Point> vertices;
  std::vector<Corners> faces;
  std::vector<Point> keptVertices;
  std::vector<Corners> keptFaces;
};

class JoinedVerticesTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinedVerticesTest, LeaveOneVertexAPointAndFacesWithArea) {
  const JoinCase& c = GetParam();
  WireObject o = ObjectOf(c.vertices, c.faces);
  const JoinedVertices joined = JoinVerticesAtOnePoint(o);
  EXPECT_EQ(VerticesOf(o), c.keptVertices);
  EXPECT_EQ(FacesOf(o), c.keptFaces);
  EXPECT_EQ(joined.vertices, static_cast<int>(c.vertices.size() - c.keptVertices.size()));
  EXPECT_EQ(joined.faces, static_cast<int>(c.faces.size() - c.keptFaces.size()));
  EXPECT_EQ(FaultsOf(o), Faults{});
  // The slots above the counts are left empty, as a new object's are.
  for (std::size_t i = o.FaceCount; i < c.faces.size(); ++i) EXPECT_EQ(o.Faces[i].V1, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, JoinedVerticesTest,
    testing::Values(
        // Nothing shares a point: the object as it was.
        JoinCase{"NoneOnOnePoint",
                 {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {5, 5, 5}},
                 {{1, 2, 3, 3}, {1, 3, 4, 4}},
                 {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {5, 5, 5}},
                 {{1, 2, 3, 3}, {1, 3, 4, 4}}},
        // Two neighbouring corners of a quad on one point: a triangle, the vertices after the
        // one joined numbered down.
        JoinCase{"QuadBecomesTriangle",
                 {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 8, 0}},
                 {{1, 2, 3, 4}, {1, 4, 5, 5}},
                 {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 8, 0}},
                 {{1, 2, 3, 3}, {1, 3, 4, 4}}},
        // The first and last corners of a quad on one point, the repeat going round.
        JoinCase{"QuadClosingOnItsFirst",
                 {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}},
                 {{1, 2, 3, 4}},
                 {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}},
                 {{1, 2, 3, 3}}},
        // A triangle with two corners on one point is a line, and goes; so does the vertex that
        // was only in it, while one that was never in a face stays.
        JoinCase{"TriangleBecomesLine",
                 {{9, 9, 9}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 4, 0}, {7, 7, 7}},
                 {{2, 3, 5, 5}, {6, 3, 4, 4}},
                 {{9, 9, 9}, {0, 0, 0}, {4, 0, 0}, {0, 4, 0}},
                 {{2, 3, 4, 4}}},
        // Opposite corners of a quad on one point fold it onto a diagonal: no area, and the
        // vertex only it held goes.
        JoinCase{"QuadFoldedOnDiagonal",
                 {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}},
                 {{1, 2, 5, 4}, {2, 3, 4, 4}},
                 {{4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
                 {{1, 2, 3, 3}}},
        // Two triangles that become one, the second with its corners in another order, and a
        // quad that becomes a triangle already there.
        JoinCase{"FacesMadeTwice",
                 {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 4, 0}, {0, 4, 0}},
                 {{1, 2, 3, 3}, {2, 1, 4, 4}, {5, 1, 2, 3}},
                 {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}},
                 {{1, 2, 3, 3}}},
        // Corners on one line, no two on one point: a triangle and a quad without area go, and
        // the vertex only they held.
        JoinCase{"CornersOnOneLine",
                 {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {0, 4, 0}, {-2, 0, 0}},
                 {{1, 2, 3, 3}, {1, 2, 4, 4}, {5, 1, 2, 3}},
                 {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}},
                 {{1, 2, 3, 3}}},
        // Every vertex on one point: nothing with area is left, nor any vertex that was in a face.
        JoinCase{"AllOnOnePoint",
                 {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
                 {{1, 2, 3, 4}, {1, 2, 3, 3}},
                 {},
                 {}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// A flat strip of `n` x 1 unit squares, each cut into two triangles, its corners across the
// strip at 0 and `width`.
ImportedMesh Strip(int n, float width) {
  ImportedMesh mesh;
  for (int i = 0; i <= n; ++i) {
    mesh.positions.push_back({static_cast<float>(i), 0, 0});
    mesh.positions.push_back({static_cast<float>(i), width, 0});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
    const std::uint32_t a = 2 * i, b = a + 2, c = a + 3, d = a + 1;
    mesh.corners.insert(mesh.corners.end(), {a, b, c, a, c, d});
    mesh.polygonSizes.insert(mesh.polygonSizes.end(), {3, 3});
  }
  return mesh;
}

struct WholeCase {
  const char* name;
  ImportedMesh mesh;
  double scale;
  bool pair;
  std::size_t vertices, faces;  // what the object keeps
};

class WholeNumberImport : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumberImport, KeepsFacesWithAreaAndCountsThem) {
  const WholeCase& c = GetParam();
  WireObject o = EmptyObject();
  MeshOptions options = ImportOptions(c.pair, false, Placement{c.scale, false, false});
  options.wholeNumbers = true;
  MeshReport report;
  ASSERT_EQ(MeshToObject(c.mesh, o, options, &report), std::nullopt);
  EXPECT_EQ(FaultsOf(o), Faults{});
  EXPECT_EQ(o.VertexCount, c.vertices);
  EXPECT_EQ(o.FaceCount, c.faces);
  EXPECT_EQ(report.vertices, o.VertexCount);
  EXPECT_EQ(report.faces, o.FaceCount);
  if (c.scale == 1) {
    WireObject plain = EmptyObject();
    options.wholeNumbers = false;
    ASSERT_EQ(MeshToObject(c.mesh, plain, options), std::nullopt);
    EXPECT_EQ(VerticesOf(o), VerticesOf(plain));
    EXPECT_EQ(FacesOf(o), FacesOf(plain));
  }
}

// A strip of 100 squares 3 wide. At scale 1 its corners are whole numbers already and the
// object is the one made without them. At 0.6 the squares are 0.6 along and 1.8 across: 40 of
// the 101 corner pairs round onto the pair before them, the 40 squares between fall onto a
// line and go, and the 60 left keep their triangles, or their quads when paired.
INSTANTIATE_TEST_SUITE_P(
    Meshes, WholeNumberImport,
    testing::Values(WholeCase{"NothingJoined", Strip(100, 3), 1, false, 202, 200},
                    WholeCase{"NothingJoinedPaired", Strip(100, 3), 1, true, 202, 100},
                    WholeCase{"NeighboursJoined", Strip(100, 3), 0.6, false, 122, 120},
                    WholeCase{"NeighboursJoinedPaired", Strip(100, 3), 0.6, true, 122, 60}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

// A flat grid of 20 x 20 squares 6.37 x 6.11 wide, each cut into two triangles, on the plane
// through the origin across (1, 2, 3): no corner on a whole number.
constexpr double kTilt[3] = {0.2672612419124244, 0.5345224838248488, 0.8017837257372732};

ImportedMesh TiltedGrid() {
  // Two unit directions in the plane: kTilt x (1, 0, 0) and kTilt x that.
  const double u[3] = {0, kTilt[2] / std::hypot(kTilt[1], kTilt[2]),
                       -kTilt[1] / std::hypot(kTilt[1], kTilt[2])};
  const double v[3] = {kTilt[1] * u[2] - kTilt[2] * u[1], kTilt[2] * u[0] - kTilt[0] * u[2],
                       kTilt[0] * u[1] - kTilt[1] * u[0]};
  ImportedMesh mesh;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) {
      const double a = 6.37 * i + 0.3, b = 6.11 * j + 0.7;
      mesh.positions.push_back({static_cast<float>(a * u[0] + b * v[0]),
                                static_cast<float>(a * u[1] + b * v[1]),
                                static_cast<float>(a * u[2] + b * v[2])});
    }
  for (std::uint32_t i = 0; i < 20; ++i)
    for (std::uint32_t j = 0; j < 20; ++j) {
      const std::uint32_t a = i * 21 + j;
      mesh.corners.insert(mesh.corners.end(), {a, a + 21, a + 22, a, a + 22, a + 1});
      mesh.polygonSizes.insert(mesh.polygonSizes.end(), {3, 3});
    }
  return mesh;
}

double OffTiltedPlane(const Vertex& p) {
  return std::abs(kTilt[0] * p.X + kTilt[1] * p.Y + kTilt[2] * p.Z);
}

constexpr float kBallRadius = 50.3f;

double OffBall(const Vertex& p) { return std::abs(std::hypot(p.X, p.Y, p.Z) - kBallRadius); }

struct SurfaceCase {
  const char* name;
  ImportedMesh mesh;
  bool pair;
  double (*off)(const Vertex&);  // how far a point is from the surface the mesh lies on
  double mean, largest;          // at most, of the object's vertices, in units
};

class WholeNumbersOnSurface : public testing::TestWithParam<SurfaceCase> {};

// Made whole numbers, the vertices of a surface a hundred units across stay near it: the
// nearest whole numbers put them 0.23 / 0.34 off on average and up to 0.54 / 0.61.
TEST_P(WholeNumbersOnSurface, KeepsVerticesNearTheSurface) {
  const SurfaceCase& c = GetParam();
  WireObject o = EmptyObject();
  MeshOptions options = ImportOptions(c.pair);
  options.wholeNumbers = true;
  ASSERT_EQ(MeshToObject(c.mesh, o, options), std::nullopt);
  EXPECT_EQ(FaultsOf(o), Faults{});
  double sum = 0, largest = 0;
  for (int i = 0; i < o.VertexCount; ++i) {
    const Vertex& p = o.Vertices[i];
    EXPECT_EQ(p.X, std::nearbyint(p.X));
    EXPECT_EQ(p.Y, std::nearbyint(p.Y));
    EXPECT_EQ(p.Z, std::nearbyint(p.Z));
    sum += c.off(p);
    largest = std::max(largest, c.off(p));
  }
  ASSERT_GT(o.VertexCount, 0);
  EXPECT_LE(sum / o.VertexCount, c.mean);
  EXPECT_LE(largest, c.largest);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, WholeNumbersOnSurface,
    testing::Values(SurfaceCase{"TiltedPlaneInQuads", TiltedGrid(), true, OffTiltedPlane, 0.05, 0.35},
                    SurfaceCase{"Ball", Sphere(12, 24, kBallRadius), false, OffBall, 0.25, 0.5}),
    [](const testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

// A closed box from `low` to `high`, as six quads, added to `mesh`.
void AddBox(ImportedMesh& mesh, Point low, Point high) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (int i = 0; i < 8; ++i)
    mesh.positions.push_back({static_cast<float>(i & 1 ? high[0] : low[0]),
                              static_cast<float>(i & 2 ? high[1] : low[1]),
                              static_cast<float>(i & 4 ? high[2] : low[2])});
  for (const std::array<std::uint32_t, 4> q :
       {std::array<std::uint32_t, 4>{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3},
        {0, 4, 6, 2}, {1, 3, 7, 5}}) {
    for (const std::uint32_t c : q) mesh.corners.push_back(base + c);
    mesh.polygonSizes.push_back(4);
  }
}

ImportedMesh Box(Point low, Point high) {
  ImportedMesh mesh;
  AddBox(mesh, low, high);
  return mesh;
}

// A square of side 100 on z = 0 as a grid of 10 x 10 quads, its middle corner raised by `bump`.
ImportedMesh BumpedSquare(float bump) {
  ImportedMesh mesh;
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x <= 10; ++x)
      mesh.positions.push_back({10.0f * x, 10.0f * y, x == 5 && y == 5 ? bump : 0.0f});
  for (std::uint32_t y = 0; y < 10; ++y)
    for (std::uint32_t x = 0; x < 10; ++x) {
      const std::uint32_t a = y * 11 + x;
      mesh.corners.insert(mesh.corners.end(), {a, a + 1, a + 12, a + 11});
      mesh.polygonSizes.push_back(4);
    }
  return mesh;
}

// An object of the mesh's triangles and quads, each position turned and scaled by `frame`, then
// lifted by `lift`.
WireObject ObjectOfMesh(const ImportedMesh& mesh, const MeshToObjectFrame& frame, double lift = 0) {
  WireObject o = EmptyObject();
  for (const MeshPosition& p : mesh.positions) {
    double x = p.x, y = p.y, z = p.z;
    if (frame.yUp) std::swap(y, z), y = -y;
    o.AddVertex(x * frame.scale - frame.shift[0], y * frame.scale - frame.shift[1],
                z * frame.scale - frame.shift[2] + lift);
  }
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    const auto c = [&](std::uint32_t i) { return static_cast<std::uint16_t>(mesh.corners[next + std::min(i, size - 1)] + 1); };
    o.AddFace(c(0), c(1), c(2), c(3));
    next += size;
  }
  return o;
}

struct DeviationCase {
  const char* name;
  ImportedMesh (*mesh)();
  WireObject (*object)();  // in the coordinates `frame` gives the mesh
  MeshToObjectFrame frame;
  double deviation;  // the true largest, as a share of the mesh's largest side
};

class MeasuredDeviation : public testing::TestWithParam<DeviationCase> {};

// The deviation is at least the true one, and not far above it.
TEST_P(MeasuredDeviation, IsTheLargestDistanceToTheObject) {
  const DeviationCase& c = GetParam();
  const double measured = LargestDeviation(c.mesh(), c.frame, c.object());
  EXPECT_GE(measured, c.deviation * (1 - 1e-6));
  EXPECT_LE(measured, c.deviation * 1.02 + 1e-9);
}

ImportedMesh TwoBoxes() {
  ImportedMesh mesh = Box({0, 0, 0}, {100, 100, 100});
  AddBox(mesh, {150, 45, 45}, {160, 55, 55});
  return mesh;
}

constexpr MeshToObjectFrame kAsRead{};
constexpr MeshToObjectFrame kTurnedAndScaled{true, 2.5, {10, -20, 30}};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MeasuredDeviation,
    testing::Values(
        DeviationCase{"SameSurface", [] { return BumpedSquare(7); },
                      [] { return ObjectOfMesh(BumpedSquare(7), kAsRead); }, kAsRead, 0},
        DeviationCase{"SameSurfaceTurnedAndScaled", [] { return TwoBoxes(); },
                      [] { return ObjectOfMesh(TwoBoxes(), kTurnedAndScaled); },
                      kTurnedAndScaled, 0},
        // The tip of the bump is 7 above the flat square: 7 of 100.
        DeviationCase{"BumpFlattened", [] { return BumpedSquare(7); },
                      [] { return ObjectOfMesh(BumpedSquare(0), kAsRead); }, kAsRead, 0.07},
        // The far side of the small box is 60 from the large one's, of 160 across both.
        DeviationCase{"PartLeftOut", [] { return TwoBoxes(); },
                      [] { return ObjectOfMesh(Box({0, 0, 0}, {100, 100, 100}), kAsRead); },
                      kAsRead, 60.0 / 160},
        DeviationCase{"PartLeftOutTurnedAndScaled", [] { return TwoBoxes(); },
                      [] { return ObjectOfMesh(Box({0, 0, 0}, {100, 100, 100}), kTurnedAndScaled); },
                      kTurnedAndScaled, 60.0 / 160},
        // Every point moved by 0.5 of the square's 100, as rounding moves a point.
        DeviationCase{"SurfaceMoved", [] { return BumpedSquare(7); },
                      [] { return ObjectOfMesh(BumpedSquare(7), kAsRead, 0.5); }, kAsRead, 0.005}),
    [](const testing::TestParamInfo<DeviationCase>& info) { return std::string(info.param.name); });

// The tests' own measure, by other means than LargestDeviation's: random points of the mesh's
// area and every vertex, each against every triangle of the object, as a share of the mesh's
// largest side, the mesh scaled by `scale`.
double DistanceToTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
  // The nearest of the plane's foot, when inside, and the three sides.
  const auto sub = [](const Point& u, const Point& v) { return Point{u[0] - v[0], u[1] - v[1], u[2] - v[2]}; };
  const auto dot = [](const Point& u, const Point& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  const Point ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
  const Point n{ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
  double best = 1e300;
  const double nn = dot(n, n);
  if (nn > 0) {
    const double h = dot(ap, n) / nn;
    const Point foot{p[0] - h * n[0], p[1] - h * n[1], p[2] - h * n[2]};
    const auto side = [&](const Point& u, const Point& v) {
      const Point e = sub(v, u), f = sub(foot, u);
      return dot(Point{e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]}, n);
    };
    if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) best = std::abs(h) * std::sqrt(nn);
  }
  for (const auto& [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
    const Point e = sub(v, u);
    const double t = dot(e, e) > 0 ? std::clamp(dot(sub(p, u), e) / dot(e, e), 0.0, 1.0) : 0;
    const Point q{u[0] + t * e[0] - p[0], u[1] + t * e[1] - p[1], u[2] + t * e[2] - p[2]};
    best = std::min(best, std::sqrt(dot(q, q)));
  }
  return best;
}

double SampledLargest(const ImportedMesh& mesh, double scale, const WireObject& o, int samples) {
  std::vector<std::array<Point, 3>> triangles;
  const auto at = [&](std::uint16_t n) { return Point{o.Vertices[n - 1].X, o.Vertices[n - 1].Y, o.Vertices[n - 1].Z}; };
  for (const Corners& f : FacesOf(o)) {
    triangles.push_back({at(f[0]), at(f[1]), at(f[2])});
    if (f[3] != f[2]) triangles.push_back({at(f[0]), at(f[2]), at(f[3])});
  }
  const auto point = [&](std::uint32_t i) {
    const MeshPosition& p = mesh.positions[i];
    return Point{p.x * scale, p.y * scale, p.z * scale};
  };
  std::vector<std::array<Point, 3>> source;
  std::vector<double> areas;
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    for (std::uint32_t k = 1; k + 1 < size; ++k) {
      const Point a = point(mesh.corners[next]), b = point(mesh.corners[next + k]), c = point(mesh.corners[next + k + 1]);
      source.push_back({a, b, c});
      const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      areas.push_back(std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]));
    }
    next += size;
  }
  std::mt19937 random(6);
  std::discrete_distribution<std::size_t> pick(areas.begin(), areas.end());
  std::uniform_real_distribution<double> unit(0, 1);
  double largest = 0;
  Point low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
  const auto measure = [&](const Point& p) {
    double nearest = 1e300;
    for (const auto& t : triangles) nearest = std::min(nearest, DistanceToTriangle(p, t[0], t[1], t[2]));
    largest = std::max(largest, nearest);
  };
  for (std::uint32_t i = 0; i < mesh.positions.size(); ++i) {
    const Point p = point(i);
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
  }
  const std::size_t step = std::max<std::size_t>(1, mesh.positions.size() / samples);
  for (std::uint32_t i = 0; i < mesh.positions.size(); i += step) measure(point(i));
  for (int s = 0; s < samples; ++s) {
    const auto& t = source[pick(random)];
    double r = unit(random), q = unit(random);
    if (r + q > 1) r = 1 - r, q = 1 - q;
    measure({t[0][0] + r * (t[1][0] - t[0][0]) + q * (t[2][0] - t[0][0]),
             t[0][1] + r * (t[1][1] - t[0][1]) + q * (t[2][1] - t[0][1]),
             t[0][2] + r * (t[1][2] - t[0][2]) + q * (t[2][2] - t[0][2])});
  }
  return largest / std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// A sphere 40 across and, above it, `grains` tetrahedra each around a whole-number point, none
// of their corners 0.4 from it, spread over 110 x 50: the search keeps the grains (leaving one
// out moves the surface by more than the sphere's facets do), and whole numbers put each on its
// point, so that their faces go.
ImportedMesh SphereUnderGrains(int grains) {
  ImportedMesh mesh = Sphere(40, 80, 20);
  for (int g = 0; g < grains; ++g) {
    const float x = static_cast<float>(g % 12) * 10 - 55, y = static_cast<float>(g / 12) * 10 - 45;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const MeshPosition& p : {MeshPosition{-0.2f, -0.2f, -0.2f}, MeshPosition{0.25f, -0.2f, -0.2f},
                                  MeshPosition{-0.2f, 0.25f, -0.2f}, MeshPosition{-0.2f, -0.2f, 0.25f}})
      mesh.positions.push_back({x + p.x, y + p.y, 30 + p.z});
    for (const std::array<std::uint32_t, 3> t : {std::array<std::uint32_t, 3>{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}) {
      for (const std::uint32_t c : t) mesh.corners.push_back(base + c);
      mesh.polygonSizes.push_back(3);
    }
  }
  return mesh;
}

// The faces that whole numbers free go back to the search: the object keeps about as many faces
// as fit, not those the search counted less the grains' (1,057 of 1,300), and never more than an
// object holds.
TEST(SimplifiedWholeNumbers, FacesFreedByJoiningAreSpentOnTheShape) {
  WireObject o = EmptyObject();
  MeshOptions options = ImportOptions(true, true, Placement{1, false, false});
  options.wholeNumbers = true;
  MeshReport report;
  ASSERT_EQ(MeshToObject(SphereUnderGrains(60), o, options, &report), std::nullopt);
  ASSERT_TRUE(report.simplified);
  EXPECT_EQ(FaultsOf(o), Faults{});
  EXPECT_EQ(report.vertices, o.VertexCount);
  EXPECT_EQ(report.faces, o.FaceCount);
  EXPECT_LE(o.VertexCount, MaxVertices);
  EXPECT_LE(o.FaceCount, MaxFaces);
  EXPECT_GE(o.FaceCount, MaxFaces - MaxFaces / 100);
}

struct RealModel {
  const char* name;
  const char* path;
};

class SimplifiedRealModel : public testing::TestWithParam<RealModel> {};

// Real models simplified at the fitted scale, whole numbers kept: rounding put vertices on one
// point and so left faces without area and faces twice, and the deviation reported was a tenth
// of what the object as kept deviates.
TEST_P(SimplifiedRealModel, KeepsNoFaceTwiceAndReportsItsDeviation) {
  const RealModel& c = GetParam();
  ImportedMesh mesh;
  ASSERT_EQ(ReadMeshFile(c.path, mesh), std::nullopt) << c.path;
  // Placed at the fitted scale without turning or centring, so that the tests' measure needs
  // only the scale.
  const double scale = FitScale(mesh.positions);
  MeshOptions options = ImportOptions(true, true, Placement{scale, false, false});
  options.up = UpAxis::Z;
  options.wholeNumbers = true;
  WireObject o = EmptyObject();
  MeshReport report;
  ASSERT_EQ(MeshToObject(mesh, o, options, &report), std::nullopt);
  ASSERT_TRUE(report.simplified);
  EXPECT_EQ(FaultsOf(o), Faults{});
  EXPECT_EQ(report.vertices, o.VertexCount);
  EXPECT_EQ(report.faces, o.FaceCount);
  const double sampled = SampledLargest(mesh, scale, o, 3000);
  EXPECT_GE(report.deviationPercent, 100 * sampled * 0.98);
  EXPECT_LE(report.deviationPercent, 100 * sampled * 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    AssimpTestModels, SimplifiedRealModel,
    testing::Values(RealModel{"Regr01", "/usr/share/assimp/models/OBJ/regr01.obj"},
                    RealModel{"CylinderEngine",
                              "/usr/share/assimp/models/glTF2/2CylinderEngine-glTF-Binary/"
                              "2CylinderEngine.glb"}),
    [](const testing::TestParamInfo<RealModel>& info) { return std::string(info.param.name); });

}  // namespace
