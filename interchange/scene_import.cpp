#include "interchange/scene_import.h"

#include <strings.h>
#include <sys/stat.h>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cctype>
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

// No step after reading: the node transforms are applied as the meshes are gathered (the
// importer's step for it copies every mesh first, as long as the read itself for a large
// STL); joining identical vertices is left to the merge below, which joins by position across
// meshes and costs a fraction of the step's; sorting by primitive kind would put a mesh's
// triangles before its quads and so change the order of the faces.
constexpr unsigned kSteps = 0;

// Numbers of positions by open addressing: a slot holds 0 or the number of a position. The
// table grows to stay at most half full, so that it stays small enough for the caches.
class PositionNumbers {
 public:
  PositionNumbers() : slots_(1024, 0) {}
  // The number of `p` among `known`; a new position is added to them.
  std::uint32_t NumberOf(const MeshPosition& p, std::vector<MeshPosition>& known) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0) {
        known.push_back(p);
        const auto number = static_cast<std::uint32_t>(known.size());
        slots_[i] = number;
        if (2 * known.size() > slots_.size()) Grow(known);
        return number;
      }
      if (known[slots_[i] - 1] == p) return slots_[i];
    }
  }

 private:
  void Grow(const std::vector<MeshPosition>& known) {
    slots_.assign(2 * slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 1; n <= known.size(); ++n) {
      std::size_t i = Hash(known[n - 1]) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = static_cast<std::uint32_t>(n);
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
  std::vector<std::uint32_t> slots_;
};

// The corners of one mesh as a node places it, numbered in order of first use by a face; a
// vertex no face uses is not needed.
void GatherMesh(const aiMesh& mesh, const aiMatrix4x4& place, bool moved, PositionNumbers& numbers,
                std::vector<std::uint32_t>& meshNumbers, ImportedMesh& out) {
  if (!(mesh.mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON))) return;
  meshNumbers.assign(mesh.mNumVertices, 0);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices < 3) continue;
    for (unsigned c = 0; c < face.mNumIndices; ++c) {
      const unsigned index = face.mIndices[c];
      std::uint32_t& number = meshNumbers[index];
      if (number == 0) {
        const aiVector3D v = moved ? place * mesh.mVertices[index] : mesh.mVertices[index];
        number = numbers.NumberOf(MeshPosition{v.x, v.y, v.z}, out.positions);
      }
      out.corners.push_back(number - 1);
    }
    out.polygonSizes.push_back(face.mNumIndices);
  }
}

// Every mesh of the node and of the nodes below it, each with the transforms from the root
// down applied, in the order of the node tree.
void GatherNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& above,
                PositionNumbers& numbers, std::vector<std::uint32_t>& meshNumbers,
                ImportedMesh& out) {
  const aiMatrix4x4 place = above * node.mTransformation;
  const bool moved = !place.IsIdentity();
  for (unsigned m = 0; m < node.mNumMeshes; ++m)
    if (node.mMeshes[m] < scene.mNumMeshes)
      GatherMesh(*scene.mMeshes[node.mMeshes[m]], place, moved, numbers, meshNumbers, out);
  for (unsigned c = 0; c < node.mNumChildren; ++c)
    if (node.mChildren[c]) GatherNode(scene, *node.mChildren[c], place, numbers, meshNumbers, out);
}

void Gather(const aiScene& scene, ImportedMesh& out) {
  std::size_t corners = 0, faces = 0;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    corners += scene.mMeshes[m]->mNumVertices;
    faces += scene.mMeshes[m]->mNumFaces;
  }
  out.corners.reserve(corners);
  out.polygonSizes.reserve(faces);
  out.positions.reserve(corners / 4);  // a closed surface of triangles shares each about six ways
  PositionNumbers numbers;
  std::vector<std::uint32_t> meshNumbers;
  if (scene.mRootNode) GatherNode(scene, *scene.mRootNode, aiMatrix4x4(), numbers, meshNumbers, out);
}

std::optional<std::string> NotAFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return std::string(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return std::string("Not a regular file");  // as the object file reader says it
  return std::nullopt;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text STL whose keywords are written in capitals ("SOLID", "FACET", as older CAD programs
// write them), which the importer takes only in small letters. A binary STL may begin with
// any header, so a file of exactly the size its triangle count gives is never one.
bool CapitalTextStl(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[84] = {};
  in.read(head, sizeof head);
  const std::streamsize got = in.gcount();
  std::size_t i = 0;
  while (i < static_cast<std::size_t>(got) && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  if (i + 5 > static_cast<std::size_t>(got) || strncasecmp(head + i, "solid", 5) != 0 ||
      std::strncmp(head + i, "solid", 5) == 0)
    return false;
  if (got == sizeof head) {
    std::uint32_t triangles = 0;
    std::memcpy(&triangles, head + 80, sizeof triangles);
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) ==
                                            84 + 50 * static_cast<std::uint64_t>(triangles))
      return false;
  }
  return true;
}

// Binary STL as the exporter names it (".stlb") is unknown to the importer by that name: it
// is read from memory as STL, and so is a text STL in capitals, in small letters.
const aiScene* ReadScene(Assimp::Importer& importer, const std::string& path) {
  const std::string extension = LowerExtension(path);
  if (extension == "stlb") {
    const std::string bytes = FileBytes(path);
    return importer.ReadFileFromMemory(bytes.data(), bytes.size(), kSteps, "stl");
  }
  if (extension == "stl" && CapitalTextStl(path)) {
    std::string bytes = FileBytes(path);
    for (char& c : bytes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return importer.ReadFileFromMemory(bytes.data(), bytes.size(), kSteps, "stl");
  }
  return importer.ReadFile(path, kSteps);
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

std::string ImportPattern() {
  Assimp::Importer importer;
  std::string list;  // "*.3ds;*.obj;..."
  importer.GetExtensionList(list);
  std::string pattern;
  for (const char c : list)
    pattern += c == ';' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return pattern;
}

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

std::optional<std::string> ImportScene(const std::string& path, WireObject& object,
                                       const MeshOptions& options, MeshReport* report) {
  ImportedMesh mesh;
  if (auto problem = ReadMeshFile(path, mesh)) return problem;
  return MeshToObject(mesh, object, options, report);
}
