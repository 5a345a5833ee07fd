#include "interchange/scene_import.h"

#include <sys/stat.h>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "interchange/imported_mesh.h"
#include "interchange/mesh_formats.h"
#include "model/wire_object.h"

namespace {

// The importer's own step applies the node transforms. Joining identical vertices is left
// to the merge below, which joins by position across meshes and costs a fraction of the
// step's; sorting by primitive kind is left out, as it would put a mesh's triangles before
// its quads and so change the order of the faces.
constexpr unsigned kSteps = aiProcess_PreTransformVertices;

// Numbers of positions by open addressing: a slot holds 0 or the number of a position.
class PositionNumbers {
 public:
  explicit PositionNumbers(std::size_t most) {
    std::size_t size = 16;
    while (size < 2 * most) size *= 2;
    slots_.assign(size, 0);
  }
  // The number of `p` among `known`; a new position is added to them.
  std::size_t NumberOf(const MeshPosition& p, std::vector<MeshPosition>& known) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0) {
        known.push_back(p);
        return slots_[i] = known.size();
      }
      if (known[slots_[i] - 1] == p) return slots_[i];
    }
  }

 private:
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
  std::vector<std::size_t> slots_;
};

// Numbers are given in order of first use by a face; a vertex no face uses is not needed.
void Gather(const aiScene& scene, ImportedMesh& out) {
  std::size_t corners = 0;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) corners += scene.mMeshes[m]->mNumVertices;
  PositionNumbers numbers(corners);
  std::vector<std::size_t> meshNumbers;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh& mesh = *scene.mMeshes[m];
    if (!(mesh.mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON))) continue;
    meshNumbers.assign(mesh.mNumVertices, 0);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      const aiFace& face = mesh.mFaces[f];
      if (face.mNumIndices < 3) continue;
      for (unsigned c = 0; c < face.mNumIndices; ++c) {
        const unsigned index = face.mIndices[c];
        std::size_t& number = meshNumbers[index];
        if (number == 0) {
          const aiVector3D& v = mesh.mVertices[index];
          number = numbers.NumberOf(MeshPosition{v.x, v.y, v.z}, out.positions);
        }
        out.corners.push_back(static_cast<std::uint32_t>(number - 1));
      }
      out.polygonSizes.push_back(face.mNumIndices);
    }
  }
}

std::optional<std::string> NotAFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return std::string(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return std::string("Not a regular file");  // as the object file reader says it
  return std::nullopt;
}

// Binary STL as the exporter names it (".stlb") is unknown to the importer by that name: it
// is read from memory as STL.
const aiScene* ReadScene(Assimp::Importer& importer, const std::string& path) {
  if (LowerExtension(path) != "stlb") return importer.ReadFile(path, kSteps);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return importer.ReadFileFromMemory(bytes.data(), bytes.size(), kSteps, "stl");
}

std::optional<std::string> Read(const std::string& path, ImportedMesh& mesh) {
  if (auto problem = NotAFile(path)) return problem;
  Assimp::Importer importer;
  const aiScene* scene = ReadScene(importer, path);
  if (!scene) return std::string(importer.GetErrorString());
  // Some readers take any text as an empty scene; a file with nothing in it is not a model.
  if (scene->mNumMeshes == 0) return std::string("the file holds no mesh");
  Gather(*scene, mesh);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadMeshFile(const std::string& path, ImportedMesh& mesh) {
  std::optional<std::string> problem;
  // The importer keeps its own exceptions; this only makes sure none reaches the caller.
  try {
    problem = Read(path, mesh);
  } catch (const std::exception& e) {
    problem = std::string(e.what());
  } catch (...) {
    problem = std::string("the file could not be read");
  }
  if (problem) mesh = ImportedMesh{};
  return problem;
}

std::optional<std::string> ImportScene(const std::string& path, WireObject& object) {
  ImportedMesh mesh;
  if (auto problem = ReadMeshFile(path, mesh)) return problem;
  return MeshToObject(mesh, object);
}
