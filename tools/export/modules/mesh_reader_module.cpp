// The 3D formats' reader as a module of its own: voxtrel-export loads it, and the 3D library
// with it, only to read a 3D input, which it does in a forked child under limits.
#include "interchange/assimp/scene_import.h"
#include "tools/export/modules/module_abi.h"

namespace {

const VoxtrelMeshReaderModule kModule{AnswerMeshFile};

}  // namespace

extern "C" __attribute__((visibility("default"))) const VoxtrelMeshReaderModule*
voxtrel_mesh_reader_module_v1() {
  return &kModule;
}
