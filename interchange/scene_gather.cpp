#include "interchange/scene_gather.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "interchange/import_answer.h"
#include "interchange/imported_mesh.h"

namespace {

// Numbers of positions by open addressing: a slot holds a position with its number from 1, or
// number 0 when empty, so that a look-up touches one slot and not the list of positions too.
// The table grows with the positions found, never with a count the file claims.
class PositionNumbers {
 public:
  // The number of `p` among `known`, from 1; a new position is added to them.
  std::uint32_t NumberOf(const MeshPosition& p, std::vector<MeshPosition>& known) {
    if (2 * (known.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.number == 0) {
        known.push_back(p);
        slot = Slot{p, static_cast<std::uint32_t>(known.size())};
        return slot.number;
      }
      if (slot.position == p) return slot.number;
    }
  }
  // The slot where `p` is looked for first, to be brought into the cache ahead of the look-up.
  const void* FirstSlot(const MeshPosition& p) const {
    return slots_.data() + (Hash(p) & (slots_.size() - 1));
  }

 private:
  struct Slot {
    MeshPosition position;
    std::uint32_t number;
  };
  void Grow() {
    std::vector<Slot> old(2 * slots_.size(), Slot{{0, 0, 0}, 0});
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == 0) continue;
      std::size_t i = Hash(slot.position) & mask;
      while (slots_[i].number != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  static std::uint64_t Bits(float f) {
    std::uint32_t u = 0;
    if (f != 0) std::memcpy(&u, &f, sizeof u);  // -0 and +0 are one position
    return u;
  }
  static std::size_t Hash(const MeshPosition& p) {
    const std::uint64_t h = Bits(p.x) * 0x9E3779B97F4A7C15u ^ Bits(p.y) * 0xC2B2AE3D27D4EB4Fu ^
                            Bits(p.z) * 0x165667B19E3779F9u;
    return static_cast<std::size_t>(h ^ (h >> 29) ^ (h >> 43));
  }
  std::vector<Slot> slots_ = std::vector<Slot>(1024, Slot{{0, 0, 0}, 0});
};

bool Empty(const aiMesh* mesh) { return !mesh || mesh->mNumVertices == 0 || mesh->mNumFaces == 0; }

// Every node reachable from the root once, whatever the graph looks like before validation.
std::vector<aiNode*> Nodes(aiNode* root) {
  std::vector<aiNode*> nodes, pending;
  std::unordered_set<aiNode*> seen;
  if (root) pending.push_back(root);
  while (!pending.empty()) {
    aiNode* node = pending.back();
    pending.pop_back();
    if (!seen.insert(node).second) continue;
    nodes.push_back(node);
    if (!node->mChildren) continue;
    for (unsigned c = 0; c < node->mNumChildren; ++c)
      if (node->mChildren[c]) pending.push_back(node->mChildren[c]);
  }
  return nodes;
}

std::string Count(std::size_t n) { return std::to_string(n); }

}  // namespace

unsigned DropEmptyMeshes(aiScene& scene) {
  if (!scene.mMeshes) return scene.mNumMeshes = 0;
  const unsigned before = scene.mNumMeshes;
  constexpr unsigned kDropped = ~0u;
  std::vector<unsigned> renumbered(before, kDropped);
  unsigned kept = 0;
  for (unsigned m = 0; m < before; ++m) {
    if (Empty(scene.mMeshes[m])) {
      delete scene.mMeshes[m];
      continue;
    }
    renumbered[m] = kept;
    scene.mMeshes[kept++] = scene.mMeshes[m];
  }
  for (unsigned m = kept; m < before; ++m) scene.mMeshes[m] = nullptr;
  scene.mNumMeshes = kept;
  if (kept == before) return kept;
  for (aiNode* node : Nodes(scene.mRootNode)) {
    if (!node->mMeshes) continue;
    unsigned left = 0;
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const unsigned index = node->mMeshes[i];
      if (index < before && renumbered[index] == kDropped) continue;
      node->mMeshes[left++] = index < before ? renumbered[index] : index;
    }
    node->mNumMeshes = left;
  }
  return kept;
}

std::optional<std::string> GatherMesh(const aiScene& scene, ImportedMesh& out) {
  if (scene.mNumMeshes > 0 && !scene.mMeshes) return std::string("the model's meshes are missing");
  // Room for the faces the meshes hold in memory (as triangles, up to the limit), so that the
  // lists are not copied as they grow.
  std::size_t faces = 0;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m)
    if (scene.mMeshes[m] && scene.mMeshes[m]->mFaces) faces += scene.mMeshes[m]->mNumFaces;
  faces = std::min(faces, kMaxAnswerCorners / 3);
  out.corners.reserve(3 * faces);
  out.polygonSizes.reserve(faces);
  PositionNumbers numbers;
  std::vector<std::uint32_t> meshNumbers;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh* mesh = scene.mMeshes[m];
    if (!mesh) return "mesh " + Count(m + 1) + " of the model is missing";
    if (!(mesh->mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON))) continue;
    if ((mesh->mNumFaces > 0 && !mesh->mFaces) || (mesh->mNumVertices > 0 && !mesh->mVertices))
      return "mesh " + Count(m + 1) + " of the model has no faces or vertices where it claims some";
    meshNumbers.assign(mesh->mNumVertices, 0);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      // The slots of a face some way ahead are fetched while this one is looked up.
      constexpr unsigned kAhead = 8;
      if (f + kAhead < mesh->mNumFaces) {
        const aiFace& ahead = mesh->mFaces[f + kAhead];
        // Written here, not in a function of its own, which the compiler would find idle.
        for (unsigned c = 0; ahead.mIndices && c < ahead.mNumIndices && c < 3; ++c)
          if (ahead.mIndices[c] < mesh->mNumVertices) {
            const aiVector3D& v = mesh->mVertices[ahead.mIndices[c]];
            __builtin_prefetch(numbers.FirstSlot(MeshPosition{v.x, v.y, v.z}));
          }
      }
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices < 3) continue;
      if (!face.mIndices)
        return "a face of mesh " + Count(m + 1) + " of the model has no corners where it claims " +
               Count(face.mNumIndices);
      if (face.mNumIndices > kMaxAnswerCorners - out.corners.size())
        return "the model has more than " + Count(kMaxAnswerCorners) + " face corners";
      for (unsigned c = 0; c < face.mNumIndices; ++c) {
        const unsigned index = face.mIndices[c];
        if (index >= mesh->mNumVertices)
          return "a face names vertex " + Count(index) + " of a mesh that has " +
                 Count(mesh->mNumVertices);
        std::uint32_t& number = meshNumbers[index];
        if (number == 0) {
          const aiVector3D& v = mesh->mVertices[index];
          if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return std::string(kNotFiniteRefusal);
          number = numbers.NumberOf(MeshPosition{v.x, v.y, v.z}, out.positions);
          if (out.positions.size() > kMaxAnswerPositions)
            return "the model has more than " + Count(kMaxAnswerPositions) + " distinct vertices";
        }
        out.corners.push_back(number - 1);
      }
      out.polygonSizes.push_back(face.mNumIndices);
    }
  }
  return std::nullopt;
}
