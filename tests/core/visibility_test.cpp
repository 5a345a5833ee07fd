#include "model/visibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "file/object_file.h"
#include "model/rotation.h"
#include "model/wire_object.h"

namespace {

struct V3 {
  double x, y, z;
};
struct F4 {
  std::uint16_t a, b, c, d;
};

void Build(WireObject& o, std::initializer_list<V3> vertices, std::initializer_list<F4> faces) {
  o.Release();
  o.Create();
  for (const V3& v : vertices) o.AddVertex(v.x, v.y, v.z);
  for (const F4& f : faces) o.AddFace(f.a, f.b, f.c, f.d);
}

// A stretch of an edge from vertex `from` toward `to`, hidden or seen, as parameters from 0 at
// `from` to 1 at `to`.
struct Piece {
  double t0, t1;
  bool hidden;
};

const ObjectEdge* Find(const Visibility& v, std::uint16_t a, std::uint16_t b) {
  for (const ObjectEdge& e : v.Edges())
    if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return &e;
  return nullptr;
}

// The runs of edge a-b, read from a toward b.
std::vector<Piece> PiecesOf(const Visibility& v, std::uint16_t a, std::uint16_t b) {
  const ObjectEdge* e = Find(v, a, b);
  if (!e) return {};
  std::vector<Piece> pieces;
  for (std::uint32_t r = e->firstRun; r < e->firstRun + e->runCount; ++r) {
    const EdgeRun& run = v.Runs()[r];
    if (e->a == a) pieces.push_back({run.from, run.to, run.hidden});
    else pieces.insert(pieces.begin(), Piece{1 - run.to, 1 - run.from, run.hidden});
  }
  return pieces;
}

std::string Describe(const std::vector<Piece>& pieces) {
  std::string s;
  for (const Piece& p : pieces)
    s += (p.hidden ? "hidden " : "seen ") + std::to_string(p.t0) + "-" + std::to_string(p.t1) +
         "; ";
  return s;
}

bool Same(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].hidden != b[i].hidden || std::abs(a[i].t0 - b[i].t0) > 1e-9 ||
        std::abs(a[i].t1 - b[i].t1) > 1e-9)
      return false;
  return true;
}

const std::vector<Piece> kSeen{{0, 1, false}};
const std::vector<Piece> kHidden{{0, 1, true}};

struct Expected {
  std::uint16_t a, b;
  std::vector<Piece> pieces;
};

void ExpectPieces(const WireObject& o, const std::vector<Expected>& expected,
                  std::size_t edgeCount) {
  Visibility v;
  v.Compute(o, 30, true);
  EXPECT_EQ(v.Edges().size(), edgeCount);
  for (const Expected& e : expected) {
    const std::vector<Piece> got = PiecesOf(v, e.a, e.b);
    EXPECT_TRUE(Same(got, e.pieces)) << "edge " << e.a << "-" << e.b << ": got "
                                     << Describe(got) << " expected " << Describe(e.pieces);
  }
}

// The unit box of side 100 as six quads: 1 (0,0,0), 2 (100,0,0), 3 (100,100,0), 4 (0,100,0),
// then 5 to 8 the same at z = 100.
void Box(WireObject& o) {
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}});
}

TEST(VisibilityTest, ASquareInFrontOfAnotherHidesThePartBehindIt) {
  // The back square lies 50 behind along the view and 50 across: as seen, the square at
  // x 50 to 150 over the front one at x 0 to 100.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {0, -50, -50}, {100, -50, -50}, {100, 50, -50}, {0, 50, -50}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}});
  ExpectPieces(o,
               {{1, 2, kSeen}, {2, 3, kSeen}, {3, 4, kSeen}, {4, 1, kSeen},
                {5, 6, {{0, 0.5, true}, {0.5, 1, false}}},
                {6, 7, kSeen},
                {7, 8, {{0, 0.5, false}, {0.5, 1, true}}},
                {8, 5, kHidden}},
               8);
}

TEST(VisibilityTest, ABoxHidesTheThreeEdgesAtItsFarCorner) {
  WireObject o;
  Box(o);
  std::vector<Expected> expected{{1, 2, kHidden}, {1, 4, kHidden}, {1, 5, kHidden}};
  for (auto [a, b] : {std::pair{2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {2, 6}, {3, 7},
                      {4, 8}})
    expected.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), kSeen});
  ExpectPieces(o, expected, 12);
}

TEST(VisibilityTest, AnEdgeBehindAFrontFacesDiagonalIsHidden) {
  // The box as twelve triangles: the far corner's edge (0,0,0)-(0,0,100) lies, as seen,
  // exactly behind the top's diagonal 5-7, on the outline of both its triangles.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}},
        {{1, 2, 3, 3}, {1, 3, 4, 4}, {5, 6, 7, 7}, {5, 7, 8, 8}, {1, 2, 6, 6}, {1, 6, 5, 5},
         {2, 3, 7, 7}, {2, 7, 6, 6}, {3, 4, 8, 8}, {3, 8, 7, 7}, {4, 1, 5, 5}, {4, 5, 8, 8}});
  ExpectPieces(o, {{1, 5, kHidden}, {1, 2, kHidden}, {1, 4, kHidden}, {5, 7, kSeen}}, 18);
}

TEST(VisibilityTest, TheLBracketHidesItsBackEdgesAndPartOfOneOfItsOwn) {
  ScriptedServices services;
  WireObject o;
  o.Create();
  ASSERT_TRUE(LoadObjectFile(o, std::string(VOXTREL_EXAMPLES) + "/l-bracket.wox"));
  // The arm's front face hides the last 20 of the 150 of edge 3-7, which runs at the back
  // of the side y = 0 from the base's end (150, 0, 20) to (0, 0, 20).
  std::vector<Expected> expected{{3, 7, {{0, 13.0 / 15, false}, {13.0 / 15, 1, true}}}};
  for (auto [a, b] : {std::pair{1, 2}, {7, 1}, {7, 4}, {6, 7}, {1, 8}, {6, 1}})
    expected.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), kHidden});
  for (auto [a, b] : {std::pair{2, 3}, {4, 5}, {5, 6}, {8, 9}, {9, 10}, {10, 14}, {14, 8},
                      {14, 11}, {11, 12}, {12, 13}, {13, 14}, {2, 9}, {3, 10}, {4, 3},
                      {10, 11}, {11, 4}, {5, 12}, {6, 13}, {8, 13}})
    expected.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), kSeen});
  ExpectPieces(o, expected, 26);
}

TEST(VisibilityTest, TwoBoxesThatPassThroughEachOtherHideWhatIsInside) {
  // The box of side 100 and a bar 200 long, 20 thick, through its middle along x:
  // 9 (-50,40,40), 10 (150,40,40), 11 (150,60,40), 12 (-50,60,40), then 13 to 16 at z = 60.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100},
         {-50, 40, 40}, {150, 40, 40}, {150, 60, 40}, {-50, 60, 40},
         {-50, 40, 60}, {150, 40, 60}, {150, 60, 60}, {-50, 60, 60}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8},
         {9, 10, 11, 12}, {13, 14, 15, 16}, {9, 10, 14, 13}, {10, 11, 15, 14},
         {11, 12, 16, 15}, {12, 9, 13, 16}});
  // The bar is inside the box from x 0 to 100; in front of its far face x = 0 the box hides
  // the bar from x -40; the bar's own faces hide its far edge 9-10 all along.
  const std::vector<Piece> throughTheBox{{0, 0.05, false}, {0.05, 0.75, true}, {0.75, 1, false}};
  // Where the bar passes in front of the box's edges at x = 100, y = 0: their first 20.
  const std::vector<Piece> behindTheBar{{0, 0.2, true}, {0.2, 1, false}};
  ExpectPieces(o,
               {{9, 10, kHidden}, {16, 15, throughTheBox}, {13, 14, throughTheBox},
                {12, 11, throughTheBox}, {2, 6, behindTheBar}, {2, 3, behindTheBar},
                {1, 2, kHidden}, {1, 4, kHidden}, {1, 5, kHidden}, {3, 7, kSeen},
                {6, 7, kSeen}, {5, 6, kSeen}},
               24);
}

TEST(VisibilityTest, FacesThatCrossHideEachOtherOnlyBehindTheirLineOfCrossing) {
  // A square at z = 0 and an upright one in the plane y = 50 through it.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {20, 50, -30}, {80, 50, -30}, {80, 50, 30}, {20, 50, 30}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}});
  ExpectPieces(o,
               {{5, 6, {{0, 5.0 / 6, true}, {5.0 / 6, 1, false}}},
                {8, 7, kSeen},
                {5, 8, {{0, 0.5, true}, {0.5, 1, false}}},
                {6, 7, {{0, 1.0 / 6, false}, {1.0 / 6, 0.5, true}, {0.5, 1, false}}},
                {1, 4, {{0, 0.2, false}, {0.2, 0.3, true}, {0.3, 1, false}}},
                {1, 2, kSeen}, {2, 3, kSeen}, {3, 4, kSeen}},
               8);
}

TEST(VisibilityTest, ABentQuadHidesAsItsTrianglesOneTwoThreeAndOneThreeFour) {
  // Corners 2 and 4 raised by 40: the triangles 1-2-3 and 1-3-4 meet at z = 0 along 1-3,
  // where a cut along 2-4 would lie at z = 40. An edge at z = 20 above the middle is seen;
  // one at z = -20 is hidden as far as the quad reaches over it.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 40}, {100, 100, 0}, {0, 100, 40},
         {0, 10, 20}, {90, 100, 20}, {0, 10, -20}, {90, 100, -20}},
        {{1, 2, 3, 4}, {5, 6, 5, 6}, {7, 8, 7, 8}});
  ExpectPieces(o, {{5, 6, kSeen}, {7, 8, {{0, 66.0 / 90, true}, {66.0 / 90, 1, false}}}}, 6);
}

TEST(VisibilityTest, AFaceWithARepeatedCornerHidesAsItsTriangle) {
  // The triangle (0,0,0), (100,0,0), (0,100,0) given as 1 2 3 3, in front of a segment that
  // as seen runs across it at y = 20 from x -20 to 120. Faces of two distinct corners, and a
  // face with a corner outside the table, hide nothing.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {-70, -30, -50}, {70, -30, -50},
         {-50, -80, -50}, {50, -80, -50}},
        {{1, 2, 3, 3}, {4, 5, 4, 5}, {6, 7, 6, 1301}});
  ExpectPieces(o,
               {{4, 5, {{0, 1.0 / 7, false}, {1.0 / 7, 5.0 / 7, true}, {5.0 / 7, 1, false}}},
                {1, 2, kSeen}, {2, 3, kSeen}, {3, 1, kSeen}, {6, 7, kSeen}},
               5);
  Build(o, {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {-70, -30, -50}, {70, -30, -50}},
        {{1, 2, 1301, 3}, {4, 5, 4, 5}});
  ExpectPieces(o, {{4, 5, kSeen}}, 3);
}

TEST(VisibilityTest, AFaceOfOnePointIsThatPointAndARepeatedCornerNone) {
  WireObject o;
  Build(o, {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 1, 1, 1}, {2, 3, 3, 2}, {2, 2, 3, 3}});
  Visibility v;
  v.Compute(o, 30, true);
  ASSERT_EQ(v.Edges().size(), 2u);
  EXPECT_EQ(v.Edges()[0].a, 1);
  EXPECT_EQ(v.Edges()[0].b, 1);
  EXPECT_NE(Find(v, 2, 3), nullptr);
}

TEST(VisibilityTest, AnEdgeSeenEndOnIsHiddenWhereItIsBehind) {
  // The edge from (0,0,0) to (50,50,50) runs along the view, through a square at z = 25.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {50, 50, 50}, {-100, -100, 25}, {100, -100, 25}, {100, 100, 25},
         {-100, 100, 25}},
        {{1, 2, 1, 2}, {3, 4, 5, 6}});
  ExpectPieces(o, {{1, 2, {{0, 0.5, true}, {0.5, 1, false}}}}, 5);
}

TEST(VisibilityTest, FacesOfOnePlaneDoNotHideEachOther) {
  // Two overlapping squares in the plane z = 0, and two in the plane x = y, which holds the
  // direction of view, one behind the other.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {50, 50, 0}, {150, 50, 0}, {150, 150, 0}, {50, 150, 0}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}});
  ExpectPieces(o, {{5, 6, kSeen}, {8, 5, kSeen}, {2, 3, kSeen}, {3, 4, kSeen}}, 8);
  Build(o,
        {{0, 0, 0}, {100, 100, 0}, {100, 100, 100}, {0, 0, 100},
         {-30, -30, -30}, {70, 70, -30}, {70, 70, 70}, {-30, -30, 70}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}});
  ExpectPieces(o, {{5, 6, kSeen}, {6, 7, kSeen}, {7, 8, kSeen}, {8, 5, kSeen}}, 8);
}

TEST(VisibilityTest, FacesThatTouchAlongAnEdgeLeaveItSeen) {
  // Two squares that meet along (0,0,0)-(0,100,0) through different vertices of one place,
  // the second folded back behind the first as seen: the shared line stays seen.
  WireObject o;
  Build(o,
        {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
         {0, 0, 0}, {0, 100, 0}, {-100, 100, -10}, {-100, 0, -10}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}});
  ExpectPieces(o, {{1, 4, kSeen}, {5, 6, kSeen}, {1, 2, kSeen}}, 8);
}

// ---- Sharp and smooth edges, each edge once ----


TEST(VisibilityTest, EachEdgeIsDrawnOnceAndSmoothWhereTwoFacesMeetAtLessThanTheCrease) {
  // Two squares sharing edge 2-3; the second tilted up by `rise` over its width of 100.
  struct Case {
    double rise;
    bool reversed;  // the second face's corners run the other way round
    bool sharp;
  };
  for (const Case& c : {Case{0, false, false}, Case{0, true, false}, Case{50, false, false},
                        Case{50, true, false}, Case{60, false, true}, Case{100, false, true}}) {
    WireObject o;
    Build(o, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {200, 0, c.rise},
              {200, 100, c.rise}},
          {{1, 2, 3, 4}, c.reversed ? F4{2, 3, 6, 5} : F4{5, 6, 3, 2}});
    Visibility v;
    v.Compute(o, 30, false);
    ASSERT_EQ(v.Edges().size(), 7u) << "rise " << c.rise;  // 2-3 once
    const ObjectEdge* shared = Find(v, 2, 3);
    ASSERT_NE(shared, nullptr);
    // atan(50 / 100) is 26.6 degrees, atan(60 / 100) 31.0.
    EXPECT_EQ(shared->sharp, c.sharp) << "rise " << c.rise << " reversed " << c.reversed;
    EXPECT_TRUE(Find(v, 1, 2)->sharp);  // held by one face
  }
}

TEST(VisibilityTest, ASilhouetteIsSharpHoweverFlatTheFold) {
  // A fin: two faces folded onto each other over 2-3 (planes 0 degrees apart); both lie on
  // one side of the edge as seen.
  WireObject o;
  Build(o, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 1}, {0, 100, 1}},
        {{1, 2, 3, 4}, {5, 2, 3, 6}});
  Visibility v;
  v.Compute(o, 30, false);
  EXPECT_TRUE(Find(v, 2, 3)->sharp);
  // An edge held by three faces is sharp too.
  Build(o, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {200, 0, 0}, {200, 100, 0},
            {100, 0, 100}},
        {{1, 2, 3, 4}, {2, 5, 6, 3}, {2, 3, 7, 7}});
  v.Compute(o, 30, false);
  EXPECT_TRUE(Find(v, 2, 3)->sharp);
  EXPECT_EQ(v.Edges().size(), 9u);
}

// ---- An independent reference: points along every edge, each against every face ----

struct P3 {
  double x, y, z;
};
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator*(P3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
P3 At(const WireObject& o, std::uint16_t n) {
  const Vertex& v = o.Vertices[n - 1];
  return {v.X, v.Y, v.Z};
}

// A planar polygon in space that hides what lies behind it along the view.
struct Patch {
  std::vector<P3> corners;
  int face;
};

std::vector<Patch> Patches(const WireObject& o) {
  std::vector<Patch> patches;
  for (int f = 0; f < o.FaceCount; ++f) {
    const Face& face = o.Faces[f];
    std::vector<std::uint16_t> c;
    bool good = true;
    for (std::uint16_t n : {face.V1, face.V2, face.V3, face.V4}) {
      if (n < 1 || n > MaxVertices) good = false;
      else if (std::find(c.begin(), c.end(), n) == c.end()) c.push_back(n);
    }
    if (!good || c.size() < 3) continue;
    std::vector<P3> p;
    for (std::uint16_t n : c) p.push_back(At(o, n));
    if (p.size() == 4) {
      const P3 n = Cross(p[1] - p[0], p[2] - p[0]);
      const double len = std::sqrt(Dot(n, n));
      if (len > 0 && std::abs(Dot(n, p[3] - p[0])) / len > 1e-9) {
        patches.push_back({{p[0], p[1], p[2]}, f});
        patches.push_back({{p[0], p[2], p[3]}, f});
        continue;
      }
    }
    patches.push_back({p, f});
  }
  return patches;
}

enum class Judged { Seen, Hidden, Unsure };

// Casts from the point toward the viewer along (1, 1, 1) and looks for a patch it meets at a
// positive distance; the polygon test is done in the patch's own plane.
Judged Reference(const std::vector<Patch>& patches, const WireObject& o, std::uint16_t a,
                 std::uint16_t b, P3 q, double tol) {
  const P3 view{1, 1, 1};
  bool unsure = false;
  for (const Patch& patch : patches) {
    const Face& f = o.Faces[patch.face];
    const std::uint16_t c[5] = {f.V1, f.V2, f.V3, f.V4, f.V1};
    bool holds = false;
    for (int i = 0; i < 4; ++i)
      holds |= (c[i] == a && c[i + 1] == b) || (c[i] == b && c[i + 1] == a);
    if (holds) continue;
    const std::vector<P3>& p = patch.corners;
    P3 n{0, 0, 0};
    for (std::size_t i = 0; i < p.size(); ++i) n = n + Cross(p[i], p[(i + 1) % p.size()]);
    const double nlen = std::sqrt(Dot(n, n));
    if (nlen == 0) continue;
    const double facing = Dot(n, view) / nlen;
    if (std::abs(facing) < 1e-6) continue;  // seen edge-on: covers nothing
    const double t = Dot(n, p[0] - q) / Dot(n, view);
    const P3 hit = q + view * t;
    // Signed distance inside the polygon, in its plane: the least over its sides, negative
    // outside (even-odd for a polygon that is not convex).
    double nearest = 1e300;
    int crossings = 0;
    const P3 un = n * (1 / nlen);
    const P3 axis = p[1] - p[0];
    const P3 ex = axis * (1 / std::sqrt(Dot(axis, axis)));
    const P3 ey = Cross(un, ex);
    const double hx = Dot(hit - p[0], ex), hy = Dot(hit - p[0], ey);
    for (std::size_t i = 0; i < p.size(); ++i) {
      const double x0 = Dot(p[i] - p[0], ex), y0 = Dot(p[i] - p[0], ey);
      const double x1 = Dot(p[(i + 1) % p.size()] - p[0], ex),
                   y1 = Dot(p[(i + 1) % p.size()] - p[0], ey);
      const double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
      const double s = l2 > 0 ? std::clamp(((hx - x0) * dx + (hy - y0) * dy) / l2, 0.0, 1.0) : 0;
      nearest = std::min(nearest, std::hypot(hx - x0 - dx * s, hy - y0 - dy * s));
      if ((y0 > hy) != (y1 > hy) && hx < x0 + (hy - y0) * dx / (y1 - y0)) ++crossings;
    }
    const bool inside = crossings % 2 == 1;
    // Where the view's depth or the outline is too near to call, the point is not judged.
    if (nearest < tol || std::abs(t) < tol) {
      if ((inside || nearest < tol) && t > -tol) unsure = true;
      continue;
    }
    if (inside && t > 0) return Judged::Hidden;
  }
  return unsure ? Judged::Unsure : Judged::Seen;
}

// Compares the exact runs with the reference at `samples` points along every edge, leaving out
// points near a run's end; returns the edges that differ, described.
std::string CompareWithReference(const WireObject& o, int samples) {
  Visibility v;
  v.Compute(o, 30, true);
  const std::vector<Patch> patches = Patches(o);
  double size = 0;
  for (int i = 0; i < o.VertexCount; ++i) {
    const P3 p = At(o, static_cast<std::uint16_t>(i + 1));
    size = std::max({size, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  }
  const double tol = size * 1e-6;
  std::string differences;
  int judged = 0;
  for (const ObjectEdge& e : v.Edges()) {
    const P3 A = At(o, e.a), B = At(o, e.b);
    const double length = std::sqrt(Dot(B - A, B - A));
    for (int k = 0; k < samples; ++k) {
      const double t = (k + 0.5) / samples;
      const EdgeRun* run = nullptr;
      for (std::uint32_t r = e.firstRun; r < e.firstRun + e.runCount; ++r)
        if (v.Runs()[r].from <= t && t <= v.Runs()[r].to) run = &v.Runs()[r];
      if (!run) {
        differences += "no run at " + std::to_string(t) + "; ";
        continue;
      }
      if (length * std::min(t - run->from, run->to - t) < tol * 10) continue;
      const Judged j = Reference(patches, o, e.a, e.b, A + (B - A) * t, tol);
      if (j == Judged::Unsure) continue;
      ++judged;
      if ((j == Judged::Hidden) != run->hidden)
        differences += "edge " + std::to_string(e.a) + "-" + std::to_string(e.b) + " at " +
                       std::to_string(t) + (run->hidden ? " hidden" : " seen") + "; ";
    }
  }
  if (judged == 0) differences += "nothing judged";
  return differences;
}

TEST(VisibilityTest, TheExamplesAgreeWithPointsJudgedOneByOne) {
  for (const char* name : {"cube.wox", "l-bracket.wox", "stepped-block.wox"}) {
    ScriptedServices services;
    WireObject o;
    o.Create();
    ASSERT_TRUE(LoadObjectFile(o, std::string(VOXTREL_EXAMPLES) + "/" + name));
    EXPECT_EQ(CompareWithReference(o, 200), "") << name;
    // And turned as the rotation view turns them.
    for (int i = 0; i < 7; ++i) o.RotateAll(RotationStep, RotationStep * 2, RotationStep * 3);
    EXPECT_EQ(CompareWithReference(o, 200), "") << name << " turned";
  }
}

TEST(VisibilityTest, RandomObjectsAgreeWithPointsJudgedOneByOne) {
  std::mt19937 random(29);
  std::uniform_real_distribution<double> coordinate(-100, 100);
  for (int round = 0; round < 12; ++round) {
    WireObject o;
    o.Create();
    const int vertices = 6 + round * 3;
    for (int i = 0; i < vertices; ++i) o.AddVertex(coordinate(random), coordinate(random), coordinate(random));
    std::uniform_int_distribution<int> corner(1, vertices);
    const int faces = 4 + round * 2;
    for (int i = 0; i < faces; ++i) {
      const auto c = [&] { return static_cast<std::uint16_t>(corner(random)); };
      const std::uint16_t a = c(), b = c(), d = c();
      // Triangles, quads that are rarely flat, and some with a repeated corner.
      o.AddFace(a, b, d, i % 3 == 0 ? d : c());
    }
    EXPECT_EQ(CompareWithReference(o, 60), "") << "round " << round;
  }
}

TEST(VisibilityTest, AComputationIsRedoneWhenAnythingItReadsChanges) {
  WireObject o;
  Box(o);
  Visibility v;
  v.Compute(o, 30, true);
  EXPECT_TRUE(Same(PiecesOf(v, 1, 2), kHidden));
  // The far corner pulled out in front: its edges come into sight.
  o.SetVertex(300, 300, 300, 1);
  v.Compute(o, 30, true);
  EXPECT_TRUE(Same(PiecesOf(v, 1, 2), kSeen)) << Describe(PiecesOf(v, 1, 2));
  // The same tables in another object: still the same answer, and its vertices judged.
  WireObject other;
  Box(other);
  other.SetVertex(300, 300, 300, 1);
  v.Compute(other, 30, true);
  EXPECT_TRUE(Same(PiecesOf(v, 1, 2), kSeen));
  EXPECT_TRUE(v.VertexSeen(other, 1));
  EXPECT_FALSE(v.VertexSeen(other, 7)) << "vertex 7 is now behind the corner pulled out";
  // A face changed, and the crease angle, each count.
  other.SetFace(1, 2, 3, 3, 1);
  v.Compute(other, 30, true);
  EXPECT_EQ(v.Edges().size(), 13u);
  v.Compute(other, 30, false);
  EXPECT_EQ(v.Runs().size(), v.Edges().size());
  // Two squares meeting at 26.6 degrees: smooth at a crease of 30, sharp at one of 20.
  Build(o, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {200, 0, 50}, {200, 100, 50}},
        {{1, 2, 3, 4}, {2, 5, 6, 3}});
  v.Compute(o, 30, false);
  EXPECT_FALSE(Find(v, 2, 3)->sharp);
  v.Compute(o, 20, false);
  EXPECT_TRUE(Find(v, 2, 3)->sharp);
}

TEST(VisibilityTest, AVertexIsSeenUnlessAFaceWithoutItIsInFront) {
  WireObject o;
  Box(o);
  o.AddVertex(50, 50, 50);  // 9, inside the box
  o.AddVertex(300, 300, 300);  // 10, in front of everything
  Visibility v;
  v.Compute(o, 30, true);
  for (std::uint16_t n : {2, 3, 4, 5, 6, 7, 8, 10}) EXPECT_TRUE(v.VertexSeen(o, n)) << n;
  for (std::uint16_t n : {1, 9}) EXPECT_FALSE(v.VertexSeen(o, n)) << n;
}

}  // namespace
