// The vector outputs given the pieces of a drawing with hidden lines judged: solid and dashed
// lines, ends told exactly or only as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <utility>
#include <regex>
#include <string>
#include <vector>

#include "output/dxf_context.h"
#include "output/pdf_context.h"
#include "output/svg_context.h"
#include "support/scratch_dir.h"
#include "tools/export/export_run.h"

namespace {

// A drawing as the views give it: a visible piece told exactly, a dashed piece of a wide blue
// pen told only as pixels, a dashed piece with one end told, and a vertex's pixel.
void DrawPieces(DeviceContext& dc, bool tell) {
  dc.SelectObject(CreatePen(1, kBlack));
  if (tell) dc.NextPointExact(10.256, 20.5);
  dc.MoveTo(10, 20);
  if (tell) dc.NextPointExact(30.004, 40.75);
  dc.LineTo(30, 40);
  dc.SelectObject(DashedPen(CreatePen(2, kBlue)));
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  dc.SelectObject(DashedPen(CreatePen(1, kBlack)));
  if (tell) dc.NextPointExact(-0.001, 5.25);
  dc.MoveTo(0, 5);
  dc.LineTo(7, 5);
  dc.SetPixel(4, 4, kBlue);
}

TEST(LineOutputs, GroupedSvgHoldsVisibleAndHiddenPiecesWithTwoDecimals) {
  SvgContext svg(true);
  DrawPieces(svg, true);
  EXPECT_EQ(svg.Document(64, 48),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"64\" "
            "height=\"48\" viewBox=\"0 0 64 48\" shape-rendering=\"crispEdges\">\n"
            "<rect width=\"64\" height=\"48\" fill=\"#ffffff\"/>\n"
            "<g id=\"hidden\" stroke-dasharray=\"4 3\">\n"
            // a pixel of an even pen at its corner, of an odd one at its centre
            "<line x1=\"1.00\" y1=\"2.00\" x2=\"3.00\" y2=\"4.00\" stroke=\"#0000ff\" "
            "stroke-width=\"2\"/>\n"
            "<line x1=\"0.00\" y1=\"5.25\" x2=\"7.50\" y2=\"5.50\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n"
            "</g>\n"
            "<g id=\"visible\">\n"
            "<line x1=\"10.26\" y1=\"20.50\" x2=\"30.00\" y2=\"40.75\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n"
            "</g>\n"
            "<rect x=\"4\" y=\"4\" width=\"1\" height=\"1\" fill=\"#0000ff\"/>\n"
            "</svg>\n");
}

TEST(LineOutputs, AGroupedSvgWithoutHiddenPiecesHasNoHiddenGroup) {
  SvgContext svg(true);
  svg.MoveTo(1, 1);
  svg.LineTo(2, 2);
  const std::string doc = svg.Document(8, 8);
  EXPECT_EQ(doc.find("id=\"hidden\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("<g id=\"visible\">\n<line x1=\"1.50\""), std::string::npos) << doc;
}

// The plain drawing is written as it always was: exact points change nothing, in any output
// that draws it at pixels.
TEST(LineOutputs, ThePlainDrawingIgnoresExactPoints) {
  {
    SvgContext told, untold;
    DrawPieces(told, true);
    DrawPieces(untold, false);
    EXPECT_EQ(told.Document(64, 48), untold.Document(64, 48));
  }
  {
    DxfContext told, untold;
    DrawPieces(told, true);
    DrawPieces(untold, false);
    EXPECT_EQ(told.Document(64, 48), untold.Document(64, 48));
  }
}

// "code value" lines of a DXF file, CR LF removed.
std::vector<std::string> DxfPairs(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    pairs.push_back(std::to_string(std::atoi(lines[i].c_str())) + " " + lines[i + 1]);
  return pairs;
}

// The pairs from the first ENTITIES to its ENDSEC.
std::vector<std::string> Entities(const std::vector<std::string>& pairs) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& pair : pairs) {
    if (pair == "2 ENTITIES") in = true;
    else if (in && pair == "0 ENDSEC") break;
    else if (in) out.push_back(pair);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& pairs) {
  std::string text;
  for (const std::string& pair : pairs) text += pair + "|";
  return text;
}

// An exact point that is no finite number, or far from its pixel (the projection wraps the
// coordinates of a far point around), is not a point of the picture: the pixel is drawn.
TEST(LineOutputs, AnExactPointOutsideItsPixelGivesWayToThePixel) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [x, y] : {std::pair{inf, 5.0}, {3.0, nan}, {65539.5, 5.5}}) {
    SvgContext svg(true);
    DxfForm form;
    form.pieces = true;
    DxfContext dxf(form);
    for (DeviceContext* dc : {static_cast<DeviceContext*>(&svg), static_cast<DeviceContext*>(&dxf)}) {
      dc->MoveTo(1, 1);
      dc->NextPointExact(x, y);
      dc->LineTo(3, 5);
    }
    const std::string doc = svg.Document(8, 8);
    EXPECT_NE(doc.find("x2=\"3.50\" y2=\"5.50\""), std::string::npos) << x << " " << y << doc;
    const std::vector<std::string> entities = Entities(DxfPairs(dxf.Document(8, 8)));
    ASSERT_EQ(entities.size(), 8u);
    EXPECT_EQ(entities[5], "11 3.0");
    EXPECT_EQ(entities[6], "21 3.0");
  }
}

TEST(LineOutputs, DxfPiecesGoToVisibleAndAHiddenLayerDrawnDashed) {
  DxfForm form;
  form.pieces = true;
  DxfContext dxf(form);
  DrawPieces(dxf, true);
  const std::vector<std::string> pairs = DxfPairs(dxf.Document(64, 48));
  EXPECT_EQ(Entities(pairs), (std::vector<std::string>{
                                 "0 LINE", "8 VISIBLE", "10 10.256", "20 27.5", "30 0.0",
                                 "11 30.004", "21 7.25", "31 0.0",
                                 // blue on the hidden layer, by the line's own colour
                                 "0 LINE", "8 HIDDEN", "62 5", "10 1.0", "20 46.0", "30 0.0",
                                 "11 3.0", "21 44.0", "31 0.0",
                                 "0 LINE", "8 HIDDEN", "10 -0.001", "20 42.75", "30 0.0",
                                 "11 7.0", "21 43.0", "31 0.0",
                                 "0 POINT", "8 BLUE", "10 4.0", "20 44.0", "30 0.0"}));
  const std::string all = Joined(pairs);
  // The dashed line type is defined, 4 drawn and 3 left out, and the hidden layer uses it.
  EXPECT_NE(all.find("0 LTYPE|2 DASHED|70 0|3 Dashed __ __ __|72 65|73 2|40 7.0|49 4.0|49 -3.0|"),
            std::string::npos) << all;
  EXPECT_NE(all.find("0 LAYER|2 HIDDEN|70 0|62 7|6 DASHED|"), std::string::npos) << all;
  EXPECT_NE(all.find("0 LAYER|2 VISIBLE|70 0|62 7|6 CONTINUOUS|"), std::string::npos) << all;
}

TEST(LineOutputs, DxfInTheObjectsUnitsHasItsOriginAtTheProjectionsAndYUp) {
  DxfForm form;
  form.modelUnits = true;
  form.originX = 5;
  form.originY = 10;
  DxfContext dxf(form);
  dxf.NextPointExact(5.125, 10);
  dxf.MoveTo(5, 10);
  dxf.NextPointExact(1.5, 0.25);
  dxf.LineTo(1, 0);
  dxf.LineTo(7, 12);  // an end not told: its pixel
  const std::vector<std::string> pairs = DxfPairs(dxf.Document(20, 30));
  EXPECT_EQ(Entities(pairs), (std::vector<std::string>{
                                 "0 LINE", "8 BLACK", "10 0.125", "20 0.0", "30 0.0",
                                 "11 -3.5", "21 9.75", "31 0.0",
                                 "0 LINE", "8 BLACK", "10 -3.5", "20 9.75", "30 0.0",
                                 "11 2.0", "21 -2.0", "31 0.0"}));
  const std::string all = Joined(pairs);
  EXPECT_NE(all.find("9 $EXTMIN|10 -5.0|20 -20.0|30 0.0|9 $EXTMAX|10 15.0|20 10.0|"),
            std::string::npos) << all;
  EXPECT_EQ(all.find("DASHED"), std::string::npos) << "no dashed line type without hidden lines";
}

// The byte offsets of a PDF's cross-reference table point at its objects.
void ExpectSoundPdf(const std::string& pdf) {
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  const std::size_t start = pdf.rfind("startxref\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(start + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  const std::regex entry("(\\d{10}) 00000 n ");
  int object = 1;
  for (auto it = std::sregex_iterator(pdf.begin() + xref, pdf.end(), entry);
       it != std::sregex_iterator(); ++it, ++object) {
    const std::size_t at = std::stoul((*it)[1]);
    EXPECT_EQ(pdf.compare(at, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"), 0)
        << "object " << object;
  }
  EXPECT_EQ(object, 6);  // catalogue, pages, page, drawing, font
  const std::smatch length = [&] {
    std::smatch m;
    std::regex_search(pdf, m, std::regex("/Length (\\d+) >>\nstream\n"));
    return m;
  }();
  ASSERT_FALSE(length.empty());
  const std::size_t body = static_cast<std::size_t>(length.position(0) + length.length(0));
  EXPECT_EQ(pdf.compare(body + std::stoul(length[1]), 9, "endstream"), 0);
}

TEST(LineOutputs, PdfDrawsEachPenAndLabelOnAPageOfTheCanvas) {
  PdfContext pdf;
  DrawPieces(pdf, true);
  pdf.SelectObject(CreatePen(2, kRed));
  pdf.MoveTo(0, 0);
  pdf.LineTo(9, 9);
  pdf.TextOut(7, 8, "12 (a)");
  const std::string doc = pdf.Document(64, 48);
  ExpectSoundPdf(doc);
  for (const char* part : {
           "/MediaBox [0 0 64 48]",
           "1 0 0 -1 0 48 cm\n",  // the drawing in the canvas's coordinates, y down
           "0 0 0 RG\n1 w\n0 J\n[] 0 d\n10.256 20.5 m\n30.004 40.75 l S\n",
           // a wide pen half a pixel below and right, where the window thickens it
           "0 0 1 RG\n2 w\n0 J\n[4 3] 0 d\n1.5 2.5 m\n3.5 4.5 l S\n",
           "0 0 0 RG\n1 w\n0 J\n[4 3] 0 d\n-0.001 5.25 m\n7.5 5.5 l S\n",
           "0 0 1 rg\n4 4 1 1 re f\n",
           "1 0 0 RG\n2 w\n1 J\n[] 0 d\n0.5 0.5 m\n9.5 9.5 l S\n",  // wide solid pens end round
           "1 g\n7 8 42 13 re f\n0 g\nBT /F1 11 Tf\n1 0 0 -1 7 18 Tm\n(12 \\(a\\)) Tj ET\n",
       })
    EXPECT_NE(doc.find(part), std::string::npos) << part;
}

// The cube from the exporter: its twelve edges once each, the three at the hidden corner in
// the hidden group, every end at the exact point of the picture (86.6 across, not 86).
TEST(LineOutputs, TheExportersGroupedSvgOfTheCubeHasItsHiddenEdgesAtExactPoints) {
  ScratchDir dir;
  const std::string out = dir / "cube.svg";
  const std::vector<std::string> args = {"--hidden", "dashed",
                                         std::string(VOXTREL_EXAMPLES) + "/cube.wox", out};
  const ExportOutcome outcome = RunExport(args, {});
  ASSERT_EQ(outcome.status, kExitOk) << outcome.err;
  const std::string svg = ReadBytes(out);
  const std::size_t hidden = svg.find("<g id=\"hidden\" stroke-dasharray=\"4 3\">\n");
  const std::size_t visible = svg.find("<g id=\"visible\">\n");
  ASSERT_NE(hidden, std::string::npos) << svg;
  ASSERT_NE(visible, std::string::npos) << svg;
  const auto lines = [&](std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t at = svg.find("<line", from); at < to; at = svg.find("<line", at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(lines(hidden, visible), 3);
  EXPECT_EQ(lines(visible, svg.size()), 9);
  EXPECT_NE(svg.find("<line x1=\"320.00\" y1=\"240.00\" x2=\"233.40\" y2=\"290.00\""),
            std::string::npos) << svg;
}

}  // namespace
