// The 3D formats' writer as a module of its own: voxtrel-export loads it, and the 3D library
// with it, only to write one of those formats.
#include <string_view>

#include "interchange/assimp/mesh_formats.h"
#include "interchange/assimp/scene_export.h"
#include "model/wire_object.h"
#include "tools/export/modules/module_abi.h"
#include "tools/export/modules/object_data.h"

namespace {

void Refuse(VoxtrelBytesSink error, void* context, std::string_view problem) {
  error(context, problem.data(), problem.size());
}

int Write(const VoxtrelObjectData* data, const char* path, const char* format,
          VoxtrelFileSink file, VoxtrelBytesSink error, int* facesNamingNoVertex,
          int* facesTooFewCorners, int* facesWithoutArea, void* context) {
  const MeshFormat* chosen = nullptr;
  // The comparison is exact, so "stlb" finds only the entry with that extension; with no match
  // `chosen` stays null and the call is refused.
  for (const MeshFormat& f : MeshFormats())
    if (f.extension == format) chosen = &f;
  if (!chosen) {
    Refuse(error, context, "no such 3D format: " + std::string(format));
    return 0;
  }
  // Whatever is thrown while exporting ends as a refusal, so that it does not unwind into the
  // program through the C table.
  try {
    WireObject object;
    ObjectFromData(*data, object);
    const MeshExport made = ExportMesh(object, path, *chosen);
    *facesNamingNoVertex = made.facesNamingNoVertex;
    *facesTooFewCorners = made.facesTooFewCorners;
    *facesWithoutArea = made.facesWithoutArea;
    // Tested after the counts are copied out, so a failed export reports them as well.
    if (made.error) {
      Refuse(error, context, *made.error);
      return 0;
    }
    // The bytes belong to `made` and are gone after the return, so the sink has to copy them
    // during its call.
    for (const ExportedFile& f : made.files)
      file(context, f.path.c_str(), f.bytes.data(), f.bytes.size());
    return 1;
  } catch (...) {
    Refuse(error, context, "not enough memory for the output");
    return 0;
  }
}

const VoxtrelMeshWriterModule kModule{Write};

}  // namespace

// The name must equal kMeshWriterModuleEntry, which the loader looks up with dlsym; extern "C"
// keeps it unmangled.
extern "C" __attribute__((visibility("default"))) const VoxtrelMeshWriterModule*
voxtrel_mesh_writer_module_v2() {
  return &kModule;
}
