/*
 * Runs ParseExportArgs over command lines and checks what it makes of them. Accepted lines must
 * give status Run and the expected options; refused ones must give status Usage and a problem
 * text. The tables also fix the limits of the numbers, the options that exclude one another and
 * the order in which arguments are read.
 */
#include "tools/export/export_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives a braced list of literals a vector to live in during the call.
ParsedArgs Parse(std::vector<std::string> args) { return ParseExportArgs(args); }

// One accepted command line and the options it must give. Face 0 means that no face was chosen.
// The output path has to be the last argument, because the test compares options.output with
// args.back().
struct Accepted {
  std::vector<std::string> args;
  ViewKind view;
  int face;
  std::string rotate;
  bool fit;
  OutputKind kind;
};

TEST(ExportOptions, AcceptsTheDocumentedForms) {
  // The output's extension picks the kind, in either case of letters: OUT.SVG is Svg. Options may
  // stand between the two paths, and after "--" an argument such as "-in.wox" is a path.
  const std::vector<Accepted> cases = {
      {{"in.wox", "out.svg"}, ViewKind::Main, 0, "", false, OutputKind::Svg},
      {{"in.wox", "out.png"}, ViewKind::Main, 0, "", false, OutputKind::Png},
      {{"in.wox", "out.dxf"}, ViewKind::Main, 0, "", false, OutputKind::Dxf},
      {{"in.wox", "copy.wox"}, ViewKind::Main, 0, "", false, OutputKind::Wox},
      {{"in.wox", "OUT.SVG"}, ViewKind::Main, 0, "", false, OutputKind::Svg},
      {{"--view", "vertices", "in.wox", "o.svg"}, ViewKind::Vertices, 0, "", false,
       OutputKind::Svg},
      {{"--view", "rotation", "--fit", "in.wox", "o.png"}, ViewKind::Rotation, 0, "", true,
       OutputKind::Png},
      {{"--view", "face:3", "in.wox", "o.svg"}, ViewKind::Face, 3, "", false, OutputKind::Svg},
      {{"--view", "face:32767", "in.wox", "o.svg"}, ViewKind::Face, 32767, "", false,
       OutputKind::Svg},
      {{"in.wox", "--rotate", "xyzzx", "o.dxf"}, ViewKind::Main, 0, "xyzzx", false,
       OutputKind::Dxf},
      {{"--", "-in.wox", "o.svg"}, ViewKind::Main, 0, "", false, OutputKind::Svg},
      {{"in.wox", "dir.d/o.wox"}, ViewKind::Main, 0, "", false, OutputKind::Wox},
  };
  for (const Accepted& c : cases) {
    const ParsedArgs parsed = Parse(c.args);
    SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
    // ASSERT leaves the test at the first refused row and prints the parser's reason; the options
    // are compared only after a successful parse.
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << parsed.problem;
    EXPECT_EQ(parsed.options.view.kind, c.view);
    EXPECT_EQ(parsed.options.view.face, c.face);
    EXPECT_EQ(parsed.options.rotate, c.rotate);
    EXPECT_EQ(parsed.options.fit, c.fit);
    EXPECT_EQ(parsed.options.kind, c.kind);
    EXPECT_EQ(parsed.options.output, c.args.back());
  }
}

TEST(ExportOptions, RefusesAnythingElse) {
  // Only the last part of the path can supply an extension, so "out.svg.d/plain" has none, and a
  // bare ".svg" does not count as one. A face is plain digits from 1 to 32767, without sign or
  // trailing letters. An option given twice is refused even when both values agree.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"in.wox"},
      {"in.wox", "out.svg", "extra.svg"},
      {"in.wox", "out.jpg"},
      {"in.wox", "out"},
      {"in.wox", "out.svg.d/plain"},
      {"in.wox", ".svg"},
      {"--frob", "in.wox", "out.svg"},
      {"--view", "in.wox", "out.svg"},        // "in.wox" is no view
      {"in.wox", "out.svg", "--view"},        // value missing
      {"--view", "side", "in.wox", "out.svg"},
      {"--view", "face:", "in.wox", "out.svg"},
      {"--view", "face:0", "in.wox", "out.svg"},
      {"--view", "face:-1", "in.wox", "out.svg"},
      {"--view", "face:+2", "in.wox", "out.svg"},
      {"--view", "face:2x", "in.wox", "out.svg"},
      {"--view", "face:32768", "in.wox", "out.svg"},
      {"--view", "face:99999999999", "in.wox", "out.svg"},
      {"--view", "Main", "in.wox", "out.svg"},
      {"--rotate", "", "in.wox", "out.svg"},
      {"--rotate", "xX", "in.wox", "out.svg"},
      {"--rotate", "x y", "in.wox", "out.svg"},
      {"--rotate", "xw", "in.wox", "out.svg"},
      {"--rotate", "x", "--rotate", "y", "in.wox", "out.svg"},
      {"--view", "main", "--view", "main", "in.wox", "out.svg"},
      {"--fit", "--fit", "in.wox", "out.svg"},
      {"--scale", "fits", "in.stl", "out.wox"},
      {"--scale", "fit", "--scale", "2", "in.stl", "out.wox"},
      {"--triangles", "--triangles", "in.stl", "out.wox"},
      {"--simplify", "--simplify", "in.stl", "out.wox"},
  };
  for (const auto& args : cases) {
    const ParsedArgs parsed = Parse(args);
    // The brackets show where each argument begins and ends, so an empty one or one with a blank,
    // like "x y", can be told apart in the failure message.
    std::string line;
    for (const auto& a : args) line += "[" + a + "]";
    EXPECT_EQ(parsed.status, ParsedArgs::Status::Usage) << line;
    EXPECT_FALSE(parsed.problem.empty()) << line;
  }
}

TEST(ExportOptions, ImportFlagsAndTheFittedScale) {
  const ParsedArgs plain = Parse({"in.stl", "out.wox"});
  EXPECT_FALSE(plain.options.triangles || plain.options.simplify || plain.options.placement.fit);
  // The value "fit" of --scale sets placement.fit, a different field from options.fit, which --fit
  // sets.
  const ParsedArgs all =
      Parse({"--triangles", "--simplify", "--scale", "fit", "in.stl", "out.wox"});
  ASSERT_EQ(all.status, ParsedArgs::Status::Run) << all.problem;
  EXPECT_TRUE(all.options.triangles);
  EXPECT_TRUE(all.options.simplify);
  EXPECT_TRUE(all.options.placement.fit);
}

TEST(ExportOptions, ThumbnailTakesASizeAndAnyOutputName) {
  struct Case {
    std::vector<std::string> args;
    // Zero can serve as the mark for refusal because a size of 0 is itself refused.
    int size;  // 0: refused
  };
  // Sizes 1 and 4096 are the inclusive ends of the range. A thumbnail cannot be combined with
  // --view, --rotate or --fit, not even with "--view main", which names the view it draws anyway.
  const std::vector<Case> cases = {
      {{"--thumbnail", "128", "in.wox", "out.png"}, 128},
      {{"--thumbnail", "1", "in.wox", "tmp-file"}, 1},  // file managers pass temporary names
      {{"in.wox", "--thumbnail", "4096", "out.svg"}, 4096},
      {{"--thumbnail", "0", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "4097", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "+8", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "12px", "in.wox", "out.png"}, 0},
      {{"in.wox", "out.png", "--thumbnail"}, 0},
      {{"--thumbnail", "8", "--thumbnail", "8", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "8", "--view", "main", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "8", "--rotate", "x", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "8", "--fit", "in.wox", "out.png"}, 0},
      {{"--thumbnail", "8", "in.wox"}, 0},
  };
  for (const Case& c : cases) {
    const ParsedArgs parsed = Parse(c.args);
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "]";
    if (c.size == 0) {
      EXPECT_EQ(parsed.status, ParsedArgs::Status::Usage) << line;
      EXPECT_FALSE(parsed.problem.empty()) << line;
      continue;
    }
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << line << parsed.problem;
    EXPECT_EQ(parsed.options.thumbnail, c.size) << line;
    // The kind is Png even for "out.svg" and "tmp-file": with --thumbnail the output's extension
    // no longer decides.
    EXPECT_EQ(parsed.options.kind, OutputKind::Png) << line;
    EXPECT_EQ(parsed.options.view.kind, ViewKind::Main) << line;
    EXPECT_EQ(parsed.options.output, c.args.back()) << line;
  }
}

// Arguments are read from left to right and the first decisive one ends the parse: "-h" is met
// before "--frob" can be refused, while in the opposite order "--frob" is refused first.
TEST(ExportOptions, HelpWinsOverEverythingAfterIt) {
  EXPECT_EQ(Parse({"--help"}).status, ParsedArgs::Status::Help);
  EXPECT_EQ(Parse({"-h", "--frob"}).status, ParsedArgs::Status::Help);
  EXPECT_EQ(Parse({"--frob", "--help"}).status, ParsedArgs::Status::Usage);
  EXPECT_EQ(UsageLine().find('\n'), std::string_view::npos);
}

}  // namespace
