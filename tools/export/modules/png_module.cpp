// The PNG output as a module of its own: voxtrel-export loads it, and Qt with it, only to draw
// a PNG or a thumbnail.
#include <string>

#include "model/wire_object.h"
#include "tools/export/modules/module_abi.h"
#include "tools/export/modules/object_data.h"
#include "output/qt/png_export.h"

namespace {

template <typename Render>
int Answer(const VoxtrelObjectData* data, VoxtrelBytesSink png, VoxtrelBytesSink error,
           void* context, const Render& render) {
  RasterResult result;
  try {
    WireObject object;
    ObjectFromData(*data, object);
    result = render(object);
  } catch (...) {
    result = RasterResult{false, {}, "not enough memory for the picture"};
  }
  if (!result.ok) {
    error(context, result.error.data(), result.error.size());
    return 0;
  }
  png(context, result.bytes.data(), result.bytes.size());
  return 1;
}

int RenderView(const VoxtrelObjectData* data, int viewKind, int face, int fit,
               VoxtrelBytesSink png, VoxtrelBytesSink error, void* context) {
  if (viewKind < static_cast<int>(ViewKind::Main) || viewKind > static_cast<int>(ViewKind::Rotation)) {
    const std::string problem = "no such view: " + std::to_string(viewKind);
    error(context, problem.data(), problem.size());
    return 0;
  }
  const ViewChoice view{static_cast<ViewKind>(viewKind), static_cast<std::int16_t>(face)};
  return Answer(data, png, error, context,
                [&](const WireObject& object) { return RenderPng(object, view, fit != 0); });
}

int RenderSquare(const VoxtrelObjectData* data, int size, VoxtrelBytesSink png,
                 VoxtrelBytesSink error, void* context) {
  return Answer(data, png, error, context,
                [&](const WireObject& object) { return RenderThumbnail(object, size); });
}

const VoxtrelPngModule kModule{RenderView, RenderSquare};

}  // namespace

extern "C" __attribute__((visibility("default"))) const VoxtrelPngModule* voxtrel_png_module_v1() {
  return &kModule;
}
