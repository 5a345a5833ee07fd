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
    "[--scale F|fit] [--center] [--up z|y] [--triangles] [--simplify] [--binary] INPUT OUTPUT, or "
    "voxtrel-export --thumbnail SIZE INPUT OUTPUT.png";

ParsedArgs Refuse(std::string problem) {
  ParsedArgs parsed;
  parsed.status = ParsedArgs::Status::Usage;
  parsed.problem = std::move(problem);
  return parsed;
}

// Decimal digits only, from 1 to `most`.
std::optional<int> ParseCount(std::string_view text, int most) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > most) return std::nullopt;
  return value;
}

std::optional<std::int16_t> ParseFaceNumber(std::string_view text) {
  if (const auto face = ParseCount(text, 32767)) return static_cast<std::int16_t>(*face);
  return std::nullopt;
}

std::optional<ViewChoice> ParseView(std::string_view text) {
  if (text == "main") return ViewChoice{ViewKind::Main, 0};
  if (text == "vertices") return ViewChoice{ViewKind::Vertices, 0};
  if (text == "rotation") return ViewChoice{ViewKind::Rotation, 0};
  constexpr std::string_view kFace = "face:";
  if (text.starts_with(kFace)) {
    if (const auto face = ParseFaceNumber(text.substr(kFace.size())))
      return ViewChoice{ViewKind::Face, *face};
  }
  return std::nullopt;
}

bool IsRotationWord(std::string_view text) {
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
  if (!(value >= 0 && value <= 180)) return std::nullopt;
  return value;
}

}  // namespace

std::string_view UsageLine() { return kUsage; }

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
      {"--up z|y", "the input's axis that points up (a Y-up input is turned to stand on Z)"},
      {"--triangles", "keeps every triangle of a 3D input, flat pairs not joined"},
      {"--simplify", "simplifies a 3D input too large for an object until it fits"},
      {"--binary", "writes .stl as binary STL"},
      {"--thumbnail SIZE", "draws the main view fitted into a SIZE x SIZE PNG"},
  };
  static constexpr Line kPictures[] = {
      {"svg", "the view's picture, one element per line, pixel and label"},
      {"png", "the view's picture as the window shows it"},
      {"dxf", "the view's picture as an R12 drawing"},
      {"pdf", "the view's picture as a one-page vector PDF, for printing"},
      {"wox", "the object file"},
  };
  auto put = [](std::string& text, std::string_view prefix, std::string_view head,
                std::string_view line) {
    std::string column = std::string("  ").append(prefix).append(head);
    column.resize(std::max<std::size_t>(column.size() + 1, 20), ' ');
    text.append(column).append(line).append("\n");
  };
  std::string text(kUsage);
  text += "\n\nINPUT is an object file (known by its first line, or .wox) or a 3D file of any\n"
          "common format, imported.\n";
  for (const Line& line : kOptions) put(text, "", line.head, line.text);
  text += "OUTPUT, by its extension:\n";
  for (const Line& line : kPictures) put(text, ".", line.head, line.text);
  for (const MeshFormat& format : MeshFormats())
    put(text, ".", format.extension, format.name);
  return text;
}

ParsedArgs ParseExportArgs(std::span<const std::string> args) {
  ParsedArgs parsed;
  bool viewGiven = false;
  bool rotateGiven = false;
  bool scaleGiven = false;
  bool binary = false;
  bool hiddenGiven = false, edgesGiven = false, creaseGiven = false, unitsGiven = false;
  LineStyle& lines = parsed.options.view.lines;
  bool optionsEnded = false;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg.front() != '-' || arg == "-") {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.status = ParsedArgs::Status::Help;
      return parsed;
    } else if (arg == "--fit") {
      if (parsed.options.fit) return Refuse("--fit given twice");
      parsed.options.fit = true;
    } else if (arg == "--thumbnail") {
      if (i + 1 >= args.size()) return Refuse(arg + " needs a value");
      if (parsed.options.thumbnail != 0) return Refuse("--thumbnail given twice");
      const std::string& value = args[++i];
      const auto size = ParseCount(value, kMaxThumbnailSide);
      if (!size)
        return Refuse("thumbnail size must be 1 to " + std::to_string(kMaxThumbnailSide) +
                      ", not \"" + value + "\"");
      parsed.options.thumbnail = *size;
    } else if (arg == "--center") {
      if (parsed.options.placement.center) return Refuse("--center given twice");
      parsed.options.placement.center = true;
    } else if (arg == "--triangles" || arg == "--simplify") {
      bool& flag = arg == "--triangles" ? parsed.options.triangles : parsed.options.simplify;
      if (flag) return Refuse(arg + " given twice");
      flag = true;
    } else if (arg == "--binary") {
      if (binary) return Refuse("--binary given twice");
      binary = true;
    } else if (arg == "--scale") {
      if (i + 1 >= args.size()) return Refuse(arg + " needs a value");
      if (scaleGiven) return Refuse("--scale given twice");
      const std::string& value = args[++i];
      scaleGiven = true;
      if (value == "fit") {
        parsed.options.placement.fit = true;
        continue;
      }
      const auto scale = ParseScale(value);
      if (!scale)
        return Refuse("scale must be a number above 0 or fit, not \"" + value + "\"");
      parsed.options.placement.scale = *scale;
    } else if (arg == "--up") {
      if (i + 1 >= args.size()) return Refuse(arg + " needs a value");
      if (parsed.options.up) return Refuse("--up given twice");
      const std::string& value = args[++i];
      parsed.options.up = UpAxisNamed(value);
      if (!parsed.options.up) return Refuse("up axis must be z or y, not \"" + value + "\"");
    } else if (arg == "--hidden" || arg == "--edges" || arg == "--crease" || arg == "--units") {
      if (i + 1 >= args.size()) return Refuse(arg + " needs a value");
      const std::string& value = args[++i];
      bool& given = arg == "--hidden"   ? hiddenGiven
                    : arg == "--edges"  ? edgesGiven
                    : arg == "--crease" ? creaseGiven
                                        : unitsGiven;
      if (given) return Refuse(arg + " given twice");
      given = true;
      if (arg == "--hidden") {
        const auto hidden = ParseHidden(value);
        if (!hidden) return Refuse("hidden lines must be shown, dashed or removed, not \"" + value + "\"");
        lines.hidden = *hidden;
      } else if (arg == "--edges") {
        if (value != "all" && value != "sharp")
          return Refuse("edges must be all or sharp, not \"" + value + "\"");
        lines.sharpOnly = value == "sharp";
      } else if (arg == "--crease") {
        const auto degrees = ParseDegrees(value);
        if (!degrees) return Refuse("crease must be 0 to 180 degrees, not \"" + value + "\"");
        lines.creaseDegrees = *degrees;
      } else {
        if (value != "pixels" && value != "model")
          return Refuse("units must be pixels or model, not \"" + value + "\"");
        parsed.options.modelUnits = value == "model";
      }
    } else if (arg == "--view" || arg == "--rotate") {
      if (i + 1 >= args.size()) return Refuse(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--view") {
        if (viewGiven) return Refuse("--view given twice");
        const auto view = ParseView(value);
        if (!view) return Refuse("unknown view \"" + value + "\"");
        parsed.options.view.kind = view->kind;
        parsed.options.view.face = view->face;
        viewGiven = true;
      } else {
        if (rotateGiven) return Refuse("--rotate given twice");
        if (!IsRotationWord(value))
          return Refuse("rotation steps must be letters x, y and z, not \"" + value + "\"");
        parsed.options.rotate = value;
        rotateGiven = true;
      }
    } else {
      return Refuse("unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() < 2) return Refuse("INPUT and OUTPUT are needed");
  if (operands.size() > 2) return Refuse("unexpected argument \"" + operands[2] + "\"");
  if (parsed.options.thumbnail != 0) {
    // A thumbnail is always the main view as a PNG, whatever the output's name (file
    // managers hand over a temporary one).
    if (viewGiven || rotateGiven || parsed.options.fit)
      return Refuse("--thumbnail takes no --view, --rotate or --fit");
    if (unitsGiven) return Refuse("--thumbnail takes no --units");
    // Hidden lines removed and sharp edges only, unless asked for otherwise.
    if (!hiddenGiven) lines.hidden = kThumbnailLines.hidden;
    if (!edgesGiven) lines.sharpOnly = kThumbnailLines.sharpOnly;
    parsed.options.input = operands[0];
    parsed.options.output = operands[1];
    parsed.options.kind = OutputKind::Png;
    parsed.status = ParsedArgs::Status::Run;
    return parsed;
  }
  const auto kind = OutputKindFor(operands[1]);
  if (!kind) return Refuse("OUTPUT must end in one of " + OutputExtensions());
  if (binary && LowerExtension(operands[1]) != "stl") return Refuse("--binary is for .stl only");
  if (unitsGiven && *kind != OutputKind::Dxf) return Refuse("--units is for .dxf only");
  parsed.options.mesh = MeshFormatFor(operands[1], binary);
  parsed.options.input = operands[0];
  parsed.options.output = operands[1];
  parsed.options.kind = *kind;
  parsed.status = ParsedArgs::Status::Run;
  return parsed;
}
