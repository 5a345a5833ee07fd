#include "interchange/assimp/scene_import.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "interchange/assimp/confined_files.h"
#include "interchange/child/read_only_folder.h"
#include "interchange/child/import_answer.h"
#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/scene_gather.h"
#include "interchange/assimp/mesh_formats.h"

namespace {

// After reading, validation first, so that a scene the importer itself finds invalid is
// refused with its reason before a later step can trip over it; then the node transforms
// applied, unless they would change nothing (OneMeshInPlace). Joining identical vertices is
// left to GatherMesh, which joins by position across meshes and costs a fraction of the
// step's; sorting by primitive kind is left out, as it would put a mesh's triangles before
// its quads and so change the order of faces.

// Why `path` is no file to read, if it is not; else its size in `size`.
std::optional<std::string> NotAFile(const std::string& path, std::uint64_t& size) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
  size = static_cast<std::uint64_t>(st.st_size);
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
// any header, so a file of exactly the size its triangle count gives is never one (`size` as
// the file was found to be before reading).
bool CapitalTextStl(const std::string& path, std::uint64_t size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[84] = {};
  const ssize_t n = pread(fd, head, sizeof head, 0);
  close(fd);
  const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
  std::size_t i = 0;
  while (i < got && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  if (i + 5 > got || strncasecmp(head + i, "solid", 5) != 0 ||
      std::strncmp(head + i, "solid", 5) == 0)
    return false;
  if (got == sizeof head) {
    std::uint32_t triangles = 0;
    std::memcpy(&triangles, head + 80, sizeof triangles);
    if (size == 84 + 50 * std::uint64_t{triangles})
      return false;
  }
  return true;
}

// Binary STL as the exporter names it (".stlb") is unknown to the importer by that name: it
// is read from memory as STL, and so is a text STL in capitals, in small letters.
const aiScene* ReadScene(Assimp::Importer& importer, const std::string& path,
                         std::uint64_t size) {
  const std::string extension = LowerExtension(path);
  if (extension == "stlb") {
    const std::string bytes = FileBytes(path);
    return importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "stl");
  }
  if (extension == "stl" && CapitalTextStl(path, size)) {
    std::string bytes = FileBytes(path);
    for (char& c : bytes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "stl");
  }
  return importer.ReadFile(path, 0);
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

// A validated scene of one mesh, placed once by nodes that do not move it (an STL, or a single
// object of most formats): applying the node transforms would only copy the mesh, which for a
// large file costs as much as reading it.
bool OneMeshInPlace(const aiScene& scene) {
  if (scene.mNumMeshes != 1 || !scene.mRootNode) return false;
  unsigned placed = 0;
  std::vector<const aiNode*> pending{scene.mRootNode};
  while (!pending.empty()) {
    const aiNode* node = pending.back();
    pending.pop_back();
    if (node->mNumMeshes > 0 && !node->mTransformation.IsIdentity()) return false;
    placed += node->mNumMeshes;
    if (node->mNumMeshes > 0 && node->mParent) {
      for (const aiNode* up = node->mParent; up; up = up->mParent)
        if (!up->mTransformation.IsIdentity()) return false;
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c) pending.push_back(node->mChildren[c]);
  }
  return placed == 1;
}

std::optional<std::string> Read(const std::string& path, Assimp::Importer& importer,
                                ImportedMesh& mesh) {
  std::uint64_t size = 0;
  if (auto problem = NotAFile(path, size)) return problem;
  // The importer owns what it reads through and deletes it with itself.
  auto* files = new ConfinedFiles(path);
  importer.SetIOHandler(files);
  const aiScene* scene = ReadScene(importer, path, size);
  // A file refused may only have been left out, as a missing material is.
  if (files->Refusal()) return files->Refusal();
  if (!scene) return Without(path, importer.GetErrorString());
  // Some readers take any text as an empty scene; a file with nothing in it is not a model.
  // The scene is the importer's own until it is destroyed with it.
  if (DropEmptyMeshes(*const_cast<aiScene*>(scene)) == 0)
    return std::string("the file holds no mesh");
  if (!(scene = importer.ApplyPostProcessing(aiProcess_ValidateDataStructure)))
    return Without(path, importer.GetErrorString());
  if (!OneMeshInPlace(*scene) &&
      !(scene = importer.ApplyPostProcessing(aiProcess_PreTransformVertices)))
    return Without(path, importer.GetErrorString());
  return GatherMesh(*scene, mesh);
}

// The import child's importer, once it has answered.
Assimp::Importer* keptToTheEnd = nullptr;

// ReadMeshFile through an importer made in `importer`, which keeps the scene for as long as the
// caller keeps it.
std::optional<std::string> ReadWith(std::unique_ptr<Assimp::Importer>& importer,
                                    const std::string& path, ImportedMesh& mesh) {
  std::optional<std::string> problem;
  // The importer keeps its own exceptions; this only makes sure none reaches the caller.
  try {
    importer = std::make_unique<Assimp::Importer>();
    problem = Read(path, *importer, mesh);
  } catch (const std::exception& e) {
    problem = std::string(e.what());
  } catch (...) {
    problem = std::string("the file could not be read");
  }
  if (problem) mesh = ImportedMesh{};
  return problem;
}

}  // namespace

std::optional<std::string> ReadMeshFile(const std::string& path, ImportedMesh& mesh) {
  std::unique_ptr<Assimp::Importer> importer;
  return ReadWith(importer, path, mesh);
}

void AnswerMeshFile(const char* path, AnswerSink sink, void* context) {
  // Everything the reader needs is loaded by now; from here on it reads the model's folder only.
  ReadOnlyModelFolder(path);
  ImportedMesh mesh;
  std::unique_ptr<Assimp::Importer> importer;
  const auto problem = ReadWith(importer, path, mesh);
  const std::string bytes = problem ? EncodeRefusal(*problem) : EncodeMesh(mesh);
  sink(context, bytes.data(), bytes.size());
  // The child ends right after its answer: the importer, its readers and the scene go with the
  // process, not one by one before it.
  keptToTheEnd = importer.release();
}
