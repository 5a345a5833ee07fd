#include "interchange/scene_import.h"

#include <sys/stat.h>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cerrno>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

#include "interchange/face_corners.h"
#include "model/wire_object.h"

namespace {

// The importer's own steps: transforms applied, everything but positions dropped so that
// equal positions join within a mesh. Sorting by primitive kind is left out: it would put a
// mesh's triangles before its quads and so change the order of the faces.
constexpr unsigned kSteps = aiProcess_PreTransformVertices | aiProcess_RemoveComponent |
                            aiProcess_JoinIdenticalVertices;
constexpr int kDroppedComponents = aiComponent_NORMALS | aiComponent_TANGENTS_AND_BITANGENTS |
                                   aiComponent_COLORS | aiComponent_TEXCOORDS |
                                   aiComponent_BONEWEIGHTS | aiComponent_ANIMATIONS |
                                   aiComponent_TEXTURES | aiComponent_LIGHTS |
                                   aiComponent_CAMERAS | aiComponent_MATERIALS;

struct Position {
  float x, y, z;
  bool operator==(const Position& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PositionHash {
  std::size_t operator()(const Position& p) const {
    // -0 and +0 are equal positions, so they must hash alike.
    auto bits = [](float f) {
      std::uint32_t u = 0;
      if (f != 0) std::memcpy(&u, &f, sizeof u);
      return static_cast<std::size_t>(u);
    };
    return bits(p.x) * 73856093u ^ bits(p.y) * 19349663u ^ bits(p.z) * 83492791u;
  }
};

// The whole object as read, before it is known to fit.
struct Gathered {
  std::vector<Position> vertices;
  std::vector<Face> faces;
  std::size_t faceTotal = 0;  // counted past what fits in a face number
};

// Numbers are given in order of first use by a face; a vertex no face uses is not needed.
void Gather(const aiScene& scene, Gathered& out) {
  std::unordered_map<Position, std::size_t, PositionHash> numbers;
  std::vector<std::size_t> meshNumbers;
  std::vector<std::uint16_t> corners;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh& mesh = *scene.mMeshes[m];
    if (!(mesh.mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON))) continue;
    meshNumbers.assign(mesh.mNumVertices, 0);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      const aiFace& face = mesh.mFaces[f];
      if (face.mNumIndices < 3) continue;
      corners.clear();
      for (unsigned c = 0; c < face.mNumIndices; ++c) {
        const unsigned index = face.mIndices[c];
        std::size_t& number = meshNumbers[index];
        if (number == 0) {
          const aiVector3D& v = mesh.mVertices[index];
          const auto [it, added] = numbers.try_emplace(Position{v.x, v.y, v.z}, numbers.size() + 1);
          if (added) out.vertices.push_back(it->first);
          number = it->second;
        }
        // Past the limit the numbers no longer matter: only the counts are reported.
        corners.push_back(static_cast<std::uint16_t>(number <= MaxVertices ? number : 0));
      }
      out.faceTotal += (face.mNumIndices - 1) / 2;
      if (out.faceTotal <= MaxFaces) {
        for (const Face& piece : FacesOfPolygon(corners)) out.faces.push_back(piece);
      }
    }
  }
}

std::optional<std::string> NotAFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return std::string(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return std::string("not a regular file");
  return std::nullopt;
}

std::optional<std::string> Read(const std::string& path, Gathered& gathered) {
  if (auto problem = NotAFile(path)) return problem;
  Assimp::Importer importer;
  importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, kDroppedComponents);
  const aiScene* scene = importer.ReadFile(path, kSteps);
  if (!scene) return std::string(importer.GetErrorString());
  // Some readers take any text as an empty scene; a file with nothing in it is not a model.
  if (scene->mNumMeshes == 0) return std::string("the file holds no mesh");
  Gather(*scene, gathered);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ImportScene(const std::string& path, WireObject& object) {
  Gathered gathered;
  std::optional<std::string> problem;
  // The importer keeps its own exceptions; this only makes sure none reaches the caller.
  try {
    problem = Read(path, gathered);
  } catch (const std::exception& e) {
    problem = std::string(e.what());
  } catch (...) {
    problem = std::string("the file could not be read");
  }
  if (problem) return problem;
  if (gathered.vertices.size() > MaxVertices || gathered.faceTotal > MaxFaces)
    return "the object would need " + std::to_string(gathered.vertices.size()) +
           " vertices and " + std::to_string(gathered.faceTotal) + " faces; at most " +
           std::to_string(MaxVertices) + " vertices and " + std::to_string(MaxFaces) +
           " faces can be kept";
  for (const Position& p : gathered.vertices) object.AddVertex(p.x, p.y, p.z);
  for (const Face& f : gathered.faces) object.AddFace(f.V1, f.V2, f.V3, f.V4);
  return std::nullopt;
}
