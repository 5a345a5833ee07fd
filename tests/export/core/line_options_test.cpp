// The exporter's options of how lines are drawn and of the DXF's units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/export/export_options.h"

namespace {

// Joins the arguments in brackets for failure messages, so an empty value still shows as [].
std::string Line(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) line += "[" + a + "]";
  return line;
}

// An option changes its own field of the style and leaves the rest at the defaults, so the
// expected styles also pin those: hidden lines shown, all edges drawn, a crease of 30 degrees.
TEST(LineOptions, HiddenEdgesCreaseAndUnitsAreReadInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    // Written in the rows as hidden lines, then whether only sharp edges are drawn, then the
    // crease angle in degrees.
    LineStyle lines;
    bool modelUnits;
    OutputKind kind;
  };
  const LineStyle plain;
  // A crease alone does not switch to sharp edges: "--crease 0" gives {Shown, false, 0}. A
  // thumbnail starts from kThumbnailLines instead of the plain style, and options replace parts of
  // it: with --hidden dashed it keeps sharp edges and 30 degrees, and with --edges all and
  // --crease 5 it keeps its hidden lines removed.
  const std::vector<Case> cases = {
      {{"in.wox", "out.svg"}, plain, false, OutputKind::Svg},
      {{"in.wox", "out.pdf"}, plain, false, OutputKind::Pdf},
      {{"in.wox", "OUT.PDF"}, plain, false, OutputKind::Pdf},
      {{"--hidden", "shown", "in.wox", "o.svg"}, plain, false, OutputKind::Svg},
      {{"--hidden", "dashed", "in.wox", "o.pdf"}, {HiddenLines::Dashed, false, 30}, false,
       OutputKind::Pdf},
      {{"--hidden", "removed", "--edges", "sharp", "in.wox", "o.png"},
       {HiddenLines::Removed, true, 30}, false, OutputKind::Png},
      {{"--edges", "all", "in.wox", "o.svg"}, plain, false, OutputKind::Svg},
      {{"--crease", "12.5", "--edges", "sharp", "in.wox", "o.svg"},
       {HiddenLines::Shown, true, 12.5}, false, OutputKind::Svg},
      {{"--crease", "0", "in.wox", "o.svg"}, {HiddenLines::Shown, false, 0}, false,
       OutputKind::Svg},
      {{"--crease", "180", "in.wox", "o.svg"}, {HiddenLines::Shown, false, 180}, false,
       OutputKind::Svg},
      // the view named after the style keeps it
      {{"--hidden", "dashed", "--view", "face:2", "in.wox", "o.dxf"},
       {HiddenLines::Dashed, false, 30}, false, OutputKind::Dxf},
      {{"--units", "model", "in.wox", "o.dxf"}, plain, true, OutputKind::Dxf},
      {{"--units", "pixels", "in.wox", "o.dxf"}, plain, false, OutputKind::Dxf},
      // a thumbnail shows the part's outline unless asked otherwise
      {{"--thumbnail", "64", "in.wox", "t"}, kThumbnailLines, false, OutputKind::Png},
      {{"--thumbnail", "64", "--hidden", "dashed", "in.wox", "t"},
       {HiddenLines::Dashed, true, 30}, false, OutputKind::Png},
      {{"--thumbnail", "64", "--edges", "all", "--crease", "5", "in.wox", "t"},
       {HiddenLines::Removed, false, 5}, false, OutputKind::Png},
  };
  for (const Case& c : cases) {
    const ParsedArgs parsed = ParseExportArgs(c.args);
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << Line(c.args) << parsed.problem;
    EXPECT_EQ(parsed.options.view.lines, c.lines) << Line(c.args);
    EXPECT_EQ(parsed.options.modelUnits, c.modelUnits) << Line(c.args);
    EXPECT_EQ(parsed.options.kind, c.kind) << Line(c.args);
  }
  // The table has no column for the face, so this parse checks that --view keeps its number when a
  // line style came before it.
  const ParsedArgs face = ParseExportArgs(std::vector<std::string>{
      "--hidden", "dashed", "--view", "face:2", "in.wox", "o.dxf"});
  EXPECT_EQ(face.options.view.face, 2);
}

// The crease takes both 0 and 180, so -1 and 180.5 lie just outside. "nan" needs its own row
// because it compares false with both limits and would slip through a test for being below 0 or
// above 180. "30deg" shows that the whole text must be a number. Units belong to .dxf, but with a
// thumbnail the complaint is about the thumbnail, although its output is no .dxf either.
TEST(LineOptions, RefusesWhatTheyDoNotTake) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {{"--hidden", "dotted", "in.wox", "o.svg"},
       "hidden lines must be shown, dashed or removed, not \"dotted\""},
      {{"--hidden", "removed", "--hidden", "removed", "in.wox", "o.svg"}, "--hidden given twice"},
      {{"in.wox", "o.svg", "--hidden"}, "--hidden needs a value"},
      {{"--edges", "smooth", "in.wox", "o.svg"}, "edges must be all or sharp, not \"smooth\""},
      {{"--edges", "all", "--edges", "all", "in.wox", "o.svg"}, "--edges given twice"},
      {{"--crease", "-1", "in.wox", "o.svg"}, "crease must be 0 to 180 degrees, not \"-1\""},
      {{"--crease", "180.5", "in.wox", "o.svg"}, "crease must be 0 to 180 degrees, not \"180.5\""},
      {{"--crease", "nan", "in.wox", "o.svg"}, "crease must be 0 to 180 degrees, not \"nan\""},
      {{"--crease", "30deg", "in.wox", "o.svg"}, "crease must be 0 to 180 degrees, not \"30deg\""},
      {{"--crease", "", "in.wox", "o.svg"}, "crease must be 0 to 180 degrees, not \"\""},
      {{"--units", "mm", "in.wox", "o.dxf"}, "units must be pixels or model, not \"mm\""},
      {{"--units", "model", "in.wox", "o.svg"}, "--units is for .dxf only"},
      {{"--units", "model", "--units", "model", "in.wox", "o.dxf"}, "--units given twice"},
      {{"--thumbnail", "8", "--units", "model", "in.wox", "o.png"}, "--thumbnail takes no --units"},
  };
  for (const Case& c : cases) {
    const ParsedArgs parsed = ParseExportArgs(c.args);
    EXPECT_EQ(parsed.status, ParsedArgs::Status::Usage) << Line(c.args);
    EXPECT_EQ(parsed.problem, c.problem) << Line(c.args);
  }
}

}  // namespace
