// Reads arbitrary bytes as an object file, draws and turns what was read, and writes it. The
// written bytes must read back to the same object and write again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file/object_file.h"
#include "model/rotation.h"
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
  FormatObjectFile(object);
  return 0;
}
