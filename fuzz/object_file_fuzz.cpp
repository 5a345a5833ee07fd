// Reads arbitrary bytes as an object file, draws and turns what was read, also in the line
// styles with hidden pieces, and writes it. The written bytes must read back to the same
// object and write again to the same bytes; the runs of every edge must cover it once, in
// order, seen and hidden by turns.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file/object_file.h"
#include "model/rotation.h"
#include "model/views.h"
#include "model/visibility.h"
#include "model/wire_object.h"
#include "silent_services.h"
#include "platform/device_context.h"

namespace {

class CountingDC final : public DeviceContext {
 public:
  void MoveTo(int, int) override { ++calls; }
  void LineTo(int, int) override { ++calls; }
  Pen SelectObject(const Pen& pen) override { return pen; }
  void SetPixel(int, int, Rgb) override { ++calls; }
  void TextOut(int, int, std::string_view) override { ++calls; }
  int calls = 0;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

bool SameFaces(const WireObject& a, const WireObject& b) {
  for (int i = 0; i < a.FaceCount; ++i) {
    const Face& f = a.Faces[i];
    const Face& g = b.Faces[i];
    if (f.V1 != g.V1 || f.V2 != g.V2 || f.V3 != g.V3 || f.V4 != g.V4) return false;
  }
  return true;
}

// Each edge's runs go from 0 to 1 without gap or overlap, and no two in a row alike.
void CheckRuns(const Visibility& v) {
  for (const ObjectEdge& e : v.Edges()) {
    Check(e.runCount >= 1 && e.firstRun + e.runCount <= v.Runs().size());
    double at = 0;
    for (std::uint32_t r = e.firstRun; r < e.firstRun + e.runCount; ++r) {
      const EdgeRun& run = v.Runs()[r];
      Check(run.from == at && run.to > run.from);
      if (r > e.firstRun) Check(run.hidden != v.Runs()[r - 1].hidden);
      at = run.to;
    }
    Check(at == 1);
  }
}

// Draws the object in every style and checks the visibility found.
void DrawInStyles(const WireObject& object, CountingDC& dc) {
  for (const LineStyle& style : {LineStyle{HiddenLines::Dashed, false, 30},
                                 LineStyle{HiddenLines::Removed, true, 30},
                                 LineStyle{HiddenLines::Shown, true, 5}}) {
    PaintVertexView(object, dc, style);
    PaintFaceView(object, dc, 1, CreatePen(2, kBlue), kDefaultPen, style);
  }
  Visibility v;
  v.Compute(object, 30, true);
  CheckRuns(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InstallSilentServices();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  WireObject object;
  object.Create();
  const ReadOutcome outcome = ReadObjectData(object, bytes);
  Check(object.VertexCount <= MaxVertices && object.FaceCount <= MaxFaces);
  Check(outcome.ok == outcome.message.empty());
  if (!outcome.ok) Check(object.VertexCount == 0 && object.FaceCount == 0);

  CountingDC dc;
  object.DrawAll(dc, 0, 0, 0);
  Check(dc.calls <= 5 * object.FaceCount);
  DrawInStyles(object, dc);

  const std::string written = FormatObjectFile(object);
  WireObject back;
  back.Create();
  Check(ReadObjectData(back, written).ok);
  Check(back.VertexCount == object.VertexCount && back.FaceCount == object.FaceCount);
  Check(SameFaces(object, back));
  Check(FormatObjectFile(back) == written);

  // The same bytes as the start of a longer file.
  back.Release();
  back.Create();
  ReadObjectData(back, bytes.substr(0, size / 2), false);
  Check(back.VertexCount <= MaxVertices && back.FaceCount <= MaxFaces);

  object.RotateAll(RotationStep, RotationStep, RotationStep);
  object.DrawAll(dc, 0, 0, 0);
  DrawInStyles(object, dc);
  FormatObjectFile(object);
  return 0;
}
