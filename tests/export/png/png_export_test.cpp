#include "file/object_file.h"
#include "output/qt/png_export.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "model/wire_object.h"
#include "tools/export/export_run.h"

namespace {

// One line with its end points as the SVG gives them, before any half-pixel shift, and its stroke.
struct Segment {
  int x1, y1, x2, y2;
  QRgb color;
  int width;
};

// The <line> elements of an exported SVG file.
std::vector<Segment> SvgSegments(const std::string& svg) {
  // Built once, as compiling a regex is slow. It depends on the order in which the attributes are
  // written; other elements do not match and are passed over.
  static const std::regex line(
      "<line x1=\"(-?\\d+)\" y1=\"(-?\\d+)\" x2=\"(-?\\d+)\" y2=\"(-?\\d+)\" "
      "stroke=\"#([0-9a-f]{6})\" stroke-width=\"(\\d+)\"");
  std::vector<Segment> segments;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator();
       ++it) {
    const auto& m = *it;
    segments.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                        static_cast<QRgb>(0xff000000u | std::stoul(m[5], nullptr, 16)),
                        std::stoi(m[6])});
  }
  return segments;
}

double DistanceToSegment(double px, double py, const Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double length2 = dx * dx + dy * dy;
  // t is the place along the segment nearest to the point. A segment of no length would divide by
  // zero, so its start is used.
  double t = length2 == 0 ? 0 : ((px - s.x1) * dx + (py - s.y1) * dy) / length2;
  // Beyond the ends the nearest point is the end itself. For (0,0)-(10,0) and the point (13, 4), t
  // = 1.3 becomes 1 and the distance is 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// Every point along every segment is drawn in `image`, and every drawn pixel of `image` lies
// on a segment: the two pictures show the same segments.
void ExpectSameSegments(const QImage& image, const std::vector<Segment>& segments,
                        const std::string& what) {
  // These leave only this helper, not the calling test. With no segments at all, nothing could be
  // found missing.
  ASSERT_FALSE(image.isNull()) << what;
  ASSERT_FALSE(segments.empty()) << what;
  int missing = 0, stray = 0;
  for (const Segment& s : segments) {
    // One sample for each pixel along the longer direction: (320,240)-(233,290) gets 87. The end
    // point is left out; in a closed outline it is the start of the next side. A segment of no
    // length gets no samples, so there is no division by zero.
    const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    for (int i = 0; i < steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(s.x1 + t * (s.x2 - s.x1)));
      const int y = static_cast<int>(std::lround(s.y1 + t * (s.y2 - s.y1)));
      if (!DrawnNear(image, x, y, 1)) ++missing;
    }
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsWhite(image.pixel(x, y))) continue;
      const bool onSegment = std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
        // Allows half the pen's width and 1.5 pixels for rounding and pen placement: 2 pixels for
        // a thin line, 2.5 for a thick one.
        return DistanceToSegment(x, y, s) <= 1.5 + s.width / 2.0;
      });
      if (!onSegment) ++stray;
    }
  }
  EXPECT_EQ(missing, 0) << what << ": points of segments not drawn";
  EXPECT_EQ(stray, 0) << what << ": pixels drawn off every segment";
}

class PngExport : public ExportIntoScratch {
 protected:
  QImage ExportPng(const std::vector<std::string>& options, const std::string& input) {
    return QImage(QString::fromStdString(Export(options, input, "picture.png")));
  }
  const std::string square = TestData("square.wox");
  const std::string stepped = std::string(VOXTREL_EXAMPLES) + "/stepped-block.wox";
};

TEST_F(PngExport, EachViewPaintsTheWindowsPixelsAtTheProjectedPoints) {
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
  struct Case {
    std::string view;
    QRgb corner;  // each of the four corners of the square's outline
    QRgb atVertex1;
  };
  // The square has one face, so "face:2" highlights nothing and stays black.
  const std::vector<Case> cases = {
      {"main", black, black},
      {"face:1", blue, blue},
      {"face:2", black, black},
      {"rotation", red, red},
      {"vertices", black, blue},  // the marker covers the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    const QImage image = ExportPng({"--view", c.view}, square);
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(image.pixel(320, 240), c.atVertex1);
    EXPECT_EQ(image.pixel(276, 265), c.corner);  // on the first edge, (320,240)-(233,290)
    // In the vertices view these corners carry blue markers while the line itself is black, so
    // either colour is accepted.
    for (const auto& [x, y] : {std::pair{233, 290}, {320, 340}, {406, 290}})
      EXPECT_TRUE(image.pixel(x, y) == c.corner || image.pixel(x, y) == blue) << x << "," << y;
    EXPECT_EQ(image.pixel(320, 290), white);  // inside the outline
    EXPECT_EQ(image.pixel(0, 0), white);
  }
}

TEST_F(PngExport, TheRotationViewsTwoPixelLinesAreTheMainViewsWithThePixelBelowEach) {
  const QImage main = ExportPng({"--view", "main"}, square);
  const QImage rotation = ExportPng({"--view", "rotation"}, square);
  ASSERT_EQ(main.size(), rotation.size());
  // Every edge of the square runs mostly across, so each of its pixels gains the one below.
  const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
  int lit = 0, wrong = 0;
  for (int y = 0; y < main.height(); ++y)
    for (int x = 0; x < main.width(); ++x) {
      // The expected picture is derived from the main view: a pixel is red if it or the one above
      // it is black there. The top row has nothing above it.
      const bool covered = main.pixel(x, y) == black || (y > 0 && main.pixel(x, y - 1) == black);
      lit += covered;
      wrong += rotation.pixel(x, y) != (covered ? red : white);
    }
  // Two blank pictures would agree as well, so a minimum is required. The four sides span about
  // 346 columns with two pixels in each, which is well above 600.
  EXPECT_GT(lit, 2 * 300) << "the outline is drawn";
  EXPECT_EQ(wrong, 0);
}

TEST_F(PngExport, VertexLabelsAreTextOnAWhiteBoxRightOfAndAboveTheVertex) {
  const QImage image = ExportPng({"--view", "vertices"}, square);
  // Label 1 starts at (325, 230): black glyph pixels there, none left of it above the lines.
  int glyph = 0;
  for (int y = 230; y < 245; ++y)
    for (int x = 325; x < 335; ++x) glyph += image.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(glyph, 3);
  // Only rows above 240 are checked, because the sides run down from the vertex and may cross this
  // column further below.
  for (int y = 230; y < 240; ++y) EXPECT_EQ(image.pixel(324, y), qRgb(255, 255, 255)) << y;
}

TEST_F(PngExport, FitMovesThePictureOntoTheBoundsAndTheMargin) {
  const QImage main = ExportPng({"--fit"}, square);
  ASSERT_EQ(main.size(), QSize(194, 121));
  EXPECT_EQ(main.pixel(97, 10), qRgb(0, 0, 0));  // vertex 1, moved by (-223, -230)
  EXPECT_EQ(main.pixel(10, 60), qRgb(0, 0, 0));  // vertex 2
  // The drawing fills rows 10 to 110, so row 9 is the last of the upper margin and row 121 - 10 =
  // 111 the first of the lower one.
  for (int x = 0; x < main.width(); ++x) {
    EXPECT_EQ(main.pixel(x, 9), qRgb(255, 255, 255));  // the margins stay clear
    EXPECT_EQ(main.pixel(x, main.height() - 10), qRgb(255, 255, 255));
  }
  // The labels are measured in the font they are drawn with: the last label's box is inside.
  const QImage vertices = ExportPng({"--fit", "--view", "vertices"}, square);
  ASSERT_FALSE(vertices.isNull());
  EXPECT_GT(vertices.width(), 194);
  // If labels were measured narrower than they are drawn, the text of the rightmost one would run
  // into these last ten columns.
  for (int y = 0; y < vertices.height(); ++y)
    for (int x = vertices.width() - 10; x < vertices.width(); ++x)
      ASSERT_EQ(vertices.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST_F(PngExport, ThePngShowsTheSegmentsOfTheSvg) {
  for (const std::string view : {"main", "face:4", "rotation"}) {
    for (const bool fit : {false, true}) {
      // Both exports get the same options, so they share rotation, canvas and shift, and SVG
      // coordinates can be used as pixel positions.
      std::vector<std::string> options = {"--view", view, "--rotate", "zx"};
      if (fit) options.push_back("--fit");
      const std::string what = view + (fit ? " fitted" : "");
      const auto segments = SvgSegments(ReadBytes(Export(options, stepped, "picture.svg")));
      // An edge shared by two faces is drawn by each of them, so it is counted twice here.
      EXPECT_EQ(segments.size(), 40u) << what;  // ten faces of four edges
      ExpectSameSegments(ExportPng(options, stepped), segments, what);
    }
  }
}

TEST_F(PngExport, ASvgReaderDrawsTheSameSegments) {
  ASSERT_TRUE(std::string(RSVG_CONVERT).size() > 0) << "rsvg-convert (librsvg2-bin) is needed";
  for (const std::string view : {"main", "face:2", "rotation", "vertices"}) {
    const std::string svgPath = Export({"--view", view, "--fit"}, stepped, "picture.svg");
    const std::string svg = ReadBytes(svgPath);
    const std::string pngPath = dir / "rsvg.png";
    QProcess rsvg;
    rsvg.start(RSVG_CONVERT, {QString::fromStdString(svgPath), "-o", QString::fromStdString(pngPath)});
    // Waits without a time limit; the result is false if the program could not be started.
    ASSERT_TRUE(rsvg.waitForFinished(-1));
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage raster(QString::fromStdString(pngPath));
    const QImage ours = ExportPng({"--view", view, "--fit"}, stepped);
    // Estimated and measured labels can give canvases of different sizes, so this view skips the
    // size and segment comparisons and checks the marker positions alone.
    if (view == "vertices") {
      // The label boxes are only estimated; the picture's lines and markers are exact.
      const std::regex marker("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"1\" height=\"1\" fill=\"#0000ff\"");
      int markers = 0;
      for (auto it = std::sregex_iterator(svg.begin(), svg.end(), marker);
           it != std::sregex_iterator(); ++it, ++markers) {
        const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
        EXPECT_EQ(raster.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
        EXPECT_EQ(ours.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
      }
      EXPECT_EQ(markers, 14);
      continue;
    }
    ASSERT_EQ(raster.size(), ours.size()) << view;
    ExpectSameSegments(raster, SvgSegments(svg), view + " through rsvg-convert");
    // Colour by colour, the reader's pixels and ours agree within a pixel.
    int differ = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x)
        if (!IsWhite(ours.pixel(x, y)) && !DrawnNear(raster, x, y, 1)) ++differ;
    EXPECT_EQ(differ, 0) << view;
  }
}

TEST(RenderPng, RefusesACanvasTooLargeToHold) {
  WireObject far;
  far.Create();
  far.AddVertex(0, 0, 0);
  // The projection gives (18000 + 18000) * 0.866, about 31176, which is past the limit of 16384
  // that the error must name.
  far.AddVertex(18000, -18000, 0);  // 31176 pixels to the left
  far.AddFace(1, 2, 1, 2);
  const RasterResult result = RenderPng(far, ViewChoice{}, true);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("16384"), std::string::npos) << result.error;
  // Without fitting the canvas keeps its fixed size however far the object reaches, so the same
  // object can be rendered.
  EXPECT_TRUE(RenderPng(far, ViewChoice{}, false).ok);  // the window's own canvas
}

TEST(RenderThumbnail, IsASquareOfTheRequestedSizeOnWhiteAndBlankForNothing) {
  WireObject cube;
  cube.Create();
  ASSERT_TRUE(LoadObjectFile(cube, std::string(VOXTREL_EXAMPLES) + "/cube.wox"));
  WireObject empty;
  empty.Create();
  for (const int size : {16, 128, 300}) {
    SCOPED_TRACE(size);
    for (const WireObject* object : {&cube, &empty}) {
      const RasterResult result = RenderThumbnail(*object, size, kThumbnailLines);
      ASSERT_TRUE(result.ok) << result.error;
      const QImage image = QImage::fromData(
          reinterpret_cast<const uchar*>(result.bytes.data()), static_cast<int>(result.bytes.size()),
          "PNG");
      ASSERT_EQ(image.size(), QSize(size, size));
      int black = 0, other = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const QRgb p = image.pixel(x, y);
          if (p == qRgb(0, 0, 0)) ++black;
          else if (!IsWhite(p)) ++other;
        }
      EXPECT_EQ(other, 0);  // black lines on white, nothing in between
      if (object == &empty) {
        EXPECT_EQ(black, 0);
      } else {
        EXPECT_GT(black, size);  // the outline runs across the whole thumbnail
        EXPECT_TRUE(IsWhite(image.pixel(0, 0)));
      }
    }
  }
}

// The thumbnailer's command line draws the part as it is seen: the cube's three hidden edges
// are not in its thumbnail, and are with every edge asked for.
TEST_F(PngExport, AThumbnailLeavesOutHiddenEdgesUnlessAskedForThem) {
  const std::string cube = std::string(VOXTREL_EXAMPLES) + "/cube.wox";
  const auto thumbnail = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--thumbnail", "128"});
    args.insert(args.end(), {cube, dir / "thumb.png"});
    const ExportOutcome outcome = RunExport(args, RenderPng, RenderThumbnail);
    EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
    const QImage image(QString::fromStdString(dir / "thumb.png"));
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) black += !IsWhite(image.pixel(x, y));
    return std::pair{image, black};
  };
  const auto [seen, seenBlack] = thumbnail({});
  const auto [all, allBlack] = thumbnail({"--hidden", "shown", "--edges", "all"});
  ASSERT_EQ(seen.size(), QSize(128, 128));
  // The hidden edge from the origin up to (0, 0, 100) runs from the middle straight up; halfway
  // it is at (64, 36) of the thumbnail.
  EXPECT_FALSE(DrawnNear(seen, 64, 36, 1));
  EXPECT_TRUE(DrawnNear(all, 64, 36, 1));
  EXPECT_GT(allBlack - seenBlack, 100);  // three edges of about 50 pixels each
}

}  // namespace
