// Drawing through device contexts: exactly which pixels lines, pixels and text light.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/qt/image_dc.h"

namespace {

using Pixel = std::pair<int, int>;

// The fill is needed because QImage leaves new pixels uninitialised. White is the background that
// NonWhite tests against, and 16 x 16 is the default size that many of the expected sets rely on.
QImage Blank(int w = 16, int h = 16) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Matches the exact colour, so a pixel blended by even one level is left out. Returning a set
// makes comparisons independent of the order in which pixels were drawn.
std::set<Pixel> PixelsOf(const QImage& image, QRgb color) {
  std::set<Pixel> lit;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color) lit.insert({x, y});
  return lit;
}

// Collects stray colours as well, which PixelsOf would miss. Comparing both results with the same
// expected set proves that the right pixels are lit and that nothing else was touched.
std::set<Pixel> NonWhite(const QImage& image) {
  std::set<Pixel> lit;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) lit.insert({x, y});
  return lit;
}

// Lines are half-open: from (1, 1) to (4, 1) lights x 1, 2 and 3. The reverse direction lights 4,
// 3 and 2, so swapping the ends does not give the same pixels. Clipping keeps this rule: from x -3
// to 2 the steps are -3 to 1, of which only 0 and 1 fall in the image.
TEST(ImageDC, ThinLinesLightFromStartUpToButNotIncludingTheEnd) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    std::set<Pixel> lit;
  };
  const Case cases[] = {
      {"right", 1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}}},
      {"left", 4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
      {"up", 2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"anti-diagonal", 5, 0, 2, 3, {{5, 0}, {4, 1}, {3, 2}}},
      {"zero length", 7, 7, 7, 7, {}},
      {"one step", 7, 7, 8, 7, {{7, 7}}},
      {"clipped at the left edge", -3, 2, 2, 2, {{0, 2}, {1, 2}}},
      {"entirely outside", -10, -1, 30, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Blank();
    // Declared after the image, so it is destroyed first. The checks below read the image while
    // the context is still alive, so each line has to be in the pixels as soon as LineTo returns.
    auto dc = CreateImageDC(image);
    dc->MoveTo(c.x0, c.y0);
    dc->LineTo(c.x1, c.y1);
    EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 0)), c.lit);
    EXPECT_EQ(NonWhite(image), c.lit) << "nothing but the default black pen's pixels";
  }
}

// Checks a property instead of listing pixels: one pixel per step along the longer axis, each as
// close to the ideal line as whole pixels allow. Where the ideal line passes exactly between two
// pixels, either one is accepted.
TEST(ImageDC, ShallowAndSteepLinesLightOnePixelPerStepNearTheIdealLine) {
  const std::pair<Pixel, Pixel> lines[] = {
      {{0, 0}, {13, 5}}, {{13, 5}, {0, 0}}, {{2, 14}, {7, 1}}, {{15, 3}, {1, 9}}};
  for (const auto& [from, to] : lines) {
    SCOPED_TRACE(testing::Message() << from.first << "," << from.second << " -> " << to.first
                                    << "," << to.second);
    QImage image = Blank();
    auto dc = CreateImageDC(image);
    dc->MoveTo(from.first, from.second);
    dc->LineTo(to.first, to.second);
    const std::set<Pixel> lit = NonWhite(image);
    const int dx = to.first - from.first, dy = to.second - from.second;
    // The longer axis decides the count and the axis along which the offset is measured. It also
    // keeps the divisor below from being zero, as long as no line in the table has zero length.
    const bool shallow = std::abs(dx) >= std::abs(dy);
    // The end pixel is not lit, so the count equals the number of steps. (0, 0) to (13, 5) gives
    // 13 pixels, and (2, 14) to (7, 1), which is steep, also gives 13.
    EXPECT_EQ(static_cast<int>(lit.size()), shallow ? std::abs(dx) : std::abs(dy));
    EXPECT_TRUE(lit.count(from));
    EXPECT_FALSE(lit.count(to));
    // For (0, 0) to (13, 5) at x 3 the ideal y is 15 / 13, about 1.15, so y 1 passes with an
    // offset of -0.15 and y 2 would fail with 0.85. The 1e-9 absorbs rounding where the offset is
    // exactly half.
    for (const auto& [x, y] : lit) {
      // Distance from the ideal line along the minor axis stays within half a pixel.
      const double offset = shallow ? y - (from.second + double(dy) * (x - from.first) / dx)
                                    : x - (from.first + double(dx) * (y - from.second) / dy);
      EXPECT_LE(std::abs(offset), 0.5 + 1e-9) << x << "," << y;
    }
  }
}

// Each LineTo continues from the end of the one before, and lights as its first pixel the corner
// that the previous line left out. The last line ends at (2, 2), which the first has already lit,
// so the outline has no gap: 8 + 6 + 8 + 6 = 28 pixels.
TEST(ImageDC, AClosedOutlineLightsEveryCornerOnce) {
  QImage image = Blank();
  auto dc = CreateImageDC(image);
  dc->MoveTo(2, 2);
  dc->LineTo(10, 2);
  dc->LineTo(10, 8);
  dc->LineTo(2, 8);
  dc->LineTo(2, 2);
  const std::set<Pixel> lit = NonWhite(image);
  EXPECT_EQ(lit.size(), 2u * 8 + 2u * 6) << "the perimeter of the 8 by 6 rectangle";
  for (Pixel corner : {Pixel{2, 2}, Pixel{10, 2}, Pixel{10, 8}, Pixel{2, 8}})
    EXPECT_TRUE(lit.count(corner));
}

// The differences between these ends, 4000000000 and 4294967294, do not fit a 32-bit int, so a
// line routine that subtracts them in int would overflow. Both ends lie outside the image, so the
// whole of row 3 and column 5 is lit.
TEST(ImageDC, FarAwayCoordinatesAreCutToTheImage) {
  QImage image = Blank();
  auto dc = CreateImageDC(image);
  dc->MoveTo(-2000000000, 3);
  dc->LineTo(2000000000, 3);
  dc->MoveTo(5, 2147483647);
  dc->LineTo(5, -2147483647);
  std::set<Pixel> expected;
  for (int x = 0; x < 16; ++x) expected.insert({x, 3});
  for (int y = 0; y < 16; ++y) expected.insert({5, y});
  EXPECT_EQ(NonWhite(image), expected);
}

TEST(ImageDC, ADashedPenLightsFourStepsOfEverySevenFromTheStart) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1, width;
    std::set<Pixel> lit;
  };
  std::set<Pixel> across, down, diagonal, wide;
  // The lit steps out of 20: four on, three off, counted from the start of the line. The third
  // dash ends at step 17, and steps 18 and 19 fall in a gap.
  for (int i : {0, 1, 2, 3, 7, 8, 9, 10, 14, 15, 16, 17}) {
    across.insert({i, 2});
    // This line runs upwards from y 19, so step i is at row 19 - i and the pattern is counted from
    // the bottom. Counting from the top would light different rows.
    down.insert({3, 19 - i});
    diagonal.insert({i, i});
    wide.insert({i, 5});
    wide.insert({i, 6});  // the neighbour below, as a solid two-pixel line has it
  }
  const Case cases[] = {
      {"across", 0, 2, 20, 2, 1, across},
      {"up", 3, 19, 3, -1, 1, down},
      {"diagonal", 0, 0, 20, 20, 1, diagonal},
      {"two pixels wide", 0, 5, 20, 5, 2, wide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Blank(24, 24);
    auto dc = CreateImageDC(image);
    dc->SelectObject(DashedPen(CreatePen(c.width, kBlue)));
    dc->MoveTo(c.x0, c.y0);
    dc->LineTo(c.x1, c.y1);
    // The gaps must stay white, not be painted in some background colour: the pixels that are not
    // white are exactly the blue ones.
    EXPECT_EQ(NonWhite(image), c.lit);
    EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 255)), c.lit);
  }
  // Cut to the image, a far line keeps its pattern where it enters it.
  QImage image = Blank(24, 24);
  auto dc = CreateImageDC(image);
  dc->SelectObject(DashedPen(kDefaultPen));
  dc->MoveTo(-700000, 4);  // 700000 steps before column 0: a whole number of periods
  dc->LineTo(700020, 4);
  std::set<Pixel> far;
  for (int x = 0; x < 24; ++x)
    if (x % 7 < 4) far.insert({x, 4});
  EXPECT_EQ(NonWhite(image), far);
}

// A context settles how it draws when a pen is selected: each line is drawn in the pen
// selected at the time, solid after dashed and dashed after solid.
TEST(ImageDC, EachLineTakesThePenSelectedBeforeIt) {
  QImage image = Blank(24, 24);
  auto dc = CreateImageDC(image);
  const Pen pens[] = {CreatePen(1, kRed), DashedPen(CreatePen(1, kBlue)), CreatePen(1, kBlack),
                      DashedPen(CreatePen(1, kRed))};
  // One context draws all four rows, at y 0, 3, 6 and 9, so any dash state left over from the
  // previous pen would show in the next row.
  for (int row = 0; row < 4; ++row) {
    dc->SelectObject(pens[row]);
    dc->MoveTo(0, 3 * row);
    dc->LineTo(20, 3 * row);
  }
  std::set<Pixel> red, blue, black;
  for (int x = 0; x < 20; ++x) {
    red.insert({x, 0});
    if (x % 7 < 4) blue.insert({x, 3}), red.insert({x, 9});
    black.insert({x, 6});
  }
  EXPECT_EQ(PixelsOf(image, qRgb(255, 0, 0)), red);
  EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 255)), blue);
  EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 0)), black);
}

// SelectObject returns the pen it replaces: the default one at first, then the red one. Pens
// compare by value, so an equal pen built afresh matches.
TEST(ImageDC, SelectedPenGivesColourAndWidth) {
  QImage image = Blank();
  auto dc = CreateImageDC(image);
  EXPECT_EQ(dc->SelectObject(CreatePen(2, kRed)), kDefaultPen);
  dc->MoveTo(3, 8);
  dc->LineTo(12, 8);
  EXPECT_EQ(dc->SelectObject(CreatePen(1, kBlue)), CreatePen(2, kRed));
  dc->MoveTo(3, 12);
  dc->LineTo(6, 12);

  int redRows = 0;
  // Column 7 lies well inside the red line, which runs from x 3 to 11, so the count there is the
  // pen's thickness.
  for (int y = 0; y < 16; ++y) redRows += image.pixel(7, y) == qRgb(255, 0, 0);
  EXPECT_EQ(redRows, 2) << "a 2-pixel pen covers two rows";
  EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 255)), (std::set<Pixel>{{3, 12}, {4, 12}, {5, 12}}));
  EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 0)), std::set<Pixel>{}) << "no antialiasing greys";
  for (const auto& [x, y] : NonWhite(image)) {
    const QRgb c = image.pixel(x, y);
    EXPECT_TRUE(c == qRgb(255, 0, 0) || c == qRgb(0, 0, 255)) << x << "," << y;
  }
}

// Draws one line with the given pen into a fresh 16 x 16 image of `format`.
QImage Line(int width, Pixel from, Pixel to, QImage::Format format = QImage::Format_RGB32) {
  // The white fill is made before the conversion. Black and white survive in each format used
  // here, and pixel() reads any format back as a 32-bit colour, so NonWhite works unchanged on the
  // result.
  QImage image = Blank().convertToFormat(format);
  auto dc = CreateImageDC(image);
  dc->SelectObject(CreatePen(width, kBlack));
  dc->MoveTo(from.first, from.second);
  dc->LineTo(to.first, to.second);
  return image;
}

// A line at least as wide as it is high gets its second pixel below, a steeper one to the right,
// whatever the direction; an exact diagonal counts as wide. Clipping applies to each widened
// pixel, not to the thin line: a line along x -1 is itself invisible but lights column 0, while
// one along x -2 lights nothing.
TEST(ImageDC, TwoPixelLinesAddTheNeighbourBelowOrRightOfEachPixel) {
  struct Case {
    const char* name;
    Pixel from, to;
    std::set<Pixel> lit;
  };
  const Case cases[] = {
      {"right", {1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
      {"left: still below", {4, 1}, {1, 1}, {{4, 1}, {3, 1}, {2, 1}, {4, 2}, {3, 2}, {2, 2}}},
      {"up: to the right", {2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}, {3, 5}, {3, 4}, {3, 3}}},
      {"down", {2, 2}, {2, 4}, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
      {"diagonal runs across", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {1, 2}, {2, 3}}},
      {"shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}}},
      {"steep", {5, 0}, {4, 4}, {{5, 0}, {5, 1}, {4, 2}, {4, 3}, {6, 0}, {6, 1}, {5, 2}, {5, 3}}},
      {"zero length", {7, 7}, {7, 7}, {}},
      {"one step", {7, 7}, {7, 8}, {{7, 7}, {8, 7}}},
      {"neighbours cut at the right edge", {15, 1}, {15, 3}, {{15, 1}, {15, 2}}},
      {"neighbours cut at the bottom edge", {1, 15}, {3, 15}, {{1, 15}, {2, 15}}},
      {"a line left of the image lights its neighbours", {-1, 4}, {-1, 6}, {{0, 4}, {0, 5}}},
      {"a line above the image lights its neighbours", {4, -1}, {6, -1}, {{4, 0}, {5, 0}}},
      {"two pixels left of the image lights nothing", {-2, 4}, {-2, 9}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NonWhite(Line(2, c.from, c.to)), c.lit);
  }
}

// The thin line's pixels with each one's neighbour across the minor axis.
std::set<Pixel> Widened(const std::set<Pixel>& thin, Pixel from, Pixel to, int w, int h) {
  // Must stay the same rule as the drawing code's, equality included, or exact diagonals would be
  // expected to widen to the right.
  const bool across = std::abs(to.first - from.first) >= std::abs(to.second - from.second);
  std::set<Pixel> wide;
  for (auto [x, y] : thin) {
    for (Pixel p : {Pixel{x, y}, across ? Pixel{x, y + 1} : Pixel{x + 1, y}})
      if (p.first >= 0 && p.second >= 0 && p.first < w && p.second < h) wide.insert(p);
  }
  return wide;
}

// `thin` is already cut to the image, so Widened cannot add the visible neighbour of a pixel just
// outside it. A shallow line through row -1 or a steep one through column -1 therefore does not
// belong in this table; the table of exact pixels above covers those.
TEST(ImageDC, TwoPixelLinesCoverTheThinLineAndItsNeighboursInEveryFormat) {
  const std::pair<Pixel, Pixel> lines[] = {
      {{0, 0}, {13, 5}},  {{13, 5}, {0, 0}},   {{2, 14}, {7, 1}}, {{15, 3}, {1, 9}},
      {{-5, 2}, {20, 11}}, {{9, -6}, {3, 22}}, {{0, 15}, {15, 0}}, {{15, 15}, {0, 0}},
      {{-3000000, 7}, {3000000, 9}}, {{4, 2000000}, {12, -2000000}}};
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                    QImage::Format_RGB888, QImage::Format_RGB16};
  for (const auto& [from, to] : lines) {
    SCOPED_TRACE(testing::Message() << from.first << "," << from.second << " -> " << to.first
                                    << "," << to.second);
    const std::set<Pixel> thin = NonWhite(Line(1, from, to));
    // Without this, a line that lit nothing would pass every comparison below as empty against
    // empty.
    ASSERT_FALSE(thin.empty());
    for (QImage::Format format : formats) {
      SCOPED_TRACE(testing::Message() << "format " << format);
      EXPECT_EQ(NonWhite(Line(1, from, to, format)), thin);
      EXPECT_EQ(NonWhite(Line(2, from, to, format)), Widened(thin, from, to, 16, 16));
    }
  }
}

// Writes outside the image are dropped: (-1, 0) must not wrap into another row, and (16, 16) is
// one past the last valid pixel on both axes.
TEST(ImageDC, SetPixelSetsExactlyThatPixel) {
  QImage image = Blank();
  auto dc = CreateImageDC(image);
  dc->SetPixel(4, 9, kBlue);
  dc->SetPixel(-1, 0, kRed);
  dc->SetPixel(16, 16, kRed);
  EXPECT_EQ(NonWhite(image), (std::set<Pixel>{{4, 9}}));
  EXPECT_EQ(image.pixel(4, 9), qRgb(0, 0, 255));
}

TEST(ImageDC, TextIsBlackOnAnOpaqueWhiteBoxOfItsExtent) {
  QImage image(200, 60, QImage::Format_RGB32);
  // Green is neither the text's colour nor the box's, so whatever is no longer green was painted
  // by TextOut.
  image.fill(qRgb(0, 128, 0));
  auto dc = CreateImageDC(image);
  dc->TextOut(10, 20, "Вершина 12");

  // The bounds start inside out, so the first painted pixel sets all four. If nothing is painted,
  // left stays 200 and the check against 10 fails.
  int left = 200, right = -1, top = 60, bottom = -1, black = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const QRgb c = image.pixel(x, y);
      if (c == qRgb(0, 128, 0)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      black += c == qRgb(0, 0, 0);
      EXPECT_TRUE(c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255)) << x << "," << y;
    }
  EXPECT_EQ(left, 10);
  EXPECT_EQ(top, 20);
  // The size limits are loose because the extent depends on the font; only the top left corner is
  // fixed exactly, at the point given to TextOut.
  EXPECT_GT(right - left, 30) << "ten characters wide";
  EXPECT_GT(bottom - top, 6);
  EXPECT_GT(black, 20);
  // The box is filled: every pixel inside the extent was painted.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ASSERT_NE(image.pixel(x, y), qRgb(0, 128, 0));
}

}  // namespace
