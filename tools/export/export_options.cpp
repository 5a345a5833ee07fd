/*
 * Turns the exporter's arguments into options or into the reason they are refused, and builds the
 * usage, help and version texts. ParseExportArgs works in two phases over one Reading: ReadArgs
 * collects the operands and applies each option through a table of rules, then Resolve checks what
 * depends on several options or on the output's name. The phases stay apart because an option may
 * come after the operands it affects. Parsers of values return nothing for bad text, the table's
 * functions turn that into a message, and the first message ends the parse.
 */
#include "tools/export/export_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "interchange/assimp/mesh_formats.h"

namespace {

constexpr std::string_view kUsage =
    "usage: voxtrel-export [--view main|vertices|face:N|rotation] [--rotate STEPS] [--fit] "
    "[--hidden shown|dashed|removed] [--edges all|sharp] [--crease DEGREES] [--units pixels|model] "
    "[--scale F|fit] [--center] [--up z|y] [--triangles] [--simplify] [--binary] [--format EXT] "
    "INPUT OUTPUT, or "
    "voxtrel-export --thumbnail SIZE INPUT OUTPUT.png";

// Starts from a fresh ParsedArgs, so the options gathered before the refusal are dropped and the
// caller gets only the status and the problem.
ParsedArgs Refuse(std::string problem) {
  ParsedArgs parsed;
  parsed.status = ParsedArgs::Status::Usage;
  parsed.problem = std::move(problem);
  return parsed;
}

// Decimal digits only, from 1 to `most`.
std::optional<int> ParseCount(std::string_view text, int most) {
  // The first character must be a digit, which turns away the minus sign from_chars would accept.
  // Leading zeros pass, so "007" is 7.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for an int sets the error, and trailing text leaves `end` short of the end,
  // so "99999999999" and "12px" are both refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > most) return std::nullopt;
  return value;
}

std::optional<std::int16_t> ParseFaceNumber(std::string_view text) {
  // 32767 is the largest std::int16_t, so the cast cannot change the number.
  if (const auto face = ParseCount(text, 32767)) return static_cast<std::int16_t>(*face);
  return std::nullopt;
}

std::optional<ViewChoice> ParseView(std::string_view text) {
  if (text == "main") return ViewChoice{ViewKind::Main, 0};
  if (text == "vertices") return ViewChoice{ViewKind::Vertices, 0};
  if (text == "rotation") return ViewChoice{ViewKind::Rotation, 0};
  constexpr std::string_view kFace = "face:";
  // "face:12" leaves "12" for the number. "face:" leaves empty text and "face:0" a number below 1,
  // and both fall through to the refusal.
  if (text.starts_with(kFace)) {
    if (const auto face = ParseFaceNumber(text.substr(kFace.size())))
      return ViewChoice{ViewKind::Face, *face};
  }
  return std::nullopt;
}

bool IsRotationWord(std::string_view text) {
  // Without this test an empty word would pass the loop, and `--rotate=` would be taken as a
  // rotation of no steps.
  if (text.empty()) return false;
  for (const char c : text)
    if (c != 'x' && c != 'y' && c != 'z') return false;
  return true;
}

// A scale factor: a finite decimal number above 0, with nothing after it.
std::optional<double> ParseScale(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan" as numbers, so being finite has to be tested apart from
  // the parse.
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

std::optional<HiddenLines> ParseHidden(std::string_view text) {
  if (text == "shown") return HiddenLines::Shown;
  if (text == "dashed") return HiddenLines::Dashed;
  if (text == "removed") return HiddenLines::Removed;
  return std::nullopt;
}

// The crease angle: a finite number of degrees from 0 to 180, with nothing after it.
std::optional<double> ParseDegrees(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The range is tested in the positive and then negated because every comparison with a NaN is
  // false: "nan" is refused here too, as is "inf", while 0 and 180 themselves pass.
  if (!(value >= 0 && value <= 180)) return std::nullopt;
  return value;
}

}  // namespace

std::string_view UsageLine() { return kUsage; }

std::string VersionText() { return "voxtrel-export " VOXTREL_VERSION "\n"; }

std::string HelpText() {
  struct Line {
    std::string_view head, text;
  };
  static constexpr Line kOptions[] = {
      {"--view V", "main, vertices, face:N or rotation: the window whose picture is drawn"},
      {"--rotate STEPS", "turns the object 0.1 radian about x, y or z for each letter"},
      {"--fit", "crops the picture to what is drawn plus a margin"},
      {"--hidden H", "shown, dashed or removed: the lines hidden behind faces (default shown)"},
      {"--edges E", "all, or sharp: only the edges where the surface bends (default all)"},
      {"--crease D", "faces meeting at less than D degrees are smooth (default 30)"},
      {"--units U", "pixels, or model: a DXF drawing in the object's own units, y up"},
      {"--scale F", "multiplies every coordinate of the input by F"},
      {"--scale fit", "scales the input to fill the main window's drawing (600 x 440)"},
      {"--center", "moves the centre of the input's bounding box to the origin"},
      {"--up A", "z or y: the input's up axis (default its format's); Y-up is turned to Z"},
      {"--triangles", "keeps every triangle of a 3D input, flat pairs not joined"},
      {"--simplify", "simplifies a 3D input too large for an object until it fits"},
      {"--binary", "writes .stl as binary STL"},
      {"--thumbnail SIZE", "draws the main view fitted into a SIZE x SIZE PNG"},
      {"--format EXT", "writes OUTPUT as EXT (svg, png, ...), whatever its name"},
      {"--version", "prints the program's version"},
  };
  static constexpr Line kPictures[] = {
      {"svg", "the view's picture, one element per line, pixel and label"},
      {"png", "the view's picture as the window shows it"},
      {"dxf", "the view's picture as an R12 drawing"},
      {"pdf", "the view's picture as a one-page vector PDF, for printing"},
      {"wox", "the object file"},
  };
  // Appends one row of the help, with the prefix and head in a padded column before the
  // description. The prefix puts the dot before an extension and is empty for options.
  auto put = [](std::string& text, std::string_view prefix, std::string_view head,
                std::string_view line) {
    std::string column = std::string("  ").append(prefix).append(head);
    // The column is 20 characters wide, or one more than its content when that is longer, so a
    // space remains before the description. "  --view V" has 10 characters and gets 10 spaces; a
    // head filling 25 gets one.
    column.resize(std::max<std::size_t>(column.size() + 1, 20), ' ');
    text.append(column).append(line).append("\n");
  };
  std::string text(kUsage);
  text += "\n\nINPUT is an object file (known by its first line, or .wox) or a 3D file of any\n"
          "common format, imported.\n";
  for (const Line& line : kOptions) put(text, "", line.head, line.text);
  text += "Every option with a value may also be given as --option=value. OUTPUT - writes\n"
          "to standard output, in the format --format names.\n"
          "OUTPUT, by its extension or --format:\n";
  for (const Line& line : kPictures) put(text, ".", line.head, line.text);
  // These rows come from the list of mesh formats itself, so a format added there appears in the
  // help without a change here.
  for (const MeshFormat& format : MeshFormats())
    put(text, ".", format.extension, format.name);
  return text;
}

namespace {

// What the command line has said so far: the options, the operands, and which options were
// met (each may be given once).
struct Reading {
  ParsedArgs parsed;
  // Holds the names from kOptionRules, which are string literals, and not pieces of the arguments,
  // so the views stay valid.
  std::vector<std::string_view> given;
  std::vector<std::string> operands;
  bool binary = false;
  std::string format;  // the extension --format names, lower case, without the dot

  // Tells an option that was given from one left at its default, even when both have the same
  // value. ResolveThumbnail and the check of --units rely on this.
  bool Given(std::string_view name) const {
    return std::find(given.begin(), given.end(), name) != given.end();
  }
};

// What an option does with its value (empty for a flag): nothing, or why it is refused.
using Problem = std::optional<std::string>;
using ApplyOption = Problem (*)(Reading& reading, const std::string& value);

// takesValue tells TakeOption whether to look for a value before it calls apply. An option written
// as `--view=` still passes an empty one, so the functions of options with a value must judge
// empty text themselves.
struct OptionRule {
  std::string_view name;
  bool takesValue;
  ApplyOption apply;
};

Problem SetView(Reading& reading, const std::string& value) {
  const auto view = ParseView(value);
  if (!view) return "unknown view \"" + value + "\"";
  // Only the kind and face are copied. The line style lives in the same view, and assigning the
  // whole view would undo a --hidden, --edges or --crease given earlier.
  reading.parsed.options.view.kind = view->kind;
  reading.parsed.options.view.face = view->face;
  return std::nullopt;
}

Problem SetRotate(Reading& reading, const std::string& value) {
  if (!IsRotationWord(value))
    return "rotation steps must be letters x, y and z, not \"" + value + "\"";
  reading.parsed.options.rotate = value;
  return std::nullopt;
}

Problem SetThumbnail(Reading& reading, const std::string& value) {
  const auto size = ParseCount(value, kMaxThumbnailSide);
  if (!size)
    return "thumbnail size must be 1 to " + std::to_string(kMaxThumbnailSide) + ", not \"" +
           value + "\"";
  // ParseCount accepts nothing below 1, which leaves 0 free to mean that no thumbnail was asked
  // for; Resolve tests for it.
  reading.parsed.options.thumbnail = *size;
  return std::nullopt;
}

Problem SetScale(Reading& reading, const std::string& value) {
  Placement& placement = reading.parsed.options.placement;
  // The word sets a flag and leaves the factor alone. Since TakeOption refuses a second --scale,
  // one command line cannot set both.
  if (value == "fit") {
    placement.fit = true;
    return std::nullopt;
  }
  const auto scale = ParseScale(value);
  if (!scale) return "scale must be a number above 0 or fit, not \"" + value + "\"";
  placement.scale = *scale;
  return std::nullopt;
}

Problem SetFit(Reading& reading, const std::string&) {
  reading.parsed.options.fit = true;
  return std::nullopt;
}

Problem SetCenter(Reading& reading, const std::string&) {
  reading.parsed.options.placement.center = true;
  return std::nullopt;
}

Problem SetUp(Reading& reading, const std::string& value) {
  // The result is stored before it is tested. That does no harm, because a refusal discards the
  // options gathered so far.
  reading.parsed.options.up = UpAxisNamed(value);
  if (!reading.parsed.options.up) return "up axis must be z or y, not \"" + value + "\"";
  return std::nullopt;
}

Problem SetTriangles(Reading& reading, const std::string&) {
  reading.parsed.options.triangles = true;
  return std::nullopt;
}

Problem SetSimplify(Reading& reading, const std::string&) {
  reading.parsed.options.simplify = true;
  return std::nullopt;
}

Problem SetBinary(Reading& reading, const std::string&) {
  // Kept in the Reading because the flag can be judged only once the output's format is known, in
  // Resolve.
  reading.binary = true;
  return std::nullopt;
}

Problem SetHidden(Reading& reading, const std::string& value) {
  const auto hidden = ParseHidden(value);
  if (!hidden) return "hidden lines must be shown, dashed or removed, not \"" + value + "\"";
  reading.parsed.options.view.lines.hidden = *hidden;
  return std::nullopt;
}

Problem SetEdges(Reading& reading, const std::string& value) {
  if (value != "all" && value != "sharp") return "edges must be all or sharp, not \"" + value + "\"";
  // The test above let only two words through, so anything but "sharp" is "all" here.
  reading.parsed.options.view.lines.sharpOnly = value == "sharp";
  return std::nullopt;
}

Problem SetCrease(Reading& reading, const std::string& value) {
  const auto degrees = ParseDegrees(value);
  if (!degrees) return "crease must be 0 to 180 degrees, not \"" + value + "\"";
  reading.parsed.options.view.lines.creaseDegrees = *degrees;
  return std::nullopt;
}

Problem SetUnits(Reading& reading, const std::string& value) {
  if (value != "pixels" && value != "model")
    return "units must be pixels or model, not \"" + value + "\"";
  reading.parsed.options.modelUnits = value == "model";
  return std::nullopt;
}

// An extension OutputKindFor knows, with or without its dot, in any case.
Problem SetFormat(Reading& reading, const std::string& value) {
  // Only one dot is dropped: ".png" leaves "png", while "..png" leaves ".png", which the next test
  // refuses.
  const std::string_view name = value.starts_with('.') ? std::string_view(value).substr(1) : value;
  // Letters and digits only, since the text is about to become part of a file name: "a.png" would
  // otherwise pass on the strength of its own ending.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  // OutputKindFor and LowerExtension work on file names, so the extension is dressed up as one:
  // "PNG" becomes "-.PNG" and is kept as "png".
  const std::string named = "-." + std::string(name);
  if (!plain || !OutputKindFor(named))
    return "format must be one of " + OutputExtensions() + ", not \"" + value + "\"";
  reading.format = LowerExtension(named);
  return std::nullopt;
}

// Every option but --help: each is given at most once, `--name value` or `--name=value`.
constexpr OptionRule kOptionRules[] = {
    {"--view", true, SetView},
    {"--rotate", true, SetRotate},
    {"--fit", false, SetFit},
    {"--hidden", true, SetHidden},
    {"--edges", true, SetEdges},
    {"--crease", true, SetCrease},
    {"--units", true, SetUnits},
    {"--thumbnail", true, SetThumbnail},
    {"--scale", true, SetScale},
    {"--center", false, SetCenter},
    {"--up", true, SetUp},
    {"--triangles", false, SetTriangles},
    {"--simplify", false, SetSimplify},
    {"--binary", false, SetBinary},
    {"--format", true, SetFormat},
};

// Names must match in full, so a shortened option is unknown. The rule returned belongs to the
// constant table and stays valid.
const OptionRule* RuleFor(std::string_view name) {
  for (const OptionRule& rule : kOptionRules)
    if (rule.name == name) return &rule;
  return nullptr;
}

// Takes the option at args[i] (and its value, which may be the next argument); i moves past
// what was taken.
Problem TakeOption(Reading& reading, std::span<const std::string> args, std::size_t& i) {
  const std::string& arg = args[i];
  const std::size_t equals = arg.find('=');
  // Without an equals sign `equals` is npos, and substr then takes the whole argument.
  // "--view=face:3" splits into "--view" and "face:3"; only the first equals sign counts, so a
  // value may contain more.
  const std::string name = arg.substr(0, equals);
  const OptionRule* rule = RuleFor(name);
  if (!rule) return "unknown option \"" + arg + "\"";
  std::string value;
  if (equals != std::string::npos) {
    if (!rule->takesValue) return name + " takes no value";
    value = arg.substr(equals + 1);
  } else if (rule->takesValue) {
    if (i + 1 >= args.size()) return name + " needs a value";
    // The next argument is taken whatever it looks like: in `--view --fit`, "--fit" is tried as a
    // view and refused as unknown. Moving i here keeps ReadArgs from reading the value again as an
    // operand.
    value = args[++i];
  }
  // Comes before apply, so a repeated option cannot overwrite what the first one set.
  if (reading.Given(rule->name)) return name + " given twice";
  reading.given.push_back(rule->name);
  return rule->apply(reading, value);
}

// The first phase: options and operands, in any order; "--" ends the options. Stops at the
// first refusal, or at --help or --version, which win over everything after them.
Problem ReadArgs(Reading& reading, std::span<const std::string> args) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The test for an empty argument must come before front(), which needs at least one character.
    // A lone "-" counts as an operand because it can name standard output.
    if (optionsEnded || arg.empty() || arg.front() != '-' || arg == "-") {
      reading.operands.push_back(arg);
    } else if (arg == "--") {
      // The marker itself is not kept, but a second "--" is an operand, as options have ended by
      // then.
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h" || arg == "--version") {
      reading.parsed.status =
          arg == "--version" ? ParsedArgs::Status::Version : ParsedArgs::Status::Help;
      // Returns no problem; the changed status is what tells ParseExportArgs to stop. A bad option
      // earlier on the line has already been refused by this point.
      return std::nullopt;
    } else if (auto problem = TakeOption(reading, args, i)) {
      return problem;
    }
  }
  return std::nullopt;
}

// A thumbnail is always the main view as a PNG, whatever the output's name (file managers
// hand over a temporary one).
Problem ResolveThumbnail(Reading& reading) {
  ExportOptions& options = reading.parsed.options;
  if (reading.Given("--view") || reading.Given("--rotate") || options.fit)
    return "--thumbnail takes no --view, --rotate or --fit";
  if (reading.Given("--units")) return "--thumbnail takes no --units";
  if (!reading.format.empty() && reading.format != "png") return "--thumbnail writes .png only";
  // Hidden lines removed and sharp edges only, unless asked for otherwise.
  LineStyle& lines = options.view.lines;
  // The thumbnail's own style fills in only for options not given, so `--hidden shown` is kept
  // even if it equals the ordinary default. The crease angle is left as it is.
  if (!reading.Given("--hidden")) lines.hidden = kThumbnailLines.hidden;
  if (!reading.Given("--edges")) lines.sharpOnly = kThumbnailLines.sharpOnly;
  options.kind = OutputKind::Png;
  return std::nullopt;
}

// The second phase: INPUT and OUTPUT, where the output goes and what it is made as: the
// format --format names, else OUTPUT's extension; a thumbnail is a PNG whatever its name.
Problem Resolve(Reading& reading) {
  const std::vector<std::string>& operands = reading.operands;
  ExportOptions& options = reading.parsed.options;
  if (operands.size() < 2) return "INPUT and OUTPUT are needed";
  if (operands.size() > 2) return "unexpected argument \"" + operands[2] + "\"";
  options.input = operands[0];
  options.output = operands[1];
  options.standardOutput = options.output == "-";
  // Leaves before the checks of the output's name, so a thumbnail may go to "-" without --format,
  // or to a name with any ending.
  if (options.thumbnail != 0) return ResolveThumbnail(reading);
  if (options.standardOutput && reading.format.empty()) return "OUTPUT - needs --format EXT";
  // Either way the result is a name with an extension to look up. For "out.tmp" with `--format
  // stl` it is "-.stl", and the ending of OUTPUT plays no part.
  const std::string named = reading.format.empty() ? options.output : "-." + reading.format;
  const auto kind = OutputKindFor(named);
  if (!kind) return "OUTPUT must end in one of " + OutputExtensions();
  if (reading.binary && LowerExtension(named) != "stl") return "--binary is for .stl only";
  // Being given is what counts, not the value: `--units pixels` is refused for a PNG too.
  if (reading.Given("--units") && *kind != OutputKind::Dxf) return "--units is for .dxf only";
  if (options.standardOutput && *kind == OutputKind::Mesh)
    return "a 3D format cannot be written to standard output";
  options.mesh = MeshFormatFor(named, reading.binary);
  options.kind = *kind;
  return std::nullopt;
}

}  // namespace

ParsedArgs ParseExportArgs(std::span<const std::string> args) {
  Reading reading;
  Problem problem = ReadArgs(reading, args);
  // The status starts as Usage, and ReadArgs changes it only for --help or --version. Those two
  // return here, before Resolve could complain of missing operands.
  if (!problem && reading.parsed.status != ParsedArgs::Status::Usage) return reading.parsed;
  if (!problem) problem = Resolve(reading);
  if (problem) return Refuse(std::move(*problem));
  // Set only after both phases have succeeded; until then the reading counts as a usage error.
  reading.parsed.status = ParsedArgs::Status::Run;
  return reading.parsed;
}
