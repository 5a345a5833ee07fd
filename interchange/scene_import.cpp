#include "interchange/scene_import.h"

#include <sys/stat.h>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#include "interchange/imported_mesh.h"
#include "interchange/scene_gather.h"
#include "interchange/mesh_formats.h"

namespace {

// The steps after reading: validation, which the importer runs before any other step, so that
// a scene it finds invalid itself is refused with its reason before a later step can trip over
// it; then the node transforms applied. Joining identical vertices is left to GatherMesh, which joins by
// position across meshes and costs a fraction of the step's; sorting by primitive kind is left
// out, as it would put a mesh's triangles before its quads and so change the order of faces.
constexpr unsigned kSteps = aiProcess_ValidateDataStructure | aiProcess_PreTransformVertices;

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
  if (LowerExtension(path) != "stlb") return importer.ReadFile(path, 0);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "stl");
}

// The importer's message names the file by its whole path, which the caller shows already:
// the name is enough.
std::string Without(const std::string& path, std::string message) {
  const std::string name = path.substr(path.rfind('/') + 1);
  for (std::size_t at = 0; !path.empty() && (at = message.find(path, at)) != std::string::npos;
       at += name.size())
    message.replace(at, path.size(), name);
  return message;
}

std::optional<std::string> Read(const std::string& path, ImportedMesh& mesh) {
  if (auto problem = NotAFile(path)) return problem;
  Assimp::Importer importer;
  const aiScene* scene = ReadScene(importer, path);
  if (!scene) return Without(path, importer.GetErrorString());
  // Some readers take any text as an empty scene; a file with nothing in it is not a model.
  // The scene is the importer's own until it is destroyed with it.
  if (DropEmptyMeshes(*const_cast<aiScene*>(scene)) == 0)
    return std::string("the file holds no mesh");
  if (!(scene = importer.ApplyPostProcessing(kSteps)))
    return Without(path, importer.GetErrorString());
  return GatherMesh(*scene, mesh);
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
