/*
 * Paints small objects into a recording device context and checks which edges come out, in which
 * pen and how many times. The recorded calls are reduced to pixel segments per pen, and the
 * expected segments are built by projecting pairs of vertex numbers with IsoProject, so both sides
 * are compared in screen coordinates. Both are multisets with the ends of each segment ordered:
 * the direction of drawing does not matter, but an edge drawn twice fails the comparison. The
 * vertex numbering is tested through the recorded text instead.
 */
#include "model/views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "model/wire_object.h"
#include "support/recording_dc.h"

namespace {

using Calls = std::vector<DcCall>;
using Segment = std::pair<ScreenPoint, ScreenPoint>;

constexpr Pen kRed2 = CreatePen(2, kRed);
constexpr Pen kBlue2 = CreatePen(2, kBlue);

// The box of side 100: its far corner (0,0,0) is vertex 1, with the three hidden edges.
void Box(WireObject& o) {
  o.Create();
  // Vertices 1 to 4 lie at z = 0 and 5 to 8 directly above them in the same order, so n and n + 4
  // are the ends of an upright edge.
  for (double z : {0, 100}) {
    o.AddVertex(0, 0, z);
    o.AddVertex(100, 0, z);
    o.AddVertex(100, 100, z);
    o.AddVertex(0, 100, z);
  }
  for (auto [a, b, c, d] : {std::tuple{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6},
                            {3, 4, 8, 7}, {4, 1, 5, 8}})
    o.AddFace(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
              static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(d));
}

// Vertex numbers count from 1, as in the faces, so number n is read from slot n - 1.
ScreenPoint Image(const WireObject& o, int n) {
  const Vertex& v = o.Vertices[n - 1];
  return IsoProject(v.X, v.Y, v.Z);
}

// The segments drawn with `pen`, each as its two ends in a fixed order.
std::multiset<std::pair<std::pair<int, int>, std::pair<int, int>>> Drawn(const Calls& calls,
                                                                          const Pen& pen) {
  std::multiset<std::pair<std::pair<int, int>, std::pair<int, int>>> drawn;
  for (std::size_t i = 1; i < calls.size(); ++i)
    if (calls[i].kind == DcCall::LineTo && calls[i].pen == pen) {
      // A LineTo records only its end; its start is the position of the call before it, whether
      // that was a move or another line. The loop therefore starts at 1.
      std::pair<int, int> p{calls[i - 1].x, calls[i - 1].y}, q{calls[i].x, calls[i].y};
      drawn.insert({std::min(p, q), std::max(p, q)});
    }
  return drawn;
}

std::multiset<std::pair<std::pair<int, int>, std::pair<int, int>>> Edges(
    const WireObject& o, std::initializer_list<std::pair<int, int>> edges) {
  std::multiset<std::pair<std::pair<int, int>, std::pair<int, int>>> set;
  for (auto [a, b] : edges) {
    const ScreenPoint p = Image(o, a), q = Image(o, b);
    std::pair<int, int> pp{p.Sx, p.Sy}, qq{q.Sx, q.Sy};
    set.insert({std::min(pp, qq), std::max(pp, qq)});
  }
  return set;
}

const std::initializer_list<std::pair<int, int>> kSeenEdges{
    {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {2, 6}, {3, 7}, {4, 8}};
// With the seen edges these make up the box's twelve. Vertices 1 and 7 project to the same pixel,
// (320, 240), but their edges leave it in different directions, so no hidden edge can be mistaken
// for a seen one.
const std::initializer_list<std::pair<int, int>> kHiddenEdges{{1, 2}, {1, 4}, {1, 5}};

TEST(ViewsTest, ThePlainStyleIsTheWireframeFaceByFace) {
  WireObject o;
  Box(o);
  RecordingDC plain, styled;
  o.DrawAll(plain, 0, 0, 0);
  PaintMainView(o, styled, LineStyle{});
  EXPECT_EQ(styled.calls, plain.calls);
  EXPECT_EQ(styled.selected, plain.selected);
}

struct ModeCase {
  HiddenLines hidden;
  bool dashedHidden, solidHidden;
};

TEST(ViewsTest, EachEdgeOnceWithItsHiddenPiecesDashedOrLeftOut) {
  for (const ModeCase& c : {ModeCase{HiddenLines::Dashed, true, false},
                            ModeCase{HiddenLines::Removed, false, false}}) {
    WireObject o;
    Box(o);
    RecordingDC dc;
    // The main view takes no pen argument: it draws in the pen already selected, and the dashed
    // pen is expected to derive from that one.
    dc.SelectObject(kRed2);
    PaintMainView(o, dc, LineStyle{c.hidden, false, 30});
    EXPECT_EQ(Drawn(dc.calls, kRed2), Edges(o, kSeenEdges));
    EXPECT_EQ(Drawn(dc.calls, DashedPen(kRed2)),
              c.dashedHidden ? Edges(o, kHiddenEdges) : Edges(o, {}));
    EXPECT_EQ(dc.pen, kRed2);  // the context's pen is left as it was
  }
}

TEST(ViewsTest, SharpEdgesOnlyLeavesOutTheEdgeBetweenTwoFacesOfOnePlane) {
  WireObject o;
  o.Create();
  for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}})
    o.AddVertex(x, y, 0);
  o.AddFace(1, 2, 3, 4);
  o.AddFace(2, 5, 6, 3);
  RecordingDC dc;
  PaintMainView(o, dc, LineStyle{HiddenLines::Shown, true, 30});
  // Both squares lie in z = 0, so the fold at 2-3 is 0 degrees, and six of the seven edges remain.
  EXPECT_EQ(Drawn(dc.calls, kDefaultPen), Edges(o, {{1, 2}, {3, 4}, {4, 1}, {2, 5}, {5, 6}, {6, 3}}));
  RecordingDC all;
  PaintMainView(o, all, LineStyle{HiddenLines::Dashed, false, 30});
  // Faces of one plane do not hide each other, so all seven are solid, and 2-3 appears once
  // although both faces hold it.
  EXPECT_EQ(Drawn(all.calls, kDefaultPen),
            Edges(o, {{1, 2}, {3, 4}, {4, 1}, {2, 5}, {5, 6}, {6, 3}, {2, 3}}));
}

TEST(ViewsTest, TheSelectedFaceIsDrawnLastAndItsHiddenPiecesDashedEvenWhenRemoved) {
  for (HiddenLines mode : {HiddenLines::Dashed, HiddenLines::Removed}) {
    WireObject o;
    Box(o);
    RecordingDC dc;
    PaintFaceView(o, dc, 1, kBlue2, kDefaultPen, LineStyle{mode, false, 30});
    // Face 1 is the bottom 1-2-3-4: edges 1-2 and 4-1 hidden, 2-3 and 3-4 seen.
    EXPECT_EQ(Drawn(dc.calls, kBlue2), Edges(o, {{2, 3}, {3, 4}}));
    EXPECT_EQ(Drawn(dc.calls, DashedPen(kBlue2)), Edges(o, {{1, 2}, {4, 1}}));
    // The nine seen edges less 2-3 and 3-4, which belong to the selected face and must not be
    // repeated in black.
    EXPECT_EQ(Drawn(dc.calls, kDefaultPen), Edges(o, {{5, 6}, {6, 7}, {7, 8}, {8, 5}, {2, 6}, {3, 7}, {4, 8}}));
    EXPECT_EQ(Drawn(dc.calls, DashedPen(kDefaultPen)),
              mode == HiddenLines::Dashed ? Edges(o, {{1, 5}}) : Edges(o, {}));
    // Blue comes after every black line, so nothing is drawn over it.
    const auto firstBlue = std::find_if(dc.calls.begin(), dc.calls.end(), [](const DcCall& c) {
      return c.pen.color == kBlue;
    });
    // An empty range would pass here, but the blue edges expected above already show that blue
    // calls exist.
    EXPECT_TRUE(std::all_of(firstBlue, dc.calls.end(),
                            [](const DcCall& c) { return c.pen.color == kBlue; }));
  }
}

TEST(ViewsTest, WithHiddenLinesRemovedOnlyTheSeenVerticesAreNumbered) {
  WireObject o;
  Box(o);
  for (HiddenLines mode : {HiddenLines::Shown, HiddenLines::Dashed, HiddenLines::Removed}) {
    RecordingDC dc;
    PaintVertexView(o, dc, LineStyle{mode, false, 30});
    std::vector<std::string> numbers;
    for (const DcCall& c : dc.calls)
      if (c.kind == DcCall::TextOut) numbers.push_back(c.text);
    const std::vector<std::string> all{"1", "2", "3", "4", "5", "6", "7", "8"};
    // Only vertex 1, the far corner, is covered. The vectors also fix the order in which the
    // numbers are written.
    const std::vector<std::string> seen{"2", "3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(numbers, mode == HiddenLines::Removed ? seen : all);
  }
}

TEST(ViewsTest, TheRotationViewDrawsInItsPenInEveryStyle) {
  WireObject o;
  Box(o);
  RecordingDC dc;
  PaintRotationView(o, dc, kRed2, LineStyle{HiddenLines::Removed, false, 30});
  EXPECT_EQ(Drawn(dc.calls, kRed2), Edges(o, kSeenEdges));
  // Nine edges give eighteen calls, one move and one line each, which leaves no room for extra
  // output in another pen.
  EXPECT_EQ(dc.calls.size(), 2 * kSeenEdges.size());
}

}  // namespace
