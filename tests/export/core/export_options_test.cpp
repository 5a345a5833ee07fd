/*
 * Runs argument lists through ParseExportArgs and checks the ParsedArgs that comes back: its
 * status, the options that go with Run, and the problem text that goes with Usage. Tables of
 * accepted and refused command lines do the bulk of the work, and the refusal texts are compared
 * word for word. Where a table checks the output name, it takes the last argument of the row as
 * the expected value, so OUTPUT has to stay last in accepted rows.
 */
#include "tools/export/export_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interchange/assimp/mesh_formats.h"

namespace {

// Taking the vector by value lets a test pass a plain braced list, and keeps the strings alive
// until the parser returns.
ParsedArgs Parse(std::vector<std::string> args) { return ParseExportArgs(args); }

// One accepted command line with the options it must give. Rows list the defaults too, so an
// option that leaks into another field is caught.
struct Accepted {
  std::vector<std::string> args;
  ViewKind view;
  // Stays 0 unless the view is a face; accepted face numbers start at 1.
  int face;
  std::string rotate;
  bool fit;
  OutputKind kind;
};

// The rows cover options before and between the file names, values given as the next argument or
// after an equals sign, and an extension in capitals. After "--" a leading dash is part of a name,
// so "-in.wox" is the input. In "dir.d/o.wox" the dot in the directory does not count and the
// output is still a .wox. Face 32767 is the highest number taken; the refusal table has 32768.
TEST(ExportOptions, AcceptsTheDocumentedForms) {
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
      {{"--view=vertices", "in.wox", "o.svg"}, ViewKind::Vertices, 0, "", false, OutputKind::Svg},
      {{"--view=face:7", "--rotate=zy", "in.wox", "o.dxf"}, ViewKind::Face, 7, "zy", false,
       OutputKind::Dxf},
  };
  for (const Accepted& c : cases) {
    const ParsedArgs parsed = Parse(c.args);
    SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
    // A refused parse has no options worth comparing, so the test stops here and shows the
    // parser's own explanation.
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << parsed.problem;
    EXPECT_EQ(parsed.options.view.kind, c.view);
    EXPECT_EQ(parsed.options.view.face, c.face);
    EXPECT_EQ(parsed.options.rotate, c.rotate);
    EXPECT_EQ(parsed.options.fit, c.fit);
    EXPECT_EQ(parsed.options.kind, c.kind);
    EXPECT_EQ(parsed.options.output, c.args.back());
  }
}

// Without --up the option stays empty instead of holding a default axis, so later code can tell
// "not given" from an axis that was asked for. Both ways of giving the value must lead to the same
// enum.
TEST(ExportOptions, TakesTheInputsUpAxis) {
  const std::vector<std::pair<std::vector<std::string>, std::optional<UpAxis>>> cases = {
      {{"in.gltf", "out.wox"}, std::nullopt},
      {{"--up", "z", "in.gltf", "out.wox"}, UpAxis::Z},
      {{"--up=y", "in.stl", "out.wox"}, UpAxis::Y},
  };
  for (const auto& [args, up] : cases) {
    const ParsedArgs parsed = Parse(args);
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << parsed.problem;
    EXPECT_EQ(parsed.options.up, up);
  }
}

// Only the status and the presence of a problem text are checked here; the exact words belong to
// the next test. Names without a usable extension are refused: "out.svg.d/plain" has its dot in
// the directory, and ".svg" is an extension with no name before it. Face numbers are bare digits
// from 1 to 32767, so a sign, a trailing letter or a value too big for an int all fail. Repeating
// an option is an error even when both values agree, as with --view main twice.
TEST(ExportOptions, RefusesAnythingElse) {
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
    std::string line;
    // Brackets keep empty arguments and embedded spaces visible: an empty --rotate value shows as
    // [--rotate][][in.wox][out.svg].
    for (const auto& a : args) line += "[" + a + "]";
    EXPECT_EQ(parsed.status, ParsedArgs::Status::Usage) << line;
    EXPECT_FALSE(parsed.problem.empty()) << line;
  }
}

// Each refusal says what is wrong, in the same words whichever form the option took.
TEST(ExportOptions, EachRefusalSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  // An option that needs a value takes the next argument whatever it looks like, so "--view --fit"
  // complains of the view "--fit" and not of a missing value. A lone "-" means standard output
  // even after "--", while "./-" is a file name that lacks an extension. When --format and the
  // name disagree the format decides: "part.stl" made as obj still refuses --binary. The list of
  // extensions comes from OutputExtensions(), so a new format does not break these rows.
  const std::vector<Case> cases = {
      {{}, "INPUT and OUTPUT are needed"},
      {{"in.wox", "a.svg", "b.svg"}, "unexpected argument \"b.svg\""},
      {{"in.wox", "out.jpg"},
       "OUTPUT must end in one of " + OutputExtensions()},
      {{"--frob", "in.wox", "out.svg"}, "unknown option \"--frob\""},
      {{"--frob=1", "in.wox", "out.svg"}, "unknown option \"--frob=1\""},
      {{"-x", "in.wox", "out.svg"}, "unknown option \"-x\""},
      {{"in.wox", "out.svg", "--view"}, "--view needs a value"},
      {{"in.wox", "out.svg", "--scale"}, "--scale needs a value"},
      {{"in.wox", "out.png", "--thumbnail"}, "--thumbnail needs a value"},
      {{"--view", "side", "in.wox", "out.svg"}, "unknown view \"side\""},
      {{"--view=side", "in.wox", "out.svg"}, "unknown view \"side\""},
      {{"--view=", "in.wox", "out.svg"}, "unknown view \"\""},
      {{"--view", "--fit", "in.wox", "out.svg"}, "unknown view \"--fit\""},
      {{"--view", "main", "--view=main", "in.wox", "out.svg"}, "--view given twice"},
      {{"--rotate", "xw", "in.wox", "out.svg"},
       "rotation steps must be letters x, y and z, not \"xw\""},
      {{"--rotate=x", "--rotate", "y", "in.wox", "out.svg"}, "--rotate given twice"},
      {{"--fit", "--fit", "in.wox", "out.svg"}, "--fit given twice"},
      {{"--fit=yes", "in.wox", "out.svg"}, "--fit takes no value"},
      {{"--center", "--center", "in.stl", "out.wox"}, "--center given twice"},
      {{"--triangles", "--triangles", "in.stl", "out.wox"}, "--triangles given twice"},
      {{"--simplify", "--simplify", "in.stl", "out.wox"}, "--simplify given twice"},
      {{"--binary", "--binary", "in.wox", "out.stl"}, "--binary given twice"},
      {{"--binary", "in.wox", "out.obj"}, "--binary is for .stl only"},
      {{"--scale", "fits", "in.stl", "out.wox"},
       "scale must be a number above 0 or fit, not \"fits\""},
      {{"--scale=0", "in.stl", "out.wox"}, "scale must be a number above 0 or fit, not \"0\""},
      {{"--scale", "fit", "--scale", "2", "in.stl", "out.wox"}, "--scale given twice"},
      {{"--up", "x", "in.gltf", "out.wox"}, "up axis must be z or y, not \"x\""},
      {{"--up=Y", "in.gltf", "out.wox"}, "up axis must be z or y, not \"Y\""},
      {{"--up", "y", "--up=z", "in.gltf", "out.wox"}, "--up given twice"},
      {{"in.gltf", "out.wox", "--up"}, "--up needs a value"},
      {{"--thumbnail", "0", "in.wox", "out.png"}, "thumbnail size must be 1 to 4096, not \"0\""},
      {{"--thumbnail=8", "--thumbnail", "8", "in.wox", "out.png"}, "--thumbnail given twice"},
      {{"--thumbnail", "8", "--view", "main", "in.wox", "out.png"},
       "--thumbnail takes no --view, --rotate or --fit"},
      {{"in.wox", "-"}, "OUTPUT - needs --format EXT"},
      {{"in.wox", "--", "-"}, "OUTPUT - needs --format EXT"},
      {{"in.wox", "./-"}, "OUTPUT must end in one of " + OutputExtensions()},
      {{"--format", "jpg", "in.wox", "-"},
       "format must be one of " + OutputExtensions() + ", not \"jpg\""},
      {{"--format=a/b.svg", "in.wox", "-"},
       "format must be one of " + OutputExtensions() + ", not \"a/b.svg\""},
      {{"--format", "", "in.wox", "-"}, "format must be one of " + OutputExtensions() + ", not \"\""},
      {{"--format", "svg", "--format=svg", "in.wox", "-"}, "--format given twice"},
      {{"--format", "obj", "in.wox", "-"}, "a 3D format cannot be written to standard output"},
      {{"--format", "obj", "--binary", "in.wox", "part.stl"}, "--binary is for .stl only"},
      {{"--format", "svg", "--thumbnail", "8", "in.wox", "-"}, "--thumbnail writes .png only"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "]";
    const ParsedArgs parsed = Parse(c.args);
    EXPECT_EQ(parsed.status, ParsedArgs::Status::Usage) << line;
    EXPECT_EQ(parsed.problem, c.problem) << line;
  }
}

// The value "fit" of --scale is stored as a flag in the placement. The first parse shows that all
// three flags are off when not asked for, so the checks after the second one prove that the
// arguments set them.
TEST(ExportOptions, ImportFlagsAndTheFittedScale) {
  const ParsedArgs plain = Parse({"in.stl", "out.wox"});
  EXPECT_FALSE(plain.options.triangles || plain.options.simplify || plain.options.placement.fit);
  const ParsedArgs all =
      Parse({"--triangles", "--simplify", "--scale", "fit", "in.stl", "out.wox"});
  ASSERT_EQ(all.status, ParsedArgs::Status::Run) << all.problem;
  EXPECT_TRUE(all.options.triangles);
  EXPECT_TRUE(all.options.simplify);
  EXPECT_TRUE(all.options.placement.fit);
}

// The size runs from 1 to 4096 with both ends taken, and 0 and 4097 are the nearest refused
// values. A thumbnail is a PNG whatever the output is called, so "tmp-file" needs no extension and
// "out.svg" does not become an SVG. It fixes its own view, which is why --view, --rotate and --fit
// are refused beside it, even --view main, which names the view it would have anyway.
TEST(ExportOptions, ThumbnailTakesASizeAndAnyOutputName) {
  struct Case {
    std::vector<std::string> args;
    int size;  // 0: refused
  };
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
    // Size 0 can mark a refusal because it is itself outside the accepted range. The options are
    // not looked at for such a row.
    if (c.size == 0) {
      EXPECT_EQ(parsed.status, ParsedArgs::Status::Usage) << line;
      EXPECT_FALSE(parsed.problem.empty()) << line;
      continue;
    }
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << line << parsed.problem;
    EXPECT_EQ(parsed.options.thumbnail, c.size) << line;
    EXPECT_EQ(parsed.options.kind, OutputKind::Png) << line;
    EXPECT_EQ(parsed.options.view.kind, ViewKind::Main) << line;
    EXPECT_EQ(parsed.options.output, c.args.back()) << line;
  }
}

// --format names what the output is made as, whatever its name; OUTPUT "-" is standard output.
TEST(ExportOptions, FormatNamesTheOutputAndADashIsStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    OutputKind kind;
    bool standardOutput;
    std::string_view mesh;  // the 3D format's extension, if any
  };
  const std::vector<Case> cases = {
      {{"--format", "png", "in.wox", "-"}, OutputKind::Png, true, ""},
      {{"--format=.SVG", "in.wox", "-"}, OutputKind::Svg, true, ""},
      {{"in.wox", "--format", "wox", "-"}, OutputKind::Wox, true, ""},
      {{"--format", "dxf", "in.wox", "drawing.txt"}, OutputKind::Dxf, false, ""},
      {{"--format", "svg", "in.wox", "out.png"}, OutputKind::Svg, false, ""},
      {{"--format", "stl", "--binary", "in.wox", "part"}, OutputKind::Mesh, false, "stlb"},
      {{"--format", "glb", "in.wox", "part.obj"}, OutputKind::Mesh, false, "glb"},
      {{"--thumbnail", "64", "in.wox", "-"}, OutputKind::Png, true, ""},
      {{"--thumbnail", "64", "--format", "png", "in.wox", "-"}, OutputKind::Png, true, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "]";
    const ParsedArgs parsed = Parse(c.args);
    ASSERT_EQ(parsed.status, ParsedArgs::Status::Run) << line << parsed.problem;
    EXPECT_EQ(parsed.options.kind, c.kind) << line;
    EXPECT_EQ(parsed.options.standardOutput, c.standardOutput) << line;
    // For standard output the name stays "-"; the flag above is what tells it from a file.
    EXPECT_EQ(parsed.options.output, c.args.back()) << line;
    // The mesh pointer is set for 3D formats and null for the others, and null is compared as an
    // empty extension.
    EXPECT_EQ(parsed.options.mesh ? parsed.options.mesh->extension : std::string_view(), c.mesh)
        << line;
  }
}

// Arguments are read from left to right and the first decisive one ends the reading. An unknown
// option after --help is therefore never reached, while one before it is a usage error. Neither
// needs INPUT and OUTPUT, and --version still wins when both have been given. After "--" it is no
// option any more: "--version" is then the input's name and the run goes ahead.
TEST(ExportOptions, HelpAndVersionWinOverEverythingAfterThem) {
  EXPECT_EQ(Parse({"--help"}).status, ParsedArgs::Status::Help);
  EXPECT_EQ(Parse({"-h", "--frob"}).status, ParsedArgs::Status::Help);
  EXPECT_EQ(Parse({"--frob", "--help"}).status, ParsedArgs::Status::Usage);
  EXPECT_EQ(Parse({"--version", "--frob"}).status, ParsedArgs::Status::Version);
  EXPECT_EQ(Parse({"in.wox", "out.svg", "--version"}).status, ParsedArgs::Status::Version);
  EXPECT_EQ(Parse({"--", "--version", "out.svg"}).status, ParsedArgs::Status::Run);
  // VOXTREL_VERSION has to be a string literal, because it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(VersionText(), "voxtrel-export " VOXTREL_VERSION "\n");
  // The usage line carries no line break of its own, unlike the version text.
  EXPECT_EQ(UsageLine().find('\n'), std::string_view::npos);
}

}  // namespace
