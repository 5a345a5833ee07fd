/*
 * Draws on a DxfContext and checks the text that Document returns. Parse splits the text into code
 * and value pairs, Section cuts one section out of them, and LayerNames reads the layer names from
 * the TABLES section, so whole groups are compared instead of loose text. The height given to
 * Document is what turns y over, so the expected y values depend on it.
 */
#include "output/dxf_context.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// The (code, value) pairs of a DXF file; every line must end with CR LF.
Groups Parse(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    // Without this break, npos + 2 would wrap round to 1 and the loop would never end.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // A code without its value makes the count odd; the loop below then leaves that last line out.
  EXPECT_EQ(lines.size() % 2, 0u);
  Groups groups;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  return groups;
}

// The groups between "2 NAME" of a section and its ENDSEC.
Groups Section(const Groups& all, const std::string& name) {
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i] == std::pair<int, std::string>{0, "SECTION"} && all[i + 1].second == name) {
      Groups body;
      for (std::size_t j = i + 2; j < all.size() && all[j].second != "ENDSEC"; ++j)
        body.push_back(all[j]);
      return body;
    }
  }
  ADD_FAILURE() << "no section " << name;
  return {};
}

std::vector<std::string> LayerNames(const Groups& tables) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i + 1 < tables.size(); ++i)
    if (tables[i] == std::pair<int, std::string>{0, "LAYER"}) names.push_back(tables[i + 1].second);
  return names;
}

TEST(DxfContext, WritesSegmentsPointsAndLabelsWithTheYAxisUp) {
  DxfContext dxf;
  dxf.MoveTo(10, 20);
  dxf.LineTo(30, 40);
  // A new pen keeps the current position, so the next line starts at 30, 40, where the last one
  // ended.
  dxf.SelectObject(CreatePen(2, kRed));
  dxf.LineTo(50, 40);
  dxf.SetPixel(5, 6, kBlue);
  dxf.TextOut(7, 8, "12");
  const Groups all = Parse(dxf.Document(100, 50));
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), (std::pair<int, std::string>{0, "EOF"}));

  const Groups entities = Section(all, "ENTITIES");
  // With a height of 50, y becomes 50 - y: 20 gives 30.0, the pixel at 6 gives 44.0, and the
  // baseline at 18 gives 32.0.
  const Groups expected = {
      {0, "LINE"},  {8, "BLACK"}, {10, "10.0"}, {20, "30.0"}, {30, "0.0"},
      {11, "30.0"}, {21, "10.0"}, {31, "0.0"},
      {0, "LINE"},  {8, "RED"},   {10, "30.0"}, {20, "10.0"}, {30, "0.0"},
      {11, "50.0"}, {21, "10.0"}, {31, "0.0"},
      {0, "POINT"}, {8, "BLUE"},  {10, "5.0"},  {20, "44.0"}, {30, "0.0"},
      // the baseline, 10 below the label's top at 8
      {0, "TEXT"},  {8, "LABELS"}, {10, "7.0"}, {20, "32.0"}, {30, "0.0"},
      {40, "8.0"},  {1, "12"},
  };
  EXPECT_EQ(entities, expected);

  const Groups header = Section(all, "HEADER");
  ASSERT_GE(header.size(), 2u);
  EXPECT_EQ(header[0], (std::pair<int, std::string>{9, "$ACADVER"}));
  EXPECT_EQ(header[1], (std::pair<int, std::string>{1, "AC1009"}));

  // Layer 0 heads the table although nothing was drawn on it.
  EXPECT_EQ(LayerNames(Section(all, "TABLES")),
            (std::vector<std::string>{"0", "BLACK", "RED", "BLUE", "LABELS"}));
}

TEST(DxfContext, NamesOneLayerPerPenColour) {
  EXPECT_EQ(DxfLayerName(kBlack), "BLACK");
  EXPECT_EQ(DxfLayerName(kBlue), "BLUE");
  EXPECT_EQ(DxfLayerName(kRed), "RED");
  // A colour without a name of its own gets two upper-case hex digits per channel, so 1 becomes
  // 01.
  EXPECT_EQ(DxfLayerName(Rgb{1, 0xab, 0xff}), "RGB_01ABFF");

  DxfContext dxf;
  dxf.LineTo(1, 1);
  dxf.SelectObject(CreatePen(2, kBlack));  // another width, the same colour
  dxf.LineTo(2, 2);
  EXPECT_EQ(LayerNames(Section(Parse(dxf.Document(10, 10)), "TABLES")),
            (std::vector<std::string>{"0", "BLACK"}));
}

}  // namespace
