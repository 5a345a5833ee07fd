// The PDF output read back by poppler (pdftoppm, pdftotext) and compared with the PNG output.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "export_fixture.h"

namespace {

// The pixels of `a` drawn where `b` draws nothing within `reach`.
int DrawnOnlyIn(const QImage& a, const QImage& b, int reach) {
  int only = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!IsWhite(a.pixel(x, y)) && !DrawnNear(b, x, y, reach)) ++only;
  return only;
}

int Drawn(const QImage& image) { return DrawnOnlyIn(image, QImage(), 0); }

// Whether a pixel is, smoothing aside, of the pen's colour: each part within 100 of it.
bool OfPen(QRgb p, QRgb pen) {
  return std::abs(qRed(p) - qRed(pen)) < 100 && std::abs(qGreen(p) - qGreen(pen)) < 100 &&
         std::abs(qBlue(p) - qBlue(pen)) < 100;
}

std::string RunReader(const char* program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000)) return "did not finish";
  if (process.exitCode() != 0) return process.readAllStandardError().toStdString();
  return {};
}

class PdfReader : public ExportIntoScratch {
 protected:
  void SetUp() override {
    ASSERT_FALSE(std::string(PDFTOPPM).empty()) << "pdftoppm (poppler-utils) is needed";
    ASSERT_FALSE(std::string(PDFTOTEXT).empty()) << "pdftotext (poppler-utils) is needed";
  }
  // The PDF as poppler draws it at one pixel to a point. Smoothed, the faint rim of a wide line
  // counts as white, as a window draws no rim.
  QImage PdfRaster(const std::vector<std::string>& args, const std::string& input) {
    const std::string pdf = Export(args, input, "picture.pdf");
    const std::string problem =
        RunReader(PDFTOPPM, {"-r", "72", "-png", "-singlefile",
                       QString::fromStdString(pdf), QString::fromStdString(dir / "poppler")});
    EXPECT_EQ(problem, "");
    return QImage(QString::fromStdString(dir / "poppler.png"));
  }
  // The SVG as rsvg-convert draws it.
  QImage SvgRaster(const std::vector<std::string>& args, const std::string& input) {
    const std::string svg = Export(args, input, "picture.svg");
    EXPECT_EQ(RunReader(RSVG_CONVERT, {QString::fromStdString(svg), "-o",
                                       QString::fromStdString(dir / "rsvg.png")}),
              "");
    return QImage(QString::fromStdString(dir / "rsvg.png"));
  }
  QImage Png(const std::vector<std::string>& args, const std::string& input) {
    return QImage(QString::fromStdString(Export(args, input, "picture.png")));
  }
  const std::string bracket = std::string(VOXTREL_EXAMPLES) + "/l-bracket.wox";
  const std::string stepped = std::string(VOXTREL_EXAMPLES) + "/stepped-block.wox";
};

TEST_F(PdfReader, APageOfThePicturesSizeShowsThePngsLinesInEachWindowsPen) {
  for (const std::string view : {"main", "face:3", "rotation"}) {
    for (const std::string rotate : {"z", "xzy"}) {
      SCOPED_TRACE(view + " turned " + rotate);
      const std::vector<std::string> args = {"--view", view, "--rotate", rotate, "--fit"};
      const QImage ours = Png(args, stepped);
      const QImage page = PdfRaster(args, stepped);
      ASSERT_FALSE(ours.isNull());
      ASSERT_EQ(page.size(), ours.size());
      EXPECT_GT(Drawn(ours), 200);
      EXPECT_EQ(DrawnOnlyIn(ours, page, 1), 0);
      EXPECT_EQ(DrawnOnlyIn(page, ours, 1), 0);
      // Colour for colour: the pen of the face tree's highlight and of the rotation view.
      const QRgb pen = view == "main" ? qRgb(0, 0, 0) : view == "rotation" ? qRgb(255, 0, 0)
                                                                            : qRgb(0, 0, 255);
      int ourPen = 0, pagePen = 0;
      for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
          ourPen += OfPen(ours.pixel(x, y), pen);
          pagePen += OfPen(page.pixel(x, y), pen);
        }
      EXPECT_GT(ourPen, 50);
      EXPECT_GT(pagePen, ourPen / 2);
    }
  }
}

// Hidden lines dashed and removed, and smooth edges left out, as poppler draws the PDF and
// rsvg-convert the SVG: the PNG's lines where they draw theirs (the dashes within a gap of
// each other, since each reader starts them where it likes), and fewer lines drawn as fewer
// pieces are kept.
TEST_F(PdfReader, EachLineStyleReadsBackAsThePngDrawsIt) {
  ASSERT_FALSE(std::string(RSVG_CONVERT).empty()) << "rsvg-convert (librsvg2-bin) is needed";
  struct Style {
    std::vector<std::string> args;
    int reach;
  };
  const std::vector<Style> styles = {
      {{}, 1},
      {{"--hidden", "dashed"}, 3},
      {{"--hidden", "removed"}, 1},
  };
  for (const std::string view : {"main", "face:3"}) {
    std::vector<int> drawn[3];  // by reader: ours, poppler, rsvg; by style
    for (const Style& style : styles) {
      std::vector<std::string> args = {"--view", view, "--rotate", "zz", "--fit"};
      args.insert(args.end(), style.args.begin(), style.args.end());
      std::string what = view;
      for (const std::string& a : style.args) what += " " + a;
      SCOPED_TRACE(what);
      const QImage ours = Png(args, bracket);
      const QImage readers[] = {PdfRaster(args, bracket), SvgRaster(args, bracket)};
      drawn[0].push_back(Drawn(ours));
      for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(readers[r].size(), ours.size()) << r;
        EXPECT_EQ(DrawnOnlyIn(ours, readers[r], style.reach), 0) << r;
        EXPECT_EQ(DrawnOnlyIn(readers[r], ours, style.reach), 0) << r;
        drawn[r + 1].push_back(Drawn(readers[r]));
      }
    }
    for (const auto& counts : drawn) {
      SCOPED_TRACE(view);
      EXPECT_GT(counts[0], counts[1]);  // shown: every hidden piece drawn whole
      EXPECT_GT(counts[1], counts[2]);  // dashed: a part of each
      EXPECT_GT(counts[2], 100);        // removed: none
    }
  }
}

// A plate bent by 8.5 degrees along the edge its two faces share: that edge is smooth, and
// left out with sharp edges only, by every reader.
TEST_F(PdfReader, SharpEdgesOnlyLeaveOutTheSmoothEdgeInEveryReader) {
  const std::string plate = TestData("bent-plate.wox");
  int drawn[2][3];  // all edges, sharp only; ours, poppler, rsvg
  for (const bool sharp : {false, true}) {
    std::vector<std::string> args = {"--fit", "--hidden", "removed"};
    if (sharp) args.insert(args.end(), {"--edges", "sharp"});
    SCOPED_TRACE(sharp ? "sharp only" : "all edges");
    const QImage ours = Png(args, plate);
    const QImage readers[] = {PdfRaster(args, plate), SvgRaster(args, plate)};
    drawn[sharp][0] = Drawn(ours);
    for (int r = 0; r < 2; ++r) {
      ASSERT_EQ(readers[r].size(), ours.size()) << r;
      EXPECT_EQ(DrawnOnlyIn(ours, readers[r], 1), 0) << r;
      EXPECT_EQ(DrawnOnlyIn(readers[r], ours, 1), 0) << r;
      drawn[sharp][r + 1] = Drawn(readers[r]);
    }
  }
  // The shared edge runs 100 across: about 87 pixels of it gone, of about 550.
  for (int r = 0; r < 3; ++r) {
    EXPECT_GT(drawn[0][r] - drawn[1][r], 70) << r;
    EXPECT_GT(drawn[1][r], 400) << r;
  }
}

TEST_F(PdfReader, VertexNumbersAreTextOfThePage) {
  const std::string pdf = Export({"--view", "vertices", "--fit"}, bracket, "numbers.pdf");
  const std::string text = dir / "numbers.txt";
  ASSERT_EQ(RunReader(PDFTOTEXT, {QString::fromStdString(pdf), QString::fromStdString(text)}), "");
  std::vector<std::string> words;
  const std::string all = ReadBytes(text);
  std::string word;
  for (const char c : all + " ") {
    if (c >= '0' && c <= '9') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // l-bracket has 12 vertices; each number is found as a word of the page.
  for (int n = 1; n <= 12; ++n)
    EXPECT_NE(std::find(words.begin(), words.end(), std::to_string(n)), words.end()) << n << all;
}

}  // namespace
