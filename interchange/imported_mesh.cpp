/*
 * Checks an imported mesh and converts it to an object's vertices and faces. MeshToObject tests
 * the structure and the size limits first, builds the faces in a local list, and touches the
 * object only at the end, so a refusal leaves it empty.
 */
#include "interchange/imported_mesh.h"

#include <span>

#include "interchange/face_corners.h"
#include "model/wire_object.h"

bool WellFormed(const ImportedMesh& mesh) {
  std::size_t total = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    // `total` never exceeds the number of corners, so the subtraction cannot wrap, nor can the sum
    // overflow.
    if (size < 3 || size > mesh.corners.size() - total) return false;
    total += size;
  }
  if (total != mesh.corners.size()) return false;
  for (const std::uint32_t corner : mesh.corners)
    if (corner >= mesh.positions.size()) return false;
  return true;
}

std::optional<std::string> MeshToObject(const ImportedMesh& mesh, WireObject& object) {
  if (!WellFormed(mesh)) return std::string("the model's faces name corners it does not have");
  std::size_t faceTotal = 0;
  // Counts faces of up to four corners: 3 or 4 corners need one, 5 or 6 need two.
  for (const std::uint32_t size : mesh.polygonSizes) faceTotal += (size - 1) / 2;
  if (mesh.positions.size() > MaxVertices || faceTotal > MaxFaces)
    return "the object would need " + std::to_string(mesh.positions.size()) +
           " vertices and " + std::to_string(faceTotal) + " faces; at most " +
           std::to_string(MaxVertices) + " vertices and " + std::to_string(MaxFaces) +
           " faces can be kept";
  std::vector<Face> faces;
  faces.reserve(faceTotal);
  std::vector<std::uint16_t> numbers;
  std::size_t next = 0;
  for (const std::uint32_t size : mesh.polygonSizes) {
    numbers.clear();
    // Faces number vertices from 1; the 16-bit cast relies on the vertex limit checked above.
    for (std::uint32_t c = 0; c < size; ++c)
      numbers.push_back(static_cast<std::uint16_t>(mesh.corners[next + c] + 1));
    next += size;
    AppendFacesOfPolygon(numbers, faces);
  }
  for (const MeshPosition& p : mesh.positions) object.AddVertex(p.x, p.y, p.z);
  for (const Face& f : faces) object.AddFace(f.V1, f.V2, f.V3, f.V4);
  return std::nullopt;
}
