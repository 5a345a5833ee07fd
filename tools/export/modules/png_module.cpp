// The PNG output as a module of its own: voxtrel-export loads it, and Qt with it, only to draw
// a PNG or a thumbnail.
#include <optional>
#include <string>

#include "model/wire_object.h"
#include "tools/export/modules/module_abi.h"
#include "tools/export/modules/object_data.h"
#include "output/qt/png_export.h"

namespace {

// Rebuilds the object from the arrays, runs `render` on it and calls exactly one of the two sinks,
// matching the 1 or 0 returned. The sinks run after the try block, once the result is complete.
template <typename Render>
int Answer(const VoxtrelObjectData* data, VoxtrelBytesSink png, VoxtrelBytesSink error,
           void* context, const Render& render) {
  RasterResult result;
  try {
    WireObject object;
    ObjectFromData(*data, object);
    result = render(object);
  } catch (...) {
    // Anything thrown while rebuilding or drawing becomes an ordinary refusal, so it takes the
    // same way out as an error that `render` reports itself.
    result = RasterResult{false, {}, "not enough memory for the picture"};
  }
  if (!result.ok) {
    error(context, result.error.data(), result.error.size());
    return 0;
  }
  png(context, result.bytes.data(), result.bytes.size());
  return 1;
}

// The style the table gives, or nothing when it names no kind of hidden lines.
std::optional<LineStyle> StyleFrom(const VoxtrelLineStyle& lines) {
  // The number comes as a plain int, so it is checked against the first and last enumerator before
  // the cast below.
  if (lines.hidden < static_cast<int>(HiddenLines::Shown) ||
      lines.hidden > static_cast<int>(HiddenLines::Removed))
    return std::nullopt;
  return LineStyle{static_cast<HiddenLines>(lines.hidden), lines.sharpOnly != 0,
                   lines.creaseDegrees};
}

// Returns the 0 that means failure in the table, so a caller can refuse in one return statement.
int Refuse(const std::string& problem, VoxtrelBytesSink error, void* context) {
  error(context, problem.data(), problem.size());
  return 0;
}

int RenderView(const VoxtrelObjectData* data, int viewKind, int face,
               const VoxtrelLineStyle* lines, int fit, VoxtrelBytesSink png,
               VoxtrelBytesSink error, void* context) {
  // The view is checked before the style, so when both are wrong the reason names the view.
  if (viewKind < static_cast<int>(ViewKind::Main) || viewKind > static_cast<int>(ViewKind::Rotation))
    return Refuse("no such view: " + std::to_string(viewKind), error, context);
  const std::optional<LineStyle> style = StyleFrom(*lines);
  if (!style) return Refuse("no such kind of hidden lines: " + std::to_string(lines->hidden), error, context);
  // `face` must already fit 16 bits, as the view holds it; only the view kind and the style are
  // checked here.
  const ViewChoice view{static_cast<ViewKind>(viewKind), static_cast<std::int16_t>(face), *style};
  return Answer(data, png, error, context,
                [&](const WireObject& object) { return RenderPng(object, view, fit != 0); });
}

int RenderSquare(const VoxtrelObjectData* data, int size, const VoxtrelLineStyle* lines,
                 VoxtrelBytesSink png, VoxtrelBytesSink error, void* context) {
  const std::optional<LineStyle> style = StyleFrom(*lines);
  if (!style) return Refuse("no such kind of hidden lines: " + std::to_string(lines->hidden), error, context);
  return Answer(data, png, error, context,
                [&](const WireObject& object) { return RenderThumbnail(object, size, *style); });
}

const VoxtrelPngModule kModule{RenderView, RenderSquare};

}  // namespace

// Must be named as kPngModuleEntry says. A change to the layout of VoxtrelPngModule or
// VoxtrelLineStyle needs a new version number in both places, or a program would read an older
// module's table wrongly.
extern "C" __attribute__((visibility("default"))) const VoxtrelPngModule* voxtrel_png_module_v2() {
  return &kModule;
}
