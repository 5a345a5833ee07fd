// Reads arbitrary bytes as the import child's answer, cut into pieces of a size the first byte
// chooses, as the parent reads it from the pipe. An answer taken must be well formed, encode
// again to the same bytes, and make an object or a refusal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interchange/child/import_answer.h"
#include "interchange/passes/imported_mesh.h"
#include "model/wire_object.h"
#include "silent_services.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InstallSilentServices();
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 64 + 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  AnswerReader reader;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    if (!reader.Take({bytes.data() + at, std::min(piece, bytes.size() - at)})) break;
  ImportedMesh mesh;
  const auto problem = reader.Finish(mesh);
  if (problem) {
    Check(!problem->empty() && mesh.positions.empty() && mesh.corners.empty() &&
          mesh.polygonSizes.empty());
    Check(problem->size() <= kMaxRefusalBytes);
    for (const char c : *problem) Check(AnswerTextByte(static_cast<unsigned char>(c)));
    Check(AsUtf8(*problem) == *problem);  // valid UTF-8 already
    return 0;
  }
  Check(WellFormed(mesh));
  Check(EncodeMesh(mesh) == bytes);
  WireObject object;
  object.Create();
  if (MeshToObject(mesh, object)) Check(object.VertexCount == 0 && object.FaceCount == 0);
  else Check(object.VertexCount == static_cast<int>(mesh.positions.size()));
  return 0;
}
