/*
 * Compares the SVG text written for drawing calls with the exact expected markup. The first tests
 * call the context directly and check whole documents, the two ways of getting a document, and
 * escaping. The later ones paint a square through each view and compare only the drawn elements,
 * which Elements cuts out of the document line by line. That works because each drawn line, pixel
 * or label takes one line of text, so a change in line breaks would upset these tests.
 */
#include "output/svg_context.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "support/model_checks.h"
#include "output/picture.h"

namespace {

// The lines of the document between the background and the closing tag.
std::vector<std::string> Elements(const std::string& document) {
  std::vector<std::string> lines;
  std::istringstream in(document);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // This is EXPECT, not ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_GE(lines.size(), 4u);
  // With fewer than four lines the range below would run backwards. Exactly four lines give an
  // empty list: the XML declaration, the svg tag, the background and the closing tag.
  if (lines.size() < 4) return {};
  return std::vector<std::string>(lines.begin() + 3, lines.end() - 1);
}

TEST(SvgContext, WritesAStandaloneDocumentWithOneElementPerCall) {
  SvgContext svg;
  svg.MoveTo(1, 2);
  svg.LineTo(30, 2);
  EXPECT_EQ(svg.SelectObject(CreatePen(2, kBlue)), kDefaultPen);
  // Changing the pen must keep the current point: this line starts at (30, 2), where the previous
  // one ended, but takes the new colour and width.
  svg.LineTo(30, 40);
  svg.SetPixel(5, 6, kRed);
  // Two characters make a box 2 * 7 = 14 wide, and the text's baseline lies 10 below the top, at
  // 18. Box and text share one line, so the label still counts as one element.
  svg.TextOut(7, 8, "12");
  EXPECT_EQ(svg.Document(64, 48),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"64\" "
            "height=\"48\" viewBox=\"0 0 64 48\" shape-rendering=\"crispEdges\">\n"
            "<rect width=\"64\" height=\"48\" fill=\"#ffffff\"/>\n"
            "<line x1=\"1\" y1=\"2\" x2=\"30\" y2=\"2\" stroke=\"#000000\" stroke-width=\"1\" "
            "transform=\"translate(0.5 0.5)\"/>\n"
            "<line x1=\"30\" y1=\"2\" x2=\"30\" y2=\"40\" stroke=\"#0000ff\" stroke-width=\"2\" "
            "stroke-linecap=\"round\"/>\n"
            "<rect x=\"5\" y=\"6\" width=\"1\" height=\"1\" fill=\"#ff0000\"/>\n"
            "<rect x=\"7\" y=\"8\" width=\"14\" height=\"13\" fill=\"#ffffff\"/>"
            "<text x=\"7\" y=\"18\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\" "
            "fill=\"#000000\">12</text>\n"
            "</svg>\n");
}

// The document taken from the context, room made beforehand or not, is the one it writes.
TEST(SvgContext, TakesTheDocumentItWrites) {
  struct Case {
    const char* name;
    bool grouped;
    std::size_t reserved;
  };
  const Case cases[] = {
      {"plain, no room made", false, 0},
      {"plain, room for fewer calls than made", false, 2},
      {"plain, room for many", false, 10000},
      {"grouped", true, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto draw = [&c](SvgContext& svg) {
      svg.Reserve(c.reserved);
      svg.MoveTo(1, 2);
      // These 40 lines alone exceed the reservation of 2, so that case has to grow past the room
      // made.
      for (int n = 0; n < 40; ++n) svg.LineTo(30 + n, 2 + 3 * n);
      svg.SelectObject(Pen{kBlue, 2, true});
      svg.LineTo(30, 40);
      svg.SetPixel(5, 6, kRed);
      svg.TextOut(7, 8, "12");
    };
    // Each context is drawn into and read once, so the comparison does not depend on what
    // TakeDocument leaves behind.
    SvgContext written(c.grouped), taken(c.grouped);
    draw(written);
    draw(taken);
    const std::string document = written.Document(64, 48);
    // Equality alone would also hold for two empty documents, so the written one is first shown to
    // have a header and the blue line.
    EXPECT_EQ(document.find("<?xml"), 0u);
    EXPECT_NE(document.find("stroke=\"#0000ff\""), std::string::npos);
    EXPECT_EQ(taken.TakeDocument(64, 48), document);
  }
}

TEST(SvgContext, EscapesLabelText) {
  SvgContext svg;
  svg.TextOut(0, 0, "a<b&\"c\">");
  const auto elements = Elements(svg.Document(10, 10));
  // Stops the test before elements[0] is read from an empty list.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_NE(elements[0].find(">a&lt;b&amp;&quot;c&quot;&gt;</text>"), std::string::npos)
      << elements[0];
}

class SvgOfSquare : public ::testing::Test {
 protected:
  void SetUp() override { MakeSquare(square); }
  // Each call uses a fresh context, so no elements or pen carry over between views. The list is
  // returned in drawing order.
  std::vector<std::string> Draw(const ViewChoice& view) {
    SvgContext svg;
    PaintChosenView(square, view, svg);
    return Elements(svg.Document(640, 480));
  }
  WireObject square;
};

// The square's four edges in face order, from vertex 1 round and back to it. The pen attributes
// are appended as given, so they must match the written order and spacing exactly.
std::vector<std::string> Outline(const std::string& pen) {
  return {"<line x1=\"320\" y1=\"240\" x2=\"233\" y2=\"290\" " + pen + "/>",
          "<line x1=\"233\" y1=\"290\" x2=\"320\" y2=\"340\" " + pen + "/>",
          "<line x1=\"320\" y1=\"340\" x2=\"406\" y2=\"290\" " + pen + "/>",
          "<line x1=\"406\" y1=\"290\" x2=\"320\" y2=\"240\" " + pen + "/>"};
}

const std::string kThinBlack =
    "stroke=\"#000000\" stroke-width=\"1\" transform=\"translate(0.5 0.5)\"";

TEST_F(SvgOfSquare, EachViewDrawsTheProjectedOutlineWithItsPen) {
  struct Case {
    ViewChoice view;
    std::string pen;
  };
  const std::vector<Case> cases = {
      {{ViewKind::Main, 0}, kThinBlack},
      {{ViewKind::Face, 2}, kThinBlack},  // no face 2: nothing highlighted
      {{ViewKind::Face, 1}, "stroke=\"#0000ff\" stroke-width=\"2\" stroke-linecap=\"round\""},
      {{ViewKind::Rotation, 0}, "stroke=\"#ff0000\" stroke-width=\"2\" stroke-linecap=\"round\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.view.kind) * 100 + c.view.face);
    EXPECT_EQ(Draw(c.view), Outline(c.pen));
  }
}

TEST_F(SvgOfSquare, VertexViewMarksAndNumbersEveryVertexAfterTheOutline) {
  // The order matters as well as the content: SVG paints later elements over earlier ones, so each
  // marker and label box must follow the whole outline to stay visible.
  std::vector<std::string> expected = Outline(kThinBlack);
  const int points[4][2] = {{320, 240}, {233, 290}, {320, 340}, {406, 290}};
  for (int i = 0; i < 4; ++i) {
    const std::string x = std::to_string(points[i][0]), y = std::to_string(points[i][1]);
    const std::string lx = std::to_string(points[i][0] + 5);
    const std::string ly = std::to_string(points[i][1] - 10);
    // The label's top is 10 above the vertex and its baseline 10 below that top, so the baseline
    // falls back on the vertex's own y: for vertex 1, 240 - 10 + 10 = 240.
    const std::string baseline = std::to_string(points[i][1]);
    expected.push_back("<rect x=\"" + x + "\" y=\"" + y +
                       "\" width=\"1\" height=\"1\" fill=\"#0000ff\"/>");
    expected.push_back("<rect x=\"" + lx + "\" y=\"" + ly +
                       "\" width=\"7\" height=\"13\" fill=\"#ffffff\"/><text x=\"" + lx +
                       "\" y=\"" + baseline +
                       "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\" "
                       "fill=\"#000000\">" +
                       std::to_string(i + 1) + "</text>");
  }
  EXPECT_EQ(Draw({ViewKind::Vertices, 0}), expected);
}

}  // namespace
