#include "interchange/passes/scene_gather.h"

#include <assimp/scene.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "interchange/child/import_answer.h"
#include "interchange/passes/imported_mesh.h"

namespace {

// Zeroed slots. A table of megabytes is mapped on its own, in huge pages where the system
// gives them: look-ups go all over it, and with small pages nearly each would miss the TLB.
// Without a mapping it is taken from the allocator, which fails as a vector would.
template <typename T>
class SlotTable {
 public:
  explicit SlotTable(std::size_t n) : size_(n) {
    if (n * sizeof(T) >= kHuge) {
      bytes_ = (n * sizeof(T) + kHuge - 1) / kHuge * kHuge;
      void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p != MAP_FAILED) {
        madvise(p, bytes_, MADV_HUGEPAGE);
        data_ = static_cast<T*>(p);
        return;
      }
      bytes_ = 0;
    }
    data_ = new T[n]();
  }
  ~SlotTable() {
    if (bytes_ > 0) munmap(data_, bytes_);
    else delete[] data_;
  }
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;
  void swap(SlotTable& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(bytes_, other.bytes_);
  }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T* data() const { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  static constexpr std::size_t kHuge = std::size_t{2} << 20;
  T* data_ = nullptr;
  std::size_t size_, bytes_ = 0;  // bytes_: the mapping's length, 0 when allocated
};

// Asks for huge pages for the room a large list has reserved: its pages are then faulted in
// a five-hundredth as often as they are filled.
template <typename T>
void InHugePages(const std::vector<T>& list) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(list.data());
  const std::uintptr_t begin = (at + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = (at + list.capacity() * sizeof(T)) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Numbers of positions by open addressing: a slot holds a position's bits with its number from
// 1, or number 0 when empty, so that a look-up touches one slot and not the list of positions
// too. It starts with room for `corners` positions, up to a size the caches hold, and grows
// with the positions found, never with a count the file claims. Once it is larger than the
// caches, a small table of the positions met last is asked first: the faces of a file that
// share a corner mostly come near each other.
class PositionNumbers {
 public:
  explicit PositionNumbers(std::size_t corners) : slots_(FirstSize(corners)) {}
  // The number of `p` among `known`, from 1; a new position is added to them.
  std::uint32_t NumberOf(const MeshPosition& p, std::vector<MeshPosition>& known) {
    const Key key = KeyOf(p);
    const std::size_t hash = Hash(key);
    if (recent_.empty()) return Find(p, key, hash, known);
    Slot& recent = recent_[(hash >> 40) & (kRecent - 1)];
    if (recent.number == 0 || !(recent.key == key))
      recent = Slot{key, Find(p, key, hash, known)};
    return recent.number;
  }
  bool Large() const { return !recent_.empty(); }
  const void* FirstSlot(const MeshPosition& p) const {
    return slots_.data() + (Hash(KeyOf(p)) & (slots_.size() - 1));
  }

 private:
  struct Key {
    std::uint32_t x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    std::uint32_t number;
  };
  static std::uint32_t Bits(float f) {
    f += 0.0f;  // -0 becomes +0: one position
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  static Key KeyOf(const MeshPosition& p) { return {Bits(p.x), Bits(p.y), Bits(p.z)}; }
  static std::size_t Hash(const Key& k) {
    const std::uint64_t h = k.x * 0x9E3779B97F4A7C15u ^ k.y * 0xC2B2AE3D27D4EB4Fu ^
                            k.z * 0x165667B19E3779F9u;
    return static_cast<std::size_t>(h ^ (h >> 29) ^ (h >> 43));
  }
  [[gnu::always_inline]] std::uint32_t Find(const MeshPosition& p, const Key& key,
                                            std::size_t hash, std::vector<MeshPosition>& known) {
    if (2 * (known.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.number == 0) {
        known.push_back(p);
        slot = Slot{key, static_cast<std::uint32_t>(known.size())};
        return slot.number;
      }
      if (slot.key == key) return slot.number;
    }
  }
  void Grow() {
    if (slots_.size() >= kLarge && recent_.empty()) recent_.assign(kRecent, Slot{{0, 0, 0}, 0});
    SlotTable<Slot> old(2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == 0) continue;
      std::size_t i = Hash(slot.key) & mask;
      while (slots_[i].number != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  static constexpr std::size_t kLarge = std::size_t{1} << 16, kRecent = std::size_t{1} << 13;
  static std::size_t FirstSize(std::size_t corners) {
    std::size_t size = 1024;
    while (size < kLarge && size < corners) size *= 2;
    return size;
  }
  SlotTable<Slot> slots_;
  std::vector<Slot> recent_;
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

// What a scene without a polygon holds instead, in one line: a model of lines or points only
// would otherwise become an empty object without a word.
std::string NoFaces(const aiScene& scene) {
  std::size_t lines = 0, points = 0;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh* mesh = scene.mMeshes[m];
    if (!mesh || !mesh->mFaces) continue;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const unsigned corners = mesh->mFaces[f].mNumIndices;
      if (corners == 1) ++points;
      else if (corners > 1) ++lines;
    }
  }
  return "the model has no faces: " + Count(lines) + (lines == 1 ? " line, " : " lines, ") +
         Count(points) + (points == 1 ? " point" : " points");
}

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

namespace {

// The faces of mesh number m (from 0) into `out`, each corner as the number of its position:
// one mesh's walk, with the look-ups of the faces ahead fetched early.
std::optional<std::string> GatherFaces(const aiMesh* mesh, unsigned m, PositionNumbers& numbers,
                                       std::vector<std::uint32_t>& meshNumbers,
                                       ImportedMesh& out) {
  // The number of each vertex is kept where vertices are shared by faces; a mesh that names
  // each about once (an STL's) would only fill the list.
  const bool shared = mesh->mNumVertices < 3ull * mesh->mNumFaces;
  meshNumbers.assign(shared ? mesh->mNumVertices : 0, 0);
  for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
    // The slots of a face some way ahead are fetched while this one is looked up.
    constexpr unsigned kAhead = 8;
    if (numbers.Large() && f + kAhead < mesh->mNumFaces) {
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
      std::uint32_t number = shared ? meshNumbers[index] : 0;
      if (number == 0) {
        const aiVector3D& v = mesh->mVertices[index];
        if (!Finite(v.x, v.y, v.z))
          return std::string(kNotFiniteRefusal);
        number = numbers.NumberOf(MeshPosition{v.x, v.y, v.z}, out.positions);
        if (out.positions.size() > kMaxAnswerPositions)
          return "the model has more than " + Count(kMaxAnswerPositions) + " distinct vertices";
        if (shared) meshNumbers[index] = number;
      }
      out.corners.push_back(number - 1);
    }
    out.polygonSizes.push_back(face.mNumIndices);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GatherMesh(const aiScene& scene, ImportedMesh& out) {
  if (scene.mNumMeshes > 0 && !scene.mMeshes) return std::string("the model's meshes are missing");
  // Room for the faces the meshes hold in memory (as triangles, up to the limit), and for as
  // many positions as their corners at most, so that the lists are not copied as they grow;
  // what is reserved but not used is never touched.
  std::size_t faces = 0;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m)
    if (scene.mMeshes[m] && scene.mMeshes[m]->mFaces) faces += scene.mMeshes[m]->mNumFaces;
  faces = std::min(faces, kMaxAnswerCorners / 3);
  out.corners.reserve(3 * faces);
  out.polygonSizes.reserve(faces);
  out.positions.reserve(std::min<std::size_t>(3 * faces, kMaxAnswerPositions));
  InHugePages(out.corners);
  InHugePages(out.polygonSizes);
  InHugePages(out.positions);
  PositionNumbers numbers(3 * faces);
  std::vector<std::uint32_t> meshNumbers;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh* mesh = scene.mMeshes[m];
    if (!mesh) return "mesh " + Count(m + 1) + " of the model is missing";
    if (!(mesh->mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON))) continue;
    if ((mesh->mNumFaces > 0 && !mesh->mFaces) || (mesh->mNumVertices > 0 && !mesh->mVertices))
      return "mesh " + Count(m + 1) + " of the model has no faces or vertices where it claims some";
    if (auto problem = GatherFaces(mesh, m, numbers, meshNumbers, out)) return problem;
  }
  if (out.polygonSizes.empty()) return NoFaces(scene);
  return std::nullopt;
}
