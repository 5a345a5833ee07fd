#include "interchange/assimp/mesh_scene.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "interchange/passes/written_mesh.h"
#include "model/wire_object.h"

namespace {

aiVector3D ToVector(const MeshPosition& p) { return aiVector3D(p.x, p.y, p.z); }

// One mesh in a node below the root (some writers look only at the root's children).
ScenePtr SceneOfOneMesh() {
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
  scene->mMeshes[0]->mName = "object";
  return scene;
}

// The positions shared by the faces, each once; the consumers compute the faces' normals from
// their corner order, as one normal per shared vertex would blend the normals of the faces
// that meet there.
void ShareVertices(const ImportedMesh& written, bool normalsLeftOut, aiMesh& mesh) {
  mesh.mNumVertices = static_cast<unsigned>(written.positions.size());
  mesh.mVertices = new aiVector3D[written.positions.size()];
  for (std::size_t i = 0; i < written.positions.size(); ++i)
    mesh.mVertices[i] = ToVector(written.positions[i]);
  mesh.mNumFaces = static_cast<unsigned>(written.polygonSizes.size());
  mesh.mFaces = new aiFace[written.polygonSizes.size()];
  std::size_t next = 0;
  for (std::size_t f = 0; f < written.polygonSizes.size(); ++f) {
    aiFace& face = mesh.mFaces[f];
    face.mNumIndices = written.polygonSizes[f];
    face.mIndices = new unsigned[face.mNumIndices];
    for (unsigned k = 0; k < face.mNumIndices; ++k) face.mIndices[k] = written.corners[next++];
    mesh.mPrimitiveTypes |= face.mNumIndices == 3 ? aiPrimitiveType_TRIANGLE
                                                  : aiPrimitiveType_POLYGON;
  }
  // The writer makes normals only for a mesh of triangles or polygons: one whose kinds of faces
  // are not named gets none, and its faces are written as they are.
  if (normalsLeftOut) mesh.mPrimitiveTypes = 0;
}

// Every triangle with corners of its own that carry its unit normal, for a format that
// stores a normal per facet.
void GiveEachTriangleItsNormal(const ImportedMesh& written, aiMesh& mesh) {
  const std::size_t count = written.corners.size();
  mesh.mNumVertices = static_cast<unsigned>(count);
  mesh.mVertices = new aiVector3D[count];
  mesh.mNormals = new aiVector3D[count];
  mesh.mNumFaces = static_cast<unsigned>(written.polygonSizes.size());
  mesh.mFaces = new aiFace[written.polygonSizes.size()];
  for (std::size_t f = 0; f < written.polygonSizes.size(); ++f) {
    const MeshPosition* p[3];
    for (int k = 0; k < 3; ++k) p[k] = &written.positions[written.corners[3 * f + k]];
    // The normal in doubles, so that a small or long thin triangle still has one of unit
    // length.
    const double ux = p[1]->x - p[0]->x, uy = p[1]->y - p[0]->y, uz = p[1]->z - p[0]->z;
    const double vx = p[2]->x - p[0]->x, vy = p[2]->y - p[0]->y, vz = p[2]->z - p[0]->z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const aiVector3D normal(static_cast<ai_real>(nx / length), static_cast<ai_real>(ny / length),
                            static_cast<ai_real>(nz / length));
    aiFace& face = mesh.mFaces[f];
    face.mNumIndices = 3;
    face.mIndices = new unsigned[3];
    for (unsigned k = 0; k < 3; ++k) {
      const unsigned at = static_cast<unsigned>(3 * f + k);
      mesh.mVertices[at] = ToVector(*p[k]);
      mesh.mNormals[at] = normal;
      face.mIndices[k] = at;
    }
  }
  mesh.mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
}

}  // namespace

void SceneDeleter::operator()(aiScene* scene) const { delete scene; }

ScenePtr MeshScene(const WireObject& object, const MeshFormat& format, MeshExport& report) {
  const WrittenMesh written =
      MeshForWriting(object,
                     format.polygons ? WrittenFaces::Polygons
                     : format.solid  ? WrittenFaces::SolidTriangles
                                     : WrittenFaces::Triangles,
                     UpAxisOfFormat(format.extension));
  report.facesNamingNoVertex = written.facesNamingNoVertex;
  report.facesTooFewCorners = written.facesTooFewCorners;
  report.facesWithoutArea = written.facesWithoutArea;
  ScenePtr scene = SceneOfOneMesh();
  if (format.facets)
    GiveEachTriangleItsNormal(written.mesh, *scene->mMeshes[0]);
  else
    ShareVertices(written.mesh, format.normalsLeftOut, *scene->mMeshes[0]);
  return scene;
}
