// Builds an importer's scene from arbitrary bytes (meshes, counts, face corners, null arrays
// and nodes naming meshes that may not exist), drops its empty meshes and gathers it, as the
// import program does with any scene before or without validation. Nothing may be read
// outside what the scene holds, and a mesh gathered must be well formed.
#include <assimp/scene.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/scene_gather.h"

namespace {

// Aborts rather than asserts, so the checks also hold in a build with NDEBUG.
void Check(bool holds) {
  if (!holds) std::abort();
}

// Once the input is used up every read gives 0, so input of any length yields a complete scene.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  // Any bit pattern may come out, infinities and NaN included.
  float Real() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

// Bits of `kind` choose the shape: 0x10 leaves the vertex array null and 0x20 the face array,
// while the counts stay set, and 0x40 takes raw floats instead of small whole coordinates, which
// often coincide.
aiMesh* MakeMesh(Bytes& in) {
  const std::uint8_t kind = in.Byte();
  if (kind % 8 == 0) return nullptr;
  auto* mesh = new aiMesh;
  mesh->mPrimitiveTypes = in.Byte() & 0x0f;
  mesh->mNumVertices = in.Byte() % 24;
  if (!(kind & 0x10) && mesh->mNumVertices > 0) {
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    for (unsigned v = 0; v < mesh->mNumVertices; ++v)
      mesh->mVertices[v] = (kind & 0x40) ? aiVector3D(in.Real(), in.Real(), in.Real())
                                         : aiVector3D(in.Byte() % 4, in.Byte() % 4, in.Byte() % 4);
  }
  mesh->mNumFaces = in.Byte() % 16;
  if (!(kind & 0x20) && mesh->mNumFaces > 0) {
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      aiFace& face = mesh->mFaces[f];
      // The low three bits give the corner count, 0x80 leaves the corners null despite it, and
      // 0x40 takes indexes up to 65535. So 0x43 makes three corners with wide indexes; even the
      // narrow ones, 0 to 23, may pass the vertex count.
      const std::uint8_t corners = in.Byte();
      face.mNumIndices = corners % 8;
      if (corners & 0x80 || face.mNumIndices == 0) continue;  // null corners
      face.mIndices = new unsigned[face.mNumIndices];
      for (unsigned c = 0; c < face.mNumIndices; ++c)
        face.mIndices[c] = (corners & 0x40) ? in.Word() : in.Byte() % 24;
    }
  }
  return mesh;
}

aiNode* MakeNode(Bytes& in, unsigned meshes, int depth) {
  auto* node = new aiNode;
  node->mNumMeshes = in.Byte() % 4;
  if (node->mNumMeshes > 0) {
    node->mMeshes = new unsigned[node->mNumMeshes];
    // With 3 meshes the index runs from 0 to 4, so 3 and 4 name no mesh.
    for (unsigned i = 0; i < node->mNumMeshes; ++i) node->mMeshes[i] = in.Byte() % (meshes + 2);
  }
  // Nodes at depth 3 get no children, which bounds the tree at 1 + 2 + 4 + 8 = 15 nodes.
  const unsigned children = depth < 3 ? in.Byte() % 3 : 0;
  if (children > 0) {
    node->mNumChildren = children;
    node->mChildren = new aiNode*[children];
    for (unsigned c = 0; c < children; ++c)
      node->mChildren[c] = in.Byte() % 5 == 0 ? nullptr : MakeNode(in, meshes, depth + 1);
  }
  return node;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  // The scene's destructor frees the meshes and nodes, so their arrays must come from new[].
  aiScene scene;
  scene.mNumMeshes = in.Byte() % 6;
  if (scene.mNumMeshes > 0) {
    scene.mMeshes = new aiMesh*[scene.mNumMeshes];
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) scene.mMeshes[m] = MakeMesh(in);
  }
  // Kept from before the drop, which may lower scene.mNumMeshes; the nodes' indexes are drawn
  // against this count.
  const unsigned meshes = scene.mNumMeshes;
  if (in.Byte() % 4 != 0) scene.mRootNode = MakeNode(in, meshes, 0);
  ImportedMesh mesh;
  if (in.Byte() & 1) {
    const unsigned left = DropEmptyMeshes(scene);
    Check(left == scene.mNumMeshes && left <= meshes);
    for (unsigned m = 0; m < left; ++m)
      Check(scene.mMeshes[m] && scene.mMeshes[m]->mNumVertices > 0 && scene.mMeshes[m]->mNumFaces > 0);
  }
  // A refusal is an accepted outcome; only a mesh that was gathered has to be well formed.
  if (!GatherMesh(scene, mesh)) Check(WellFormed(mesh));
  return 0;
}
