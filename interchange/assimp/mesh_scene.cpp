#include "interchange/assimp/mesh_scene.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <utility>
#include <vector>

#include "interchange/passes/face_corners.h"
#include "model/wire_object.h"

namespace {

aiFace MakeFace(std::initializer_list<std::uint16_t> corners) {
  aiFace face;
  face.mNumIndices = static_cast<unsigned>(corners.size());
  face.mIndices = new unsigned[corners.size()];
  unsigned* index = face.mIndices;
  for (const std::uint16_t corner : corners) *index++ = corner - 1u;
  return face;
}

// The faces as the format holds them, with the count of those left out.
std::vector<aiFace> MeshFaces(const WireObject& object, bool polygons, MeshExport& report) {
  std::vector<aiFace> faces;
  faces.reserve(static_cast<std::size_t>(object.FaceCount) * 2);
  for (int n = 0; n < object.FaceCount; ++n) {
    const Face& face = object.Faces[n];
    if (!NamesExistingVertices(face, object.VertexCount)) {
      ++report.facesNamingNoVertex;
      continue;
    }
    const DistinctCorners d = CornersOf(face);
    const std::uint16_t* c = d.corner;
    if (d.count < 3) {
      ++report.facesTooFewCorners;
    } else if (d.count == 3) {
      faces.push_back(MakeFace({c[0], c[1], c[2]}));
    } else if (polygons) {
      faces.push_back(MakeFace({c[0], c[1], c[2], c[3]}));
    } else {
      faces.push_back(MakeFace({c[0], c[1], c[2]}));
      faces.push_back(MakeFace({c[0], c[2], c[3]}));
    }
  }
  return faces;
}

// One mesh of every vertex of the object and the given faces, in a node below the root (some
// writers look only at the root's children).
ScenePtr MakeScene(const WireObject& object, std::vector<aiFace>& faces) {
  ScenePtr scene(new aiScene);
  scene->mRootNode = new aiNode("root");
  aiNode* const node = new aiNode("object");
  node->mParent = scene->mRootNode;
  node->mNumMeshes = 1;
  node->mMeshes = new unsigned[1]{0};
  aiNode* children[] = {node};
  scene->mRootNode->addChildren(1, children);
  scene->mNumMaterials = 1;
  scene->mMaterials = new aiMaterial*[1]{new aiMaterial};
  scene->mNumMeshes = 1;
  scene->mMeshes = new aiMesh*[1]{new aiMesh};
  aiMesh& mesh = *scene->mMeshes[0];
  mesh.mName = "object";
  mesh.mNumVertices = object.VertexCount;
  mesh.mVertices = new aiVector3D[object.VertexCount];
  for (int i = 0; i < object.VertexCount; ++i) {
    const Vertex& v = object.Vertices[i];
    mesh.mVertices[i] = aiVector3D(static_cast<ai_real>(v.X), static_cast<ai_real>(v.Y),
                                   static_cast<ai_real>(v.Z));
  }
  mesh.mNumFaces = static_cast<unsigned>(faces.size());
  mesh.mFaces = new aiFace[faces.size()];
  for (std::size_t f = 0; f < faces.size(); ++f) {
    // The mesh takes the corner arrays over.
    std::swap(mesh.mFaces[f], faces[f]);
    mesh.mPrimitiveTypes |= mesh.mFaces[f].mNumIndices == 3 ? aiPrimitiveType_TRIANGLE
                                                            : aiPrimitiveType_POLYGON;
  }
  return scene;
}

// Gives every triangle corners of its own that carry the triangle's normal. Writers of
// triangles want a normal per facet, and one made from shared vertices would blend the
// normals of the faces that meet there.
void GiveTrianglesFlatNormals(aiMesh& mesh) {
  const unsigned count = mesh.mNumFaces * 3;
  aiVector3D* const vertices = new aiVector3D[count];
  aiVector3D* const normals = new aiVector3D[count];
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    unsigned* const index = mesh.mFaces[f].mIndices;
    const aiVector3D a = mesh.mVertices[index[0]], b = mesh.mVertices[index[1]],
                     c = mesh.mVertices[index[2]];
    const aiVector3D normal = ((b - a) ^ (c - a)).NormalizeSafe();
    for (unsigned k = 0; k < 3; ++k) {
      vertices[3 * f + k] = mesh.mVertices[index[k]];
      normals[3 * f + k] = normal;
      index[k] = 3 * f + k;
    }
  }
  delete[] mesh.mVertices;
  mesh.mVertices = vertices;
  mesh.mNormals = normals;
  mesh.mNumVertices = count;
}

}  // namespace

void SceneDeleter::operator()(aiScene* scene) const { delete scene; }

ScenePtr MeshScene(const WireObject& object, const MeshFormat& format, MeshExport& report) {
  std::vector<aiFace> faces = MeshFaces(object, format.polygons, report);
  ScenePtr scene = MakeScene(object, faces);
  if (!format.polygons) GiveTrianglesFlatNormals(*scene->mMeshes[0]);
  return scene;
}
